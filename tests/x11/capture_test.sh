# Advanced capture on the real display: started with its button, presses made on another
# window (which has the focus) at known places become entries; a quick pair becomes a double
# click; the delays are the server's own time stamps, as an independent RECORD observer
# sees them; the middle button, the wheel and typed keys add nothing; the press on
# the button that stops the capture is the last entry.
source "$TESTS_DIR/session.sh"

start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"

# The capture button: at 237,182 (164 x 25) in the group box at 8,199.
btn_x=$((8 + 237)) btn_y=$((199 + 182))
# True while the button's caption is drawn in red (it offers to stop).
button_is_red() {
    local pixels
    pixels=$(import -window "$win" -crop "164x25+${btn_x}+${btn_y}" +repage -depth 8 txt:- \
        2>/dev/null) || return 1
    grep -Eq '#[E-F][0-9A-F][0-3][0-9A-F][0-3][0-9A-F]' <<<"$pixels"
}
wait_for() {
    for _ in $(seq 100); do "$@" && return 0; sleep 0.05; done
    return 1
}

xmessage -geometry 300x220+0+0 "capture target" >/dev/null 2>&1 &
PIDS+=($!)
target=$(wait_window "xmessage") || fail "the target window did not appear"

button_is_red && fail "the capture button is red before the capture"
click_at "$win" $((btn_x + 80)) $((btn_y + 12))
wait_for button_is_red || fail "the capture button did not turn red"

xdotool windowactivate --sync "$target" 2>/dev/null || xdotool windowfocus --sync "$target"
start_observer "$SESSION_DIR/observed" --no-motion

xdotool mousemove 50 60 click 1
sleep 0.4
xdotool mousemove 120 80 click --repeat 2 --delay 40 1
sleep 0.3
xdotool mousemove 200 150 click 3
xdotool click 2 click 4 click 5
xdotool type --delay 20 "keys"
xdotool key Return
sleep 0.3
# Stopping with the button records that very press first.
xdotool mousemove --window "$win" $((btn_x + 80)) $((btn_y + 12))
eval "$(xdotool getmouselocation --shell)"
stop_x=$X stop_y=$Y
xdotool click 1
wait_for eval '! button_is_red' || fail "the capture button did not turn blue again"
stop_observer

# Read the list back through Save to file (120,182 in the group box at 8,199).
xdotool windowactivate --sync "$win" 2>/dev/null || true
click_at "$win" $((8 + 120 + 49)) $((199 + 182 + 12))
answer_dialog "Save As" "$SESSION_DIR/captured.csv"
wait_file "$SESSION_DIR/captured.csv"

# The left and right presses the observer saw: button, x, y, server time.
mapfile -t p < <(awk '$1 == "press" && ($2 == 1 || $2 == 3) {print $2, $3, $4, $5}' \
    "$SESSION_DIR/observed")
[ ${#p[@]} -eq 5 ] || fail "the observer saw ${#p[@]} left/right presses, not 5: ${p[*]}"
read -r _ _ _ t1 <<<"${p[0]}"
read -r _ _ _ t2 <<<"${p[1]}"
read -r _ _ _ t3 <<<"${p[2]}"
read -r _ _ _ t4 <<<"${p[3]}"
read -r _ sx sy t5 <<<"${p[4]}"
[ $((t3 - t2)) -lt 200 ] || fail "the injected pair was $((t3 - t2)) ms apart (machine too busy)"
[ "$sx $sy" = "$stop_x $stop_y" ] || fail "the stop press was at $sx $sy, not $stop_x $stop_y"

# Each delay is the server time between two presses: the press times came from the events.
expected="Number of repeats;1
50;60;Single left click;$((t2 - t1))
120;80;Double left click;$((t4 - t3))
200;150;Single right click;$((t5 - t4))
$stop_x;$stop_y;Single left click;1000"
actual=$(tr -d '\r' <"$SESSION_DIR/captured.csv")
[ "$actual" = "$expected" ] || fail "the list is
$actual
expected
$expected"
echo "PASS capture"
