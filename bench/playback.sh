#!/usr/bin/env bash
# Playback timing, measured from outside: on a private Xvfb display the real main window plays
# 1,000 single left clicks with delay 20 and 1,000 with delay 0, and `xdotool click --repeat
# 1000 --delay 20` runs on the same display; the RECORD observer stamps every press with the
# server's time. For each it prints the mean period error against the nominal schedule, the
# p99 of the per-entry period error and the entries per second.
# The clicks lie on an 8 x 8 pixel patch of bare desktop, so every entry repaints the fields as
# in a real list. "same spot" plays 1,000 clicks at one pixel: the fields never change and
# nothing is repainted, which shows what the painting costs. "8 rows x 125" plays a list of 8
# entries 125 times: the played row is always in sight, so the list repaints at every entry, as
# with any short list. "platform calls only" makes the delay-0 run's pointer events through the
# same platform calls with no window: the floor that this machine and display server set,
# under anything the program does.
#   bench/playback.sh [build dir]          (default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
OBSERVER=$BUILD/pressark_observer
BENCH=$BUILD/pressark_playback_bench
FLOOR=$BUILD/pressark_platform_floor
[ -x "$BENCH" ] && [ -x "$FLOOR" ] && [ -x "$OBSERVER" ] || { echo "build first: scripts/build" >&2; exit 1; }
N=${ENTRIES:-1000}
export LAYOUT=$BUILD/generated/layout.sh
source "$ROOT/tests/x11/session.sh"

# Period statistics of the press time stamps in a file, against a nominal period in ms.
figures() {
    local name=$1 file=$2 nominal=$3
    grep '^press' "$file" | awk '{print $5}' >"$file.t"
    local n
    n=$(wc -l <"$file.t")
    [ "$n" -ge 2 ] || { echo "$name: only $n presses seen" >&2; return 1; }
    awk -v p="$nominal" 'NR > 1 { e = $1 - prev - p; print (e < 0 ? -e : e) } { prev = $1 }' \
        "$file.t" | sort -n >"$file.e"
    local p99
    p99=$(awk -v n="$((n - 1))" 'BEGIN { k = int(0.99 * n + 0.999999) } NR == k { print }' "$file.e")
    awk -v p="$nominal" -v name="$name" -v p99="$p99" '
        NR == 1 { first = $1 } { t[NR - 1] = $1; last = $1 }
        END {
            n = NR; span = last - first; mean = span / (n - 1)
            drift = 0
            for (k = 0; k < n; k++) { d = t[k] - first - k * p; if (d < 0) d = -d; if (d > drift) drift = d }
            printf "%-32s %5d entries  period %.3f ms (nominal %d)  mean error %+.2f %%  p99 %s ms  max drift %d ms  %.1f entries/s\n",
                name, n, mean, p, (mean - p) / p * 100, p99, drift, (n - 1) * 1000 / span
        }' "$file.t"
}

# Runs a command that makes N clicks at a spot of bare desktop; returns once the observer,
# writing to the given file, has them all.
observe() {
    local out=$1
    shift
    start_observer "$out" --no-motion --presses "$N" --seconds 300
    "$@" >"$out.log" 2>&1
    wait "$OBSERVER_PID" 2>/dev/null || true
}

out=$SESSION_DIR
observe "$out/d20" "$BENCH" "$N" 20 5 5
observe "$out/d0" "$BENCH" "$N" 0 5 5
observe "$out/d0same" "$BENCH" "$N" 0 5 5 --same
observe "$out/d0short" "$BENCH" "$N" 0 5 5 --rows 8
observe "$out/floor" "$FLOOR" "$N" 5 5
xdotool mousemove 5 5
observe "$out/xdo" xdotool click --repeat "$N" --delay 20 1

echo "playback timing on Xvfb ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)); nominal period: hold 10 ms + delay"
figures "pressark, delay 20" "$out/d20" 30
figures "pressark, delay 0" "$out/d0" 10
figures "pressark, delay 0, same spot" "$out/d0same" 10
figures "pressark, delay 0, 8 rows x $((N / 8))" "$out/d0short" 10
figures "platform calls only, delay 0" "$out/floor" 10
figures "xdotool --delay 20" "$out/xdo" 20
