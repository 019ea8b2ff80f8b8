# The one library of the test sessions, sourced by every end-to-end test, the benchmarks and
# scripts/run. A test starts its system's session with two lines:
#     source "$(dirname "$0")/../lib/session.sh"
#     start_session wayland
# The systems, each a file of its name beside this one that starts the session and gives its
# own functions (its header lists them):
#     x11      Xvfb (or Xorg) with openbox
#     wayland  headless sway as an unprivileged user, or weston with COMPOSITOR=weston
#     kde      headless KWin in a session of its own
#     gnome    headless mutter with the real portals, the test run again inside the session
#     portal   a private session bus, no display
#     wine     Wine's virtual desktop on Xvfb
# The three Wayland desktops share wayland_desktop.sh: the test's pointer, the target window's
# log, the window's place, and the runs every desktop's tests play. The Python helpers here
# work the desktops: dialog.py and qtui.py through AT-SPI (atspi.py), mutter_pointer.py,
# mutter_shot.py and kwin_shot.py through the compositors' own D-Bus interfaces.
# This file: a private folder and the processes started in it, ended at exit; waits on
# conditions; a failure with a screenshot and the logs; a private X display; the window's
# layout table. Nothing here runs until a function is called.
set -euo pipefail
SESSION_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Starts the session of a system (above) with the functions of its file.
start_session() {
    local system=$1
    shift
    [ -f "$SESSION_LIB/$system.sh" ] || fail "no session for '$system' in $SESSION_LIB"
    # shellcheck disable=SC1090
    source "$SESSION_LIB/$system.sh"
}

# Makes the session's folder ($SESSION_DIR, /tmp/pressark-NAME.XXXXXX) and ends the session's
# processes (each added to PIDS), last first, and removes the folder when the script exits,
# also on Ctrl+C or a TERM.
begin_session() {
    SESSION_NAME=$1
    SESSION_DIR=$(mktemp -d "/tmp/pressark-$1.XXXXXX")
    PIDS=()
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

cleanup() {
    local i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        kill "${PIDS[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$SESSION_DIR"
}

# --- waits

# Polls a command for up to WAIT_SECONDS (10 unless the session sets it); true as soon as it
# succeeds.
wait_until() {
    for _ in $(seq $((${WAIT_SECONDS:-10} * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# A negative check ("nothing more happens") over a bounded observation window: true when the
# command holds at every poll (each 50 ms) for $1 seconds, false as soon as it does not. The
# window is the test's statement of how long "never" is; choose it well past the latest time
# at which the unwanted thing would come.
holds_for() {
    local seconds=$1
    shift
    local now=${EPOCHREALTIME/./}
    local end=$((now + $(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000000 }')))
    while :; do
        "$@" || return 1
        now=${EPOCHREALTIME/./}
        [ "$now" -lt "$end" ] || return 0
        sleep 0.05
    done
}

# Ends the running program $2 the way $1 says: --stop runs the rest of the arguments (a
# pressark --stop), any other word is the name of a signal sent to it; fails unless the
# program ends within 5 seconds with exit code $3. What the --stop said stays in
# $SESSION_DIR/stop.log.
ends_by() {
    local how=$1 pid=$2 expected=$3 code=0
    shift 3
    if [ "$how" = --stop ]; then
        "$@" 2>"$SESSION_DIR/stop.log" || fail "--stop was not delivered: $(cat "$SESSION_DIR/stop.log")"
    else
        kill -s "$how" "$pid"
    fi
    WAIT_SECONDS=5 wait_until eval '! kill -0 "$pid" 2>/dev/null' || fail "$how left the program running"
    wait "$pid" || code=$?
    [ "$code" -eq "$expected" ] || fail "$how ended the program with $code, not $expected"
}

# Runs a command to a running program; fails unless it ends within 4 seconds with exit code
# 1 and a message. Leaves what it said in $SESSION_DIR/said.
answers_within_bound() {
    local start=${EPOCHREALTIME/./} code=0
    timeout 15 "$@" 2>"$SESSION_DIR/said" || code=$?
    local ms=$(((${EPOCHREALTIME/./} - start) / 1000))
    [ "$code" = 1 ] && [ "$ms" -lt 4000 ] && grep -q '^pressark: ' "$SESSION_DIR/said" ||
        fail "$* ended with $code after $ms ms: $(cat "$SESSION_DIR/said")"
    echo "$*: exit 1 after $ms ms: $(tr -d '\r' <"$SESSION_DIR/said")"
}

# --- failing

# A picture of the whole screen into the file $1. A session without an X root (Wayland)
# defines its own.
screenshot() {
    [ -n "${DISPLAY:-}" ] && import -window root "$1" 2>/dev/null
}

# A screenshot kept in /tmp for a person to look at, named by the session and $1.
shot() {
    local file=/tmp/pressark-${SESSION_NAME:-session}-$1.png
    screenshot "$file" && echo "screenshot: $file"
}

# Ends the script: the reason, a screenshot kept in /tmp, the last lines of each log.
fail() {
    echo "FAIL: $*" >&2
    local shot
    shot=/tmp/pressark-fail-${SESSION_NAME:-session}-$(basename "$0" .sh).png
    screenshot "$shot" && echo "screenshot: $shot" >&2
    local log
    for log in "${SESSION_DIR:-/nonexistent}"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -8 "$log" >&2; }
    done
    exit 1
}

# --- a private X display

# Xvfb with the given options, on a display number the server picks itself (no races between
# parallel runs); sets DISPLAY and XVFB_PID. False when it does not come up. -noreset: a
# server with no client left resets itself, and a client that connects meanwhile is refused
# (bench/startup.sh, whose clients come and go, lost a start now and then).
start_xvfb() {
    start_x_server Xvfb "$@"
}

# Xorg with the configuration file $1 and the further options, as start_xvfb. Its dummy video
# driver lays monitors out as on a person's desk, which Xvfb cannot: Xvfb has one RandR output,
# and puts all its Xinerama screens at 0,0. Xorg needs root here.
start_xorg() {
    local config=$1
    shift
    start_x_server Xorg -config "$config" -logfile "$SESSION_DIR/xorg-full.log" -novtswitch \
        -sharevts "$@"
}

# The X server $1 (Xvfb, Xorg) with the further options; see start_xvfb.
start_x_server() {
    local server=$1
    shift
    : >"$SESSION_DIR/displayfd"
    exec 9>"$SESSION_DIR/displayfd"
    "$server" -displayfd 9 -nolisten tcp -noreset "$@" >"$SESSION_DIR/${server,,}.log" 2>&1 &
    XVFB_PID=$!
    PIDS+=("$XVFB_PID")
    exec 9>&-
    local n=""
    for _ in $(seq 200); do
        n=$(tr -dc '0-9' <"$SESSION_DIR/displayfd" 2>/dev/null || true)
        [ -n "$n" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    [ -n "$n" ] || return 1
    export DISPLAY=":$n"
}

# A private Xvfb of SCREEN_SIZE (1280x800x24 unless set) with the given further options,
# answering its clients. False when it does not. With XORG_CONFIG set, Xorg with that
# configuration instead.
start_display() {
    if [ -n "${XORG_CONFIG:-}" ]; then
        start_xorg "$XORG_CONFIG" "$@" || return 1
    else
        start_xvfb -screen 0 "${SCREEN_SIZE:-1280x800x24}" "$@" || return 1
    fi
    wait_until xdpyinfo >/dev/null 2>&1
}

# openbox on $DISPLAY, waiting until it manages the screen. False when it does not.
start_window_manager() {
    openbox --sm-disable >"$SESSION_DIR/openbox.log" 2>&1 &
    WM_PID=$!
    PIDS+=("$WM_PID")
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WM_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# A desktop: Xvfb (start_display's options) with openbox. Now and then a fresh display
# refuses its first clients on this shared machine; start another rather than fail on the X
# server's account.
start_desktop() {
    local attempt
    for attempt in 1 2 3; do
        start_display "$@" && start_window_manager && return 0
        echo "display attempt $attempt failed: $(cat "$SESSION_DIR/openbox.log" "$SESSION_DIR/xvfb.log" 2>/dev/null | tail -3)" >&2
        kill "${WM_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true
        wait "${WM_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true
        WM_PID=""
    done
    fail "no X display with a window manager could be started"
}

# trayer at the screen's bottom right, waiting until its panel is up.
start_tray() {
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
        --transparent false >"$SESSION_DIR/trayer.log" 2>&1 &
    TRAYER_PID=$!
    PIDS+=("$TRAYER_PID")
    # Started while an icon already waits for a tray, trayer can take several seconds to show
    # its panel on this shared machine.
    WAIT_SECONDS=30 wait_until eval '[ -n "$(tray_panel)" ]' ||
        fail "trayer did not start: $(cat "$SESSION_DIR/trayer.log")"
}

# Trayer's panel window, or nothing.
tray_panel() {
    xwininfo -root -tree 2>/dev/null |
        awk '/"panel": \("panel" "trayer"\)/ && !found { print $1; found = 1 }'
}

# Window id of the first visible window with exactly this name, waiting up to WAIT_SECONDS.
wait_window() {
    local name=$1 id
    for _ in $(seq $((${WAIT_SECONDS:-10} * 20))); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

# True once the window shows more than a plain background: the toolkit has painted it.
window_painted() {
    local colours
    colours=$(import -window "$1" -format '%k' info: 2>/dev/null) || return 1
    [ "${colours:-0}" -gt 16 ]
}

# --- the window's layout

# Reads the window's layout as the build writes it from core/view/Layout.h (LAYOUT names the
# file, build/generated/layout.sh): for each control, NAME_LEFT, NAME_TOP, NAME_WIDTH,
# NAME_HEIGHT and its centre NAME_X, NAME_Y, in pixels of the window's client area
# (addButton: ADD_BUTTON_X).
load_layout() {
    [ -n "${LAYOUT:-}" ] && [ -r "$LAYOUT" ] ||
        fail "no layout table at '${LAYOUT:-}' (LAYOUT): the build writes it as generated/layout.sh"
    # shellcheck disable=SC1090
    source "$LAYOUT"
}

# Sets CX, CY to the centre of a control of the layout, by its shell name (ADD_BUTTON).
control_centre() {
    local x=${1}_X y=${1}_Y
    [ -n "${!x:-}" ] && [ -n "${!y:-}" ] || fail "the layout has no control $1"
    CX=${!x} CY=${!y}
}
