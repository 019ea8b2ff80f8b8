#!/usr/bin/env bash
# Playback timing on a headless KWin through its fake input: `pressark --play` plays 1,000
# single left clicks with delay 20 and 1,000 with delay 0 onto the target window of the kde
# tests, and the floor makes the delay-0 run's pointer events through the same platform calls
# with no program around them (pressark_platform_floor --kde). Prints the same figures as
# playback.sh. Fake input carries no time stamps: KWin stamps each event as it takes it, so
# the times are KWin's receive times, as the target gets them.
#   bench/kde-playback.sh [build dir]      (ENTRIES=1000 by default; run as root)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
N=${ENTRIES:-1000}
export PRESSARK=$BUILD/pressark TARGET=$BUILD/pressark_wayland_target POINTER=$BUILD/pressark_test_pointer
export TESTS_DIR=$ROOT/tests/kde BUILD_DIR=$BUILD LAYOUT=$BUILD/generated/layout.sh
FLOOR=$BUILD/pressark_platform_floor
[ -x "$PRESSARK" ] && [ -x "$TARGET" ] && [ -x "$POINTER" ] && [ -x "$FLOOR" ] ||
    { echo "build first: scripts/build" >&2; exit 1; }
# The floor needs fake input too: an entry of its own, before KWin starts.
more_entries() {
    cp "$FLOOR" "$SESSION_DIR/bin/"
    allow_fake_input "$SESSION_DIR/bin/pressark_platform_floor"
}
source "$ROOT/tests/lib/session.sh"
start_session kde
eval "$(sed -n '/^figures()/,/^}/p' "$ROOT/bench/playback.sh")"

# Plays N clicks on an 8 x 8 pixel patch with the given command; keeps the target's log.
run() {
    local name=$1
    shift
    clear_target
    "$@"
    wait_until eval '[ "$(presses)" -ge "$N" ]' || fail "$name: $(presses) of $N presses"
    cp "$SESSION_DIR/target.log" "$SESSION_DIR/$name.events"
}
list() {
    local name=$1 delay=$2
    {
        printf 'Number of repeats;1\r\n'
        for ((i = 0; i < N; i++)); do printf '%d;%d;Single left click;%d\r\n' $((300 + i % 8)) $((300 + i / 8 % 8)) "$delay"; done
    } >"$SESSION_DIR/$name.csv"
    chmod 644 "$SESSION_DIR/$name.csv"
}
list d20 20
list d0 0
run d20 as_user "$app/pressark" --play "$SESSION_DIR/d20.csv" 2>/dev/null
run d0 as_user "$app/pressark" --play "$SESSION_DIR/d0.csv" 2>/dev/null
run floor as_user "$app/pressark_platform_floor" "$N" 300 300 --kde 2>/dev/null
echo "playback timing on headless KWin, fake input ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)); nominal period: hold 10 ms + delay"
figures "pressark on KWin, delay 20" "$SESSION_DIR/d20.events" 30
figures "pressark on KWin, delay 0" "$SESSION_DIR/d0.events" 10
figures "platform calls only, delay 0" "$SESSION_DIR/floor.events" 10
