# Sourced by the gnome tests: a headless GNOME session of our own. The test script runs again
# inside it, as an unprivileged user (nobody when the tests run as root), in a PID namespace
# of its own (unshare --kill-child: nothing outlives it) under dbus-run-session. The session
# has pipewire, wireplumber, headless mutter with one 1280x800 monitor, the portals started
# on demand, the test's own pointer (hand.py) and a full-screen target window that logs its
# presses. Gives: $SESSION_DIR, $app (a copy of the programs), hand, answer_dialog, presses,
# releases, buttons, start_pressark, fail, wait_until, holds_for.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"

if [ -z "${PRESSARK_GNOME_INSIDE:-}" ]; then
    for tool in mutter pipewire wireplumber dbus-run-session /usr/libexec/xdg-desktop-portal \
        /usr/libexec/xdg-desktop-portal-gnome python3 unshare setpriv; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps)"; exit 77; }
    done
    /usr/bin/python3 -c 'import pyatspi, gi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
    dir=$(mktemp -d /tmp/pressark-gnome.XXXXXX)
    trap 'rm -rf "$dir"' EXIT
    chmod 755 "$dir"
    mkdir -m 700 "$dir/runtime" "$dir/home"
    mkdir "$dir/bin" "$dir/logs"
    # EXTRA_PROGRAMS: more programs for the session (the benchmark's).
    cp "$PRESSARK" "$TARGET" "$TESTS_DIR"/*.py ${EXTRA_PROGRAMS:-} "$dir/bin/"
    # The scripts run again inside as the session's user, from a copy it can read.
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    script=$(realpath --relative-to="$root" "$0")
    mkdir -p "$dir/src/tests" "$dir/src/scripts/lib" "$dir/src/bench"
    cp -r "$root/tests/gnome" "$dir/src/tests/"
    cp "$root/scripts/lib/session.sh" "$dir/src/scripts/lib/"
    cp "$root/bench/playback.sh" "$root/bench/gnome-playback.sh" "$dir/src/bench/"
    [ -f "$dir/src/$script" ] || fail "$0 is not a script of tests/gnome or bench"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody:nogroup "$dir"
        AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        NS=(unshare --pid --fork --kill-child --mount-proc)
    else
        AS=()
        NS=(unshare --map-current-user --pid --fork --kill-child --mount-proc)
    fi
    status=0
    "${NS[@]}" "${AS[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$dir/home" \
        XDG_RUNTIME_DIR="$dir/runtime" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME \
        LANG=C.UTF-8 PRESSARK_GNOME_INSIDE="$dir" TESTS_DIR="$dir/src/tests/gnome" \
        dbus-run-session -- bash "$dir/src/$script" ${PASS_ARGS:-} || status=$?
    exit "$status"
fi

# --- inside the session
SESSION_NAME=gnome
SESSION_DIR=$PRESSARK_GNOME_INSIDE
LOGS=$SESSION_DIR/logs
app=$SESSION_DIR/bin
PIDS=()
cleanup() {
    local i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
cd "$SESSION_DIR/home"

# fail() prints the tail of each log in $SESSION_DIR.
# A screenshot of the monitor kept in /tmp for a person to look at (see shot.py).
shot() {
    local file=/tmp/pressark-gnome-$1.png
    /usr/bin/python3 "$app/shot.py" "$file" >>"$LOGS/shot.log" 2>&1 && echo "screenshot: $file"
}

# With a screenshot, once the session can take one.
fail_logs() {
    [ -z "${HAND_PID:-}" ] || shot "fail-$(basename "$0" .sh)" >&2 || true
    SESSION_DIR=$LOGS fail "$@"
}

pipewire >"$LOGS/pipewire.log" 2>&1 &
PIDS+=($!)
wait_until eval '[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]' || fail_logs "pipewire did not start"
wireplumber >"$LOGS/wireplumber.log" 2>&1 &
PIDS+=($!)
export WAYLAND_DISPLAY=wayland-pressark
mutter --headless --wayland --no-x11 --wayland-display "$WAYLAND_DISPLAY" \
    --virtual-monitor 1280x800 >"$LOGS/mutter.log" 2>&1 &
PIDS+=($!)
WAIT_SECONDS=30 wait_until eval '[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]' ||
    fail_logs "mutter did not start"
# The portals, started on demand by the bus, find the desktop and its display.
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE

# The test's pointer, for the whole session: a seat without one would lose the first press of
# every new pointer.
coproc HAND { /usr/bin/python3 "$app/hand.py" 2>"$LOGS/hand.log"; }
PIDS+=($HAND_PID)
read -r -t 20 -u "${HAND[0]}" answer && [ "$answer" = ready ] || fail_logs "the test's pointer did not start"
hand() {
    echo "$*" >&"${HAND[1]}"
    read -r -t 10 -u "${HAND[0]}" answer && [ "$answer" = ok ] || fail_logs "the test's pointer did not answer $*"
}

"$app/pressark_wayland_target" --fullscreen >>"$LOGS/target.log" 2>&1 &
PIDS+=($!)
wait_until grep -q '^size 1280 800' "$LOGS/target.log" || fail_logs "the target did not fill the monitor"
presses() { grep -acE '^press' "$LOGS/target.log" || true; }
# The target's first press after it appears can be lost while mutter maps it: click a corner
# until one arrives, then start from an empty log.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    hand move 1279 799
    hand click 1
    sleep 0.2
    [ "$(presses)" -ge 1 ] && break
done
[ "$(presses)" -ge 1 ] || fail_logs "the test's pointer cannot click the target"
releases() { grep -acE '^release' "$LOGS/target.log" || true; }
# The target's button lines without their times.
buttons() { grep -aE '^(press|release)' "$LOGS/target.log" | awk '{print $1, $2, $3, $4}'; }
clear_target() { : >"$LOGS/target.log"; }
clear_target

# Answers the next "Remote desktop" dialog in the background (share-on, share-off, cancel);
# dialog_answered waits for it.
answer_dialog() {
    /usr/bin/python3 "$app/dialog.py" "$1" >"$LOGS/dialog.log" 2>&1 &
    DIALOG_PID=$!
}
dialog_answered() { wait "$DIALOG_PID" || fail_logs "the dialog was not answered: $(cat "$LOGS/dialog.log")"; }


# The window, as a user would start it: no option, the session decides. The accessibility
# bridge lets the test press its buttons by name.
start_pressark() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app/pressark" "$@" >"$LOGS/pressark.log" 2>&1 &
    PRESSARK_PID=$!
    PIDS+=($PRESSARK_PID)
}
