#!/usr/bin/env bash
# Playback timing on a headless sway: `pressark --play` plays 1,000 single left clicks with
# delay 20 and 1,000 with delay 0 onto the target window of the wayland tests, which stamps
# each press with the time the compositor gives it. Prints the same figures as playback.sh.
# The stamps travel with the virtual pointer's events, so they are the times Pressark sent,
# as the compositor passed them on, not an observer's of its own.
#   bench/wayland-playback.sh [build dir]      (ENTRIES=1000 by default)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
N=${ENTRIES:-1000}
export PRESSARK=$BUILD/pressark TARGET=$BUILD/pressark_wayland_target
export POINTER=$BUILD/pressark_test_pointer TESTS_DIR=$ROOT/tests/wayland
export LAYOUT=$BUILD/generated/layout.sh
[ -x "$PRESSARK" ] && [ -x "$TARGET" ] && [ -x "$POINTER" ] || { echo "build first: scripts/build" >&2; exit 1; }
source "$ROOT/tests/lib/session.sh"
start_session wayland
eval "$(sed -n '/^figures()/,/^}/p' "$ROOT/bench/playback.sh")"

run() {
    local name=$1 delay=$2
    {
        printf 'Number of repeats;1\r\n'
        for ((i = 0; i < N; i++)); do printf '%d;%d;Single left click;%d\r\n' $((300 + i % 8)) $((300 + i / 8 % 8)) "$delay"; done
    } >"$SESSION_DIR/$name.csv"
    chmod 644 "$SESSION_DIR/$name.csv"
    clear_target
    as_user "$app/pressark" --play "$SESSION_DIR/$name.csv" 2>/dev/null
    wait_until eval '[ "$(presses)" -ge "$N" ]' || fail "$name: $(presses) of $N presses"
    cp "$SESSION_DIR/target.log" "$SESSION_DIR/$name.events"
}
run d20 20
run d0 0
echo "playback timing on headless sway ($(nproc) cores); nominal period: hold 10 ms + delay"
figures "pressark on sway, delay 20" "$SESSION_DIR/d20.events" 30
figures "pressark on sway, delay 0" "$SESSION_DIR/d0.events" 10
