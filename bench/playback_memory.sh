#!/usr/bin/env bash
# Memory of the real window during a long delay-0 run: on a private Xvfb display the program
# plays one entry (bare desktop, delay 0) a hundred million times, and its resident size
# (VmRSS) is read at the given minutes after the start, with the presses the RECORD observer
# has seen by then. A run of any length must keep flat memory.
#   bench/playback_memory.sh [program] [minutes...]   (default: build/pressark; 1 3 10)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${BUILD:-$ROOT/build}" && pwd)
export PRESSARK=$(realpath "${1:-$BUILD/pressark}")
shift || true
MINUTES=(${*:-1 3 10})
OBSERVER=$BUILD/pressark_observer
export LAYOUT=$BUILD/generated/layout.sh
source "$ROOT/tests/lib/session.sh"
start_session x11

start_window_with_long_run 0 100000000
start_observer "$SESSION_DIR/presses" --no-motion --seconds 100000
rss() { awk '/^VmRSS/ { print $2 " kB" }' "/proc/$PRESSARK_PID/status"; }
echo "before the run: $(rss)"
click_on START_BUTTON
started=$EPOCHSECONDS
for m in "${MINUTES[@]}"; do
    sleep $((started + m * 60 - EPOCHSECONDS))
    echo "$m min: VmRSS $(rss), $(grep -c '^press' "$SESSION_DIR/presses") presses seen"
done
