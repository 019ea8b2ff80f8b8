#!/usr/bin/env bash
# Start-up: the time from starting the program to its window on the screen, on a private
# Xvfb with no window manager, next to an empty Qt window of the same size, and next to that
# window with one line of text (the text's fonts cost every window that shows any). Prints
# the median of RUNS starts (11 by default) of each, and the program's ratio to both (target:
# within 1.3 of the empty window).
#   bench/startup.sh [build dir]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
RUNS=${RUNS:-11}
TIMER=$BUILD/pressark_startup_timer EMPTY=$BUILD/pressark_empty_window
[ -x "$TIMER" ] && [ -x "$EMPTY" ] || { echo "build first: scripts/build" >&2; exit 1; }
source "$ROOT/tests/lib/session.sh"
begin_session startup
start_display || fail "Xvfb did not start"
work=$SESSION_DIR
export XDG_RUNTIME_DIR=$work
mkdir -p "$work/app" && cp "$BUILD/pressark" "$work/app/"  # a settings file of its own
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
"$TIMER" "$EMPTY" >/dev/null  # the first start warms the caches for both
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# The three take turns, so that a machine that slows down or speeds up meanwhile weighs on
# each of them alike.
for _ in $(seq "$RUNS"); do
    "$TIMER" "$EMPTY" >>"$work/empty"
    "$TIMER" "$EMPTY" --text >>"$work/text"
    "$TIMER" "$work/app/pressark" >>"$work/program"
done
empty=$(median <"$work/empty") text=$(median <"$work/text") program=$(median <"$work/program")
echo "start-up to window, median of $RUNS: empty Qt window $empty ms, with one line of text" \
    "$text ms, pressark $program ms; ratio $(ratio "$program" "$empty") to the empty window" \
    "(target: 1.3 at most), $(ratio "$program" "$text") to the one with text"
