#!/usr/bin/env bash
# Advanced capture figures on a private Xvfb display: over 500 presses injected with xdotool
# at known intervals (left and right alternating, so none joins), the press-to-entry latency
# (server time stamp to entry in the list, p50/p99) and the error of each recorded delay
# against the interval an independent RECORD observer saw. Next to the latency stands the
# observer's own: how late a bare RECORD client reads the same presses. Two runs: presses on
# another client's window, and presses on the bare desktop.
#   bench/capture_bench.sh [build dir]      (PRESSES=520 by default)
set -euo pipefail
SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=$(cd "${1:-$SOURCE_DIR/build}" && pwd)
export TESTS_DIR=$SOURCE_DIR/tests/x11 OBSERVER=$BUILD_DIR/pressark_observer
export LAYOUT=$BUILD_DIR/generated/layout.sh
BENCH=$BUILD_DIR/pressark_capture_bench
PRESSES=${PRESSES:-520}
source "$SOURCE_DIR/tests/lib/session.sh"
start_session x11

xmessage -geometry 300x220+0+0 "capture target" >/dev/null 2>&1 &
PIDS+=($!)
wait_window xmessage >/dev/null || fail "no target window"

run() {
    local name=$1 x=$2 y=$3
    shift 3
    local out=$SESSION_DIR/$name
    start_observer "$out.observed" --no-motion --seconds 600
    "$BENCH" --presses "$PRESSES" --out "$out.bench" "$@" >"$out.log" 2>&1 &
    local pid=$!
    for _ in $(seq 200); do grep -q '^ready' "$out.log" 2>/dev/null && break; sleep 0.05; done
    grep -q '^ready' "$out.log" || fail "the bench program did not start: $(cat "$out.log")"
    # Intervals cycle through 25..175 ms; one xdotool process, so they are its own sleeps.
    python3 - "$PRESSES" "$x" "$y" >"$out.intervals" <<'PY'
import sys
n, x, y = int(sys.argv[1]), sys.argv[2], sys.argv[3]
cycle = [25, 40, 60, 90, 130, 175, 35, 50]
print(" ".join(str(cycle[i % len(cycle)]) for i in range(n - 1)))
PY
    read -ra iv <"$out.intervals"
    local cmd=(mousemove "$x" "$y")
    for ((i = 0; i < PRESSES; i++)); do
        cmd+=(click $((i % 2 ? 3 : 1)))
        [ $i -lt $((PRESSES - 1)) ] && cmd+=(sleep "$(printf '0.%03d' "${iv[i]}")")
    done
    xdotool "${cmd[@]}"
    wait "$pid" || fail "the bench program failed: $(cat "$out.log")"
    stop_observer
    python3 - "$name" "$out.bench" "$out.observed" "$out.intervals" <<'PY'
import sys
name, bench, observed, intervals = sys.argv[1:]
delivered, rows = [], []
for line in open(bench):
    kind, rest = line.split(" ", 1)
    if kind == "delivered":
        t, at = rest.split()
        delivered.append((int(t), float(at)))
    else:
        rows.append(rest.strip().split("|"))
observed_presses = [l.split() for l in open(observed)
                    if l.startswith("press") and l.split()[1] in ("1", "3")]
presses = [int(p[4]) for p in observed_presses]
# The observer is a bare RECORD client that only prints: how late it reads a press is what
# this machine gives any client, the floor under our own latency.
floor = [((float(p[5]) - int(p[4])) % 4294967296) for p in observed_presses]
nominal = [int(v) for v in open(intervals).read().split()]
def pct(v, p):
    v = sorted(v)
    return v[min(len(v) - 1, int(round(p / 100 * (len(v) - 1))))]
# The event time is whole milliseconds (truncated), so latency reads up to 1 ms high.
lat = [((at - t) % 4294967296) for t, at in delivered]
seen = [int(r[5]) for r in rows]
err = [abs(int(rows[i][4]) - (presses[i + 1] - presses[i])) for i in range(len(rows) - 1)]
inj = [(presses[i + 1] - presses[i]) - nominal[i] for i in range(len(presses) - 1)]
offset = pct(inj, 50)
spread = [abs(v - offset) for v in inj]
print(f"{name}: {len(presses)} presses seen, {len(rows)} entries, press times equal to the "
      f"observer's: {seen == presses}")
print(f"  press-to-entry latency ms: p50 {pct(lat, 50):.2f}  p99 {pct(lat, 99):.2f}  "
      f"max {max(lat):.2f}")
print(f"  the observer's own press-to-read latency ms (the machine's floor): "
      f"p50 {pct(floor, 50):.2f}  p99 {pct(floor, 99):.2f}  max {max(floor):.2f}")
print(f"  recorded delay vs observed interval, |error| ms: p50 {pct(err, 50)}  "
      f"p99 {pct(err, 99)}  max {max(err)}")
print(f"  observed minus injected interval (xdotool's own timing): median {offset} ms, "
      f"|spread| around it p99 {pct(spread, 99)} max {max(spread)}")
PY
}

run window 150 100
run desktop 1100 700
