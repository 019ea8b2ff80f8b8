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
# "delay 20 ± 10" plays 1,000 entries whose delays the run draws within ± 10 ms from a fixed
# seed: the period error is taken against each entry's own drawn delay, and the drawn and the
# observed delays are counted in ten bins of the range, beside what a uniform spread gives.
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
source "$ROOT/tests/lib/session.sh"
start_session x11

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

# Period statistics of a spread run against its drawn delays (the "draw" lines of its log),
# and a ten-bin histogram over -spread..+spread of the drawn and the observed delays.
spread_figures() {
    local name=$1 file=$2 delay=$3 spread=$4
    grep '^press' "$file" | awk '{print $5}' >"$file.t"
    grep '^draw' "$file.log" | awk '{print $2}' >"$file.d"
    awk -v name="$name" -v delay="$delay" -v s="$spread" '
        FNR == NR { d[FNR - 1] = $1; nd = FNR; next }
        { t[FNR - 1] = $1; n = FNR }
        END {
            if (n < 2 || nd < n) { print name ": " n " presses, " nd " draws" > "/dev/stderr"; exit 1 }
            for (k = 1; k < n; k++) {
                nominal = 10 + d[k - 1]; actual = t[k] - t[k - 1]
                sumNominal += nominal; sumActual += actual
                e = actual - nominal; err[k] = e < 0 ? -e : e
            }
            # p99 of the per-entry errors
            m = n - 1
            for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (err[j] < err[i]) { x = err[i]; err[i] = err[j]; err[j] = x }
            k99 = int(0.99 * m + 0.999999)
            printf "%-32s %5d entries  mean period %.3f ms (drawn %.3f)  mean error %+.2f %%  p99 %d ms\n",
                name, n, sumActual / m, sumNominal / m, (sumActual - sumNominal) / sumNominal * 100, err[k99]
            # Ten bins of width (2s+1)/10 over the 2s+1 whole values; a uniform spread puts
            # n * (values in the bin) / (2s+1) in each.
            w = (2 * s + 1) / 10
            for (b = 0; b < 10; b++) { drawn[b] = 0; seen[b] = 0; expect[b] = 0 }
            for (v = -s; v <= s; v++) { b = int((v + s + 0.5) / w); if (b > 9) b = 9; expect[b] += 1 }
            for (k = 0; k < m; k++) {
                v = d[k] - delay; b = int((v + s + 0.5) / w); if (b > 9) b = 9; if (b < 0) b = 0; drawn[b]++
                o = t[k + 1] - t[k] - 10 - delay; b = int((o + s + 0.5) / w)
                if (b < 0) b = 0; if (b > 9) b = 9; seen[b]++
            }
            printf "  delay - %d ms, %d draws:  bin         drawn  observed  uniform\n", delay, m
            chi = 0
            for (b = 0; b < 10; b++) {
                lo = -s - 0.5 + b * w; hi = lo + w; e = m * expect[b] / (2 * s + 1)
                chi += (drawn[b] - e) ^ 2 / e
                printf "    [%+6.1f, %+6.1f)  %5d  %8d  %7.1f\n", lo, hi, drawn[b], seen[b], e
            }
            printf "  chi-square of the drawn counts against uniform: %.1f (9 degrees of freedom; 16.9 is the 5 %% level)\n", chi
        }' "$file.d" "$file.t"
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
observe "$out/spread" "$BENCH" "$N" 20 5 5 --spread 10 20261215
observe "$out/floor" "$FLOOR" "$N" 5 5
xdotool mousemove 5 5
observe "$out/xdo" xdotool click --repeat "$N" --delay 20 1

echo "playback timing on Xvfb ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)); nominal period: hold 10 ms + delay"
figures "pressark, delay 20" "$out/d20" 30
figures "pressark, delay 0" "$out/d0" 10
figures "pressark, delay 0, same spot" "$out/d0same" 10
figures "pressark, delay 0, 8 rows x $((N / 8))" "$out/d0short" 10
figures "platform calls only, delay 0" "$out/floor" 10
spread_figures "pressark, delay 20 +- 10 (drawn)" "$out/spread" 20 10
figures "xdotool --delay 20" "$out/xdo" 20
