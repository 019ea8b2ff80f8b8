# Sourced by the x11 tests: a private Xvfb display with openbox and trayer, torn down on exit.
# Gives: $DISPLAY, $SESSION_DIR, start_pressark, wait_window, wait_until, holds_for, cleanup.
# Tests wait on conditions; the only fixed spans are the observation windows of holds_for.
set -euo pipefail

SESSION_DIR=$(mktemp -d /tmp/pressark-x11.XXXXXX)
# The session's own runtime folder: the program's one-per-user socket lives there, apart from
# any Pressark the person running the tests has open.
export XDG_RUNTIME_DIR=$SESSION_DIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
source "$(dirname "${BASH_SOURCE[0]}")/../session_common.sh"

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then import -window root "$SESSION_DIR/fail.png" 2>/dev/null &&
        cp "$SESSION_DIR/fail.png" "/tmp/pressark-fail-$(basename "$0" .sh).png" &&
        echo "screenshot: /tmp/pressark-fail-$(basename "$0" .sh).png" >&2 || true; fi
    local log
    for log in "$SESSION_DIR"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -5 "$log" >&2; }
    done
    exit 1
}

# Xvfb on a display number the server picks itself (no races between parallel runs), with
# openbox on it. False when either does not come up.
try_display() {
    # XVFB_EXTENSIONS: a test may take one away (-extension XTEST).
    # shellcheck disable=SC2086
    start_xvfb -screen 0 "${SCREEN_SIZE:-1280x800x24}" \
        ${XVFB_EXTENSIONS:-+extension RECORD +extension XTEST} || return 1
    wait_for_x() {
        for _ in $(seq 100); do
            xdpyinfo >/dev/null 2>&1 && return 0
            sleep 0.05
        done
        return 1
    }
    wait_for_x || return 1
    openbox --sm-disable >"$SESSION_DIR/openbox.log" 2>&1 &
    WM_PID=$!
    PIDS+=($WM_PID)
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WM_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Runs the observer in the background, writing to the given file; waits until it records.
start_observer() {
    local out=$1
    shift
    "$OBSERVER" "$@" >"$out" 2>"$out.err" &
    OBSERVER_PID=$!
    PIDS+=($OBSERVER_PID)
    for _ in $(seq 100); do
        grep -q '^ready' "$out" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "the observer did not start: $(cat "$out.err")"
}

# Stops the observer so that it flushes every event still held by the server.
stop_observer() {
    kill -TERM "$OBSERVER_PID" 2>/dev/null || true
    wait "$OBSERVER_PID" 2>/dev/null || true
}

# Now and then a fresh display refuses its first clients on this shared machine; start
# another rather than fail the test on the X server's account.
start_session() {
    local attempt
    for attempt in 1 2 3; do
        try_display && return 0
        echo "display attempt $attempt failed: $(cat "$SESSION_DIR/openbox.log" "$SESSION_DIR/xvfb.log" 2>/dev/null | tail -3)" >&2
        kill "${WM_PID:-}" "$XVFB_PID" 2>/dev/null || true
        wait "${WM_PID:-}" "$XVFB_PID" 2>/dev/null || true
        WM_PID=""
    done
    fail "no X display with a window manager could be started"
}

start_tray() {
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
        --transparent false >"$SESSION_DIR/trayer.log" 2>&1 &
    TRAYER_PID=$!
    PIDS+=($TRAYER_PID)
    # Started while an icon already waits for a tray, trayer can take several seconds to show
    # its panel on this shared machine.
    for _ in $(seq 600); do
        xwininfo -root -tree 2>/dev/null | grep -q '"panel": ("panel" "trayer")' && return 0
        sleep 0.05
    done
    fail "trayer did not start: $(cat "$SESSION_DIR/trayer.log")"
}

# Starts the program in the session with its own program directory (so its settings file is
# private to the test). Sets PRESSARK_PID and PRESSARK_DIR.
start_pressark() {
    PRESSARK_DIR=${PRESSARK_DIR:-$SESSION_DIR/app}
    mkdir -p "$PRESSARK_DIR"
    cp "$PRESSARK" "$PRESSARK_DIR/pressark"
    (cd "$PRESSARK_DIR" && exec ./pressark >"$SESSION_DIR/pressark.log" 2>&1) &
    PRESSARK_PID=$!
    PIDS+=($PRESSARK_PID)
}

# Window id of the first visible window with exactly this name, waiting up to 10 s.
wait_window() {
    local name=$1 id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

window_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }

# Clicks at a point of the window's client area.
click_at() {
    local win=$1 x=$2 y=$3
    xdotool mousemove --window "$win" "$x" "$y" click 1
}

# Waits for the named dialog, types a path into its file name field and accepts it.
answer_dialog() {
    local dialog
    dialog=$(wait_window "$1") || fail "no \"$1\" dialog"
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    # Return accepts the name. When the file name completer has just popped up, the first
    # Return only closes it: press Return while the dialog stays open, as a person would.
    local attempt
    for attempt in 1 2 3; do
        xdotool key Return
        for _ in $(seq 40); do
            if ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
                # A click made while the program still counts the dialog as open is dropped:
                # the main window takes input again once it is the active one.
                [ -z "${win:-}" ] ||
                    wait_until eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]' ||
                    true
                return 0
            fi
            sleep 0.05
        done
        echo "the \"$1\" dialog is still open after Return $attempt" >&2
    done
    fail "the \"$1\" dialog stayed open"
}
wait_file() {
    for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.05; done
    fail "$1 was not written"
}

# Moves a window's frame to x,y and waits until the window manager has done it.
move_window() {
    local id=$1 x=$2 y=$3 left=""
    xdotool windowmove "$id" "$x" "$y"
    for _ in $(seq 100); do
        left=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/{print $4}')
        [ -n "$left" ] && [ "$left" -lt $((x + 100)) ] && break
        sleep 0.1
    done
    [ -n "$left" ] && [ "$left" -lt $((x + 100)) ] || fail "the window did not move"
    # No wait for the program to learn its new place: the server queued the window manager's
    # configure notice to it before this move became visible here, and the program reads its
    # events in order, so it knows the place before any later request reaches it.
}

source "$(dirname "${BASH_SOURCE[0]}")/../waits.sh"

# The window's two group boxes, whose controls the tests click: "Click configuration" and
# "Clicks list".
G1X=8 G1Y=70 G2X=8 G2Y=199

# Types into the field at x,y of the click configuration group of $win, replacing its text.
type_into() {
    click_at "$win" $((G1X + $1)) $((G1Y + $2))
    xdotool key ctrl+a
    xdotool type --delay 20 "$3"
}

# A window that prints the keys it receives to $SESSION_DIR/xev.log; sets $probe.
start_key_probe() {
    stdbuf -oL xev -event keyboard >"$SESSION_DIR/xev.log" 2>&1 &
    PIDS+=($!)
    probe=$(wait_window "Event Tester") || fail "xev did not open its window"
}

# Gives the key probe the focus, waiting until it has it.
focus_probe() {
    xdotool windowactivate --sync "$probe" 2>/dev/null || true
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$probe" ] && return 0
        sleep 0.05
    done
    fail "the probe window did not get the focus"
}

start_session
