# A middle click and an entry at the pointer, typed into the real window and played on Xvfb:
# the middle button goes down and up where its entry says, and the entry at the pointer
# clicks where the pointer stands when that entry plays (moved there by another client during
# the delay before it), not where it stood when the run began; --play --repeats forever
# --for 1s ends by its time limit with exit code 0 and no button down. Seen through the
# RECORD observer.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
open_window

# The middle click lands on the window's own banner (on the bare desktop the window manager
# would open its menu); the pointer is then moved to bare desktop for the entry at the pointer.
bx=$((X + BANNER_X)) by=$((Y + BANNER_Y))
add_entry "$bx" "$by" 1500 4  # Single middle click, then 1.5 s
click_on AT_POINTER_CHECK
add_entry 1 1 0 0             # at the pointer: Single left click

events=$SESSION_DIR/events
start_observer "$events" --seconds 40
click_on START_BUTTON
# Start's own press and release, then the middle click.
middle_released() { grep -q '^release 2 ' "$events"; }
wait_until middle_released || fail "no middle click: $(cat "$events")"
xdotool mousemove 700 20
left_presses() { grep -c '^press 1 ' "$events" || true; }
wait_until eval '[ "$(left_presses)" -ge 2 ]' || fail "the entry at the pointer did not click"
holds_for 0.5 eval '[ "$(left_presses)" -eq 2 ]' || fail "more clicks came after the run"
stop_observer

expected="press 2 $bx $by
release 2 $bx $by
press 1 700 20
release 1 700 20"
expect_run_buttons "$events" "$expected"

# --- --play until stopped, ended by its time limit: exit 0, every press released
printf 'Number of repeats;1\r\n5;5;Single left click;90\r\n' >"$SESSION_DIR/endless.csv"
events=$SESSION_DIR/endless.events
start_observer "$events" --seconds 30 --no-motion
code=0
"$PRESSARK_DIR/pressark" --play "$SESSION_DIR/endless.csv" --repeats forever --for 1s \
    2>"$SESSION_DIR/endless.err" || code=$?
stop_observer
[ "$code" = 0 ] || fail "a run ended by --for exited with $code: $(cat "$SESSION_DIR/endless.err")"
presses=$(grep -c '^press 1 5 5' "$events" || true)
releases=$(grep -c '^release 1 5 5' "$events" || true)
# A press every 100 ms for a second: about ten, not one (the file's count) and not endless.
[ "$presses" -ge 5 ] && [ "$presses" -le 11 ] && [ "$presses" = "$releases" ] ||
    fail "--repeats forever --for 1s made $presses presses and $releases releases"
echo "--repeats forever --for 1s: $presses presses, each released"

# --- at the pointer with a position spread: every click within the spread of where the user
# put the pointer, the run reading back its own moves as its own (300 clicks, which a walk
# from each draw to the next would take far off)
printf 'Number of repeats;300\r\npointer;pointer;Single left click;0\r\n' >"$SESSION_DIR/here.csv"
xdotool mousemove 700 400
events=$SESSION_DIR/here.events
start_observer "$events" --seconds 30 --no-motion
"$PRESSARK_DIR/pressark" --play "$SESSION_DIR/here.csv" --spread-position 20 \
    2>"$SESSION_DIR/here.err" || fail "the run at the pointer exited with $?: $(cat "$SESSION_DIR/here.err")"
stop_observer
read -r clicks far away < <(awk '$1 == "press" {
        n++; dx = $3 - 700; dy = $4 - 400
        if (dx < -20 || dx > 20 || dy < -20 || dy > 20) far++
        if (dx != 0 || dy != 0) away++
    } END { print n + 0, far + 0, away + 0 }' "$events")
[ "$clicks" = 300 ] && [ "$far" = 0 ] && [ "$away" -gt 250 ] ||
    fail "at the pointer, spread 20: $clicks clicks, $far beyond 20 px of the user's place, $away off it"
echo "at the pointer, spread 20: 300 clicks within 20 px of the user's place"
echo "PASS run features"
