#!/usr/bin/env bash
# Playback timing on headless GNOME (mutter) through the RemoteDesktop portal: `pressark --play`
# plays 1,000 single left clicks with delay 20 and 1,000 with delay 0 onto the full-screen
# target of the gnome tests, which stamps each press with mutter's event time; beside them,
# the floor: the delay-0 clicks through the same portal calls with no list and no schedule
# (pressark_portal_floor). Each program run answers the desktop's dialog first (through AT-SPI,
# as the tests do); the stamps start at the first press. Prints the figures of playback.sh.
#   bench/gnome-playback.sh [build dir]      (ENTRIES=1000 by default)
set -euo pipefail
if [ -z "${PRESSARK_GNOME_INSIDE:-}" ]; then
    ROOT=$(cd "$(dirname "$0")/.." && pwd)
    BUILD=$(cd "${1:-$ROOT/build}" && pwd)
    export PRESSARK=$BUILD/pressark TARGET=$BUILD/pressark_wayland_target TESTS_DIR=$ROOT/tests/gnome
    export EXTRA_PROGRAMS=$BUILD/pressark_portal_floor PASS_ARGS="${ENTRIES:-1000}"
    [ -x "$PRESSARK" ] && [ -x "$TARGET" ] && [ -x "$EXTRA_PROGRAMS" ] || { echo "build first: scripts/build" >&2; exit 1; }
fi
source "$(dirname "$0")/../tests/lib/session.sh"
start_session gnome
N=$1
ROOT=$(cd "$(dirname "$0")/.." && pwd)  # the session's copy
eval "$(sed -n '/^figures()/,/^}/p' "$ROOT/bench/playback.sh")"

clicks_file() {
    for ((i = 0; i < N; i++)); do printf '%d;%d;Single left click;%d\r\n' $((300 + i % 8)) $((300 + i / 8 % 8)) "$1"; done
}
# Runs a command that makes N clicks, the dialog answered; keeps the target's log as $1.
measure() {
    local name=$1
    shift
    clear_target
    answer_dialog share-on
    "$@" 2>"$SESSION_DIR/$name.err" || fail "$name: $* ended with $?: $(cat "$SESSION_DIR/$name.err")"
    dialog_answered
    wait_until eval '[ "$(presses)" -ge "$N" ]' || fail "$name: $(presses) of $N presses"
    cp "$SESSION_DIR/target.log" "$SESSION_DIR/$name.events"
}
clicks_file 20 >"$SESSION_DIR/home/d20.csv"
clicks_file 0 >"$SESSION_DIR/home/d0.csv"
measure d20 "$app/pressark" --play "$SESSION_DIR/home/d20.csv"
measure d0 "$app/pressark" --play "$SESSION_DIR/home/d0.csv"
measure floor "$app/pressark_portal_floor" "$N" 300 300
echo "playback timing on headless mutter through the RemoteDesktop portal ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)); nominal period: hold 10 ms + delay"
figures "pressark --play, delay 20" "$SESSION_DIR/d20.events" 30
figures "pressark --play, delay 0" "$SESSION_DIR/d0.events" 10
figures "portal calls only, delay 0" "$SESSION_DIR/floor.events" 10
