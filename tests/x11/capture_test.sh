# Advanced capture on the real display: started with its button, presses made on another
# window (which has the focus) at known places become entries; a quick pair becomes a double
# click; the delays are the server's own time stamps, as an independent RECORD observer
# sees them; a middle press is an entry of its own; the wheel and typed keys add nothing; the press on
# the button that stops the capture is the last entry. It stays so over twenty more captures
# in the same program, each stopped with the button; five more stopped with F9 keep the press
# made just before it.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"

wait_for() {
    for _ in $(seq 100); do "$@" && return 0; sleep 0.05; done
    return 1
}

xmessage -geometry 300x220+0+0 "capture target" >/dev/null 2>&1 &
PIDS+=($!)
target=$(wait_window "xmessage") || fail "the target window did not appear"

button_is_red && fail "the capture button is red before the capture"
click_on CAPTURE_BUTTON
wait_for button_is_red || fail "the capture button did not turn red"

xdotool windowactivate --sync "$target" 2>/dev/null || xdotool windowfocus --sync "$target"
start_observer "$SESSION_DIR/observed" --no-motion

# Presses of one button less than 200 ms apart are joined into a double click. Between the
# presses meant to stay single, the observer first sees the last press, so the pause that
# follows counts from the moment the server took it, however late that was.
pause_after_presses() {
    local file=$SESSION_DIR/observed count=$1
    wait_until eval '[ "$(grep -c "^press " "$file" || true)" -ge "$count" ]' ||
        fail "the observer did not see press $count"
    sleep 0.3  # the pause in the user's input, not a wait for the program
}
xdotool mousemove 50 60 click 1
pause_after_presses 1
xdotool mousemove 120 80 click --repeat 2 --delay 40 1
pause_after_presses 3
xdotool mousemove 200 150 click 3
xdotool click 2 click 4 click 5
xdotool type --delay 20 "keys"
xdotool key Return
# Stopping with the button records that very press first. (A left press after a right one is
# never joined, so it needs no pause.)
xdotool mousemove --window "$win" "$CAPTURE_BUTTON_X" "$CAPTURE_BUTTON_Y"
eval "$(xdotool getmouselocation --shell)"
stop_x=$X stop_y=$Y
xdotool click 1
wait_for eval '! button_is_red' || fail "the capture button did not turn blue again"
stop_observer

# Read the list back through Save to file.
xdotool windowactivate --sync "$win" 2>/dev/null || true
click_on SAVE_BUTTON
answer_dialog "Save As" "$SESSION_DIR/captured.csv"
wait_file "$SESSION_DIR/captured.csv"

# The left, middle and right presses the observer saw: button, x, y, server time.
mapfile -t p < <(awk '$1 == "press" && $2 <= 3 {print $2, $3, $4, $5}' \
    "$SESSION_DIR/observed")
[ ${#p[@]} -eq 6 ] || fail "the observer saw ${#p[@]} left/middle/right presses, not 6: ${p[*]}"
read -r _ _ _ t1 <<<"${p[0]}"
read -r _ _ _ t2 <<<"${p[1]}"
read -r _ _ _ t3 <<<"${p[2]}"
read -r _ _ _ t4 <<<"${p[3]}"
read -r _ _ _ t5 <<<"${p[4]}"
read -r _ sx sy t6 <<<"${p[5]}"
[ $((t3 - t2)) -lt 200 ] || fail "the injected pair was $((t3 - t2)) ms apart (machine too busy)"
[ "$sx $sy" = "$stop_x $stop_y" ] || fail "the stop press was at $sx $sy, not $stop_x $stop_y"

# Each delay is the server time between two presses: the press times came from the events.
expected="Number of repeats;1
50;60;Single left click;$((t2 - t1))
120;80;Double left click;$((t4 - t3))
200;150;Single right click;$((t5 - t4))
200;150;Single middle click;$((t6 - t5))
$stop_x;$stop_y;Single left click;1000"
actual=$(tr -d '\r' <"$SESSION_DIR/captured.csv")
[ "$actual" = "$expected" ] || fail "the list is
$actual
expected
$expected"

# The button's click comes on Qt's own connection, the recorded press on the recording's:
# stopping must still take the press that came first. Each capture: one right press on the
# target at a place of its own, then the stop button. No waits between the presses: the
# types differ, so nothing joins, and the red caption means the hook is in.
cycles=20
for ((k = 1; k <= cycles; k++)); do
    click_on CAPTURE_BUTTON
    wait_for button_is_red || fail "capture $k: the capture button did not turn red"
    xdotool mousemove $((20 + 10 * k)) 100 click 3
    xdotool mousemove --window "$win" "$CAPTURE_BUTTON_X" "$CAPTURE_BUTTON_Y" click 1
    wait_for eval '! button_is_red' || fail "capture $k: the capture button did not turn blue"
done
# The same with the capture hotkey: the press just before F9 stays. A right then a left press,
# so that no two neighbours have the same type.
hotkey_cycles=5
for ((k = 1; k <= hotkey_cycles; k++)); do
    xdotool key F9
    wait_for button_is_red || fail "F9 capture $k: the capture button did not turn red"
    xdotool mousemove $((20 + 10 * k)) 140 click 3 mousemove $((20 + 10 * k)) 160 click 1 key F9
    wait_for eval '! button_is_red' || fail "F9 capture $k: the capture button did not turn blue"
done

xdotool windowactivate --sync "$win" 2>/dev/null || true
click_on SAVE_BUTTON
answer_dialog "Save As" "$SESSION_DIR/repeated.csv"
wait_file "$SESSION_DIR/repeated.csv"
# After the header and the first capture's five entries: x;y;type per press, in order.
actual=$(tr -d '\r' <"$SESSION_DIR/repeated.csv" | tail -n +7 | cut -d';' -f1-3)
expected=$(for ((k = 1; k <= cycles; k++)); do
    echo "$((20 + 10 * k));100;Single right click"
    echo "$stop_x;$stop_y;Single left click"
done
for ((k = 1; k <= hotkey_cycles; k++)); do
    echo "$((20 + 10 * k));140;Single right click"
    echo "$((20 + 10 * k));160;Single left click"
done)
if [ "$actual" != "$expected" ]; then
    # The captures whose right press is not followed by a stop press.
    lost=$(awk -v stop="$stop_x;$stop_y;Single left click" '
        /;100;Single right click$/ { if (k) printf "%d ", k; split($0, f, ";"); k = (f[1] - 20) / 10; next }
        $0 == stop { k = 0 }
        END { if (k) printf "%d ", k }' <<<"$actual")
    fail "the repeated captures' entries differ; captures without their stop press: ${lost:-?}
$actual"
fi
echo "PASS capture"
