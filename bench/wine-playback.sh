#!/usr/bin/env bash
# Playback timing of the Windows program under Wine, measured by the target program's own
# time stamps (GetMessageTime, whole milliseconds): the real window loads a list of N single
# left clicks (delay 20, then delay 0) onto the target and plays it once. Prints, as
# bench/playback.sh does, the mean period error against the nominal schedule, the p99 of the
# per-entry period error and the entries per second. After each, the floor: the same entries
# played by pressark_wine_floor.exe through the same platform calls on the player's schedule,
# with no window, stamped by the same target in the same session. Wine in a virtual desktop is
# not Windows: these figures say how the program runs here, not on a Windows machine.
# The Linux build folder gives the window's layout and the prefix of the wine tests.
#   bench/wine-playback.sh [build dir]  (after scripts/build-windows; ENTRIES=1000 by default)
#   HIDDEN=1 bench/wine-playback.sh     (the window hidden in the tray, the run started by F7)
#   SCREENSHOT=FILE bench/wine-playback.sh  (the desktop at the end, the window after its runs)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
export BUILD_WINDOWS=$ROOT/build-windows TESTS_DIR=$ROOT/tests/wine
export LAYOUT=$BUILD/generated/layout.sh
export WINEPREFIX=${WINEPREFIX:-$BUILD/wine-prefix}
[ -x "$BUILD_WINDOWS/pressark.exe" ] && [ -x "$BUILD_WINDOWS/pressark_wine_floor.exe" ] ||
    { echo "build first: scripts/build-windows" >&2; exit 1; }
[ -d "$WINEPREFIX" ] || { echo "no prefix: run ctest -L wine once (or set WINEPREFIX)" >&2; exit 1; }
N=${ENTRIES:-1000}
source "$ROOT/tests/lib/session.sh"
start_session wine
start_wine_display
start_target
start_window

figures() {
    local name=$1 nominal=$2 from=$3
    tail -n +"$from" "$SESSION_DIR/clicks.log" | tr -d '\r' | awk '$1 == "down" {print $5}' \
        >"$SESSION_DIR/t"
    local n
    n=$(wc -l <"$SESSION_DIR/t")
    awk -v p="$nominal" 'NR > 1 { e = $1 - prev - p; print (e < 0 ? -e : e) } { prev = $1 }' \
        "$SESSION_DIR/t" | sort -n >"$SESSION_DIR/e"
    local p99
    p99=$(awk -v n="$((n - 1))" 'BEGIN { k = int(0.99 * n + 0.999999) } NR == k { print }' "$SESSION_DIR/e")
    awk -v p="$nominal" -v name="$name" -v p99="$p99" '
        NR == 1 { first = $1 } { last = $1 }
        END {
            n = NR; span = last - first; mean = span / (n - 1)
            err = sprintf("%.3f %%", 100 * (mean - p) / p)
            printf "%-36s %5d presses  mean period %.3f ms (error %s)  p99 error %s ms  %.0f entries/s\n",
                name, n, mean, err, p99, (n - 1) * 1000 / (span > 0 ? span : 1)
        }' "$SESSION_DIR/t"
}

# Waits (two minutes at most) until the target has logged N presses after line $1.
presses_after() {
    for _ in $(seq 1200); do
        [ "$(tail -n +$(($1 + 1)) "$SESSION_DIR/clicks.log" | grep -c '^down')" -ge "$N" ] && break
        sleep 0.1
    done
}

for delay in 20 0; do
    list=$SESSION_DIR/list$delay.csv
    { printf 'Number of repeats;1\r\n'
      for ((i = 0; i < N; i++)); do printf '%d;%d;Single left click;%d\r\n' $((100 + i % 8)) $((200 + i / 8 % 8)) "$delay"; done
    } >"$list"
    click_on LOAD_BUTTON
    wait_until find_window "Open" || fail "no Open dialog"
    xdotool type --delay 10 "$(winpath "$list")"
    xdotool key Return
    wait_until eval 'find_window "Ombrix Pressark" && ! find_window Open' || fail "the list did not load"
    before=$(grep -c . "$SESSION_DIR/clicks.log")
    if [ -n "${HIDDEN:-}" ]; then
        # Hidden in the tray and started with F7: no painting during the run.
        xdotool key alt+space n
        wait_until eval '! find_window "Ombrix Pressark"' || fail "the window did not hide"
        xdotool key F7
    else
        click_on START_BUTTON
    fi
    presses_after "$before"
    # A click holds its button 10 ms: an entry's nominal period is its delay plus 10.
    figures "window, delay $delay${HIDDEN:+ (hidden)}" $((delay + 10)) $((before + 1))
    for idle in "" --idle-window; do
        before=$(grep -c . "$SESSION_DIR/clicks.log")
        wine "$BUILD_WINDOWS/pressark_wine_floor.exe" "$N" "$delay" 100 200 $idle \
            2>"$SESSION_DIR/floor$delay"
        presses_after "$before"
        figures "floor${idle:+, idle window}, delay $delay" $((delay + 10)) $((before + 1))
        tr -d '\r' <"$SESSION_DIR/floor$delay" | sed 's/^/    on its own clock: /'
    done
    if [ -n "${HIDDEN:-}" ]; then
        xdotool mousemove $TRAY_X $TRAY_Y click --repeat 2 --delay 80 1  # back from the tray
        wait_until find_window "Ombrix Pressark" || fail "the window did not come back"
    fi
done
# What the user sees after a long run: the last entry in the fields, the repeat in the label.
[ -z "${SCREENSHOT:-}" ] || import -window root "$SCREENSHOT"
