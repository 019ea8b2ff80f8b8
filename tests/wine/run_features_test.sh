# The Windows window under Wine plays a middle click and an entry at the pointer onto the
# target program: the middle button reaches the target at its entry's pixel, and the entry at
# the pointer clicks where the pointer stands when that entry plays (moved there by xdotool
# during the delay before it), read with GetCursorPos; with a position spread, --play's
# clicks at the pointer stay within it of the user's place.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

start_target
start_window

add_entry 120 300 4 1500  # Single middle click, then 1.5 s
click_on AT_POINTER_CHECK
add_entry 1 1 0 0         # at the pointer: Single left click
before=$(grep -c . "$SESSION_DIR/clicks.log")
click_on START_BUTTON
seen() { tail -n +$((before + 1)) "$SESSION_DIR/clicks.log" | tr -d "\r" | cut -d" " -f1-4; }
wait_until eval 'seen | grep -q "^up middle"' || fail "no middle click reached the target:
$(seen)"
xdotool mousemove 200 650
wait_until eval '[ "$(seen | wc -l)" -ge 4 ]' || fail "the entry at the pointer did not click:
$(seen)"
expected='down middle 120 300
up middle 120 300
down left 200 650
up left 200 650'
[ "$(seen)" = "$expected" ] || fail "the target saw:
$(seen)
expected:
$expected"
echo "the window: a middle click, and a click at the pointer where the pointer was moved"

# --- --play at the pointer with a position spread: every click within the spread of where the
# user put the pointer, the run reading back its own moves with GetCursorPos as its own (300
# clicks, which a walk from each draw to the next would take far off)
printf 'Number of repeats;300\r\npointer;pointer;Single left click;0\r\n' >"$SESSION_DIR/here.csv"
xdotool mousemove 200 400
before=$(grep -c . "$SESSION_DIR/clicks.log")
pressark --play "$(winpath "$SESSION_DIR/here.csv")" --spread-position 20 2>"$SESSION_DIR/here.err" ||
    fail "the run at the pointer exited with $?: $(cat "$SESSION_DIR/here.err")"
wait_until eval '[ "$(seen | grep -c "^down")" -ge 300 ]' || true
read -r clicks far away < <(seen | awk '$1 == "down" {
        n++; dx = $3 - 200; dy = $4 - 400
        if (dx < -20 || dx > 20 || dy < -20 || dy > 20) far++
        if (dx != 0 || dy != 0) away++
    } END { print n + 0, far + 0, away + 0 }')
[ "$clicks" = 300 ] && [ "$far" = 0 ] && [ "$away" -gt 250 ] ||
    fail "at the pointer, spread 20: $clicks clicks, $far beyond 20 px of the user's place, $away off it"
echo "--play at the pointer, spread 20: 300 clicks within 20 px of the user's place"
echo "PASS run features"
