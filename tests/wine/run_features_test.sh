# The Windows window under Wine plays a middle click and an entry at the pointer onto the
# target program: the middle button reaches the target at its entry's pixel, and the entry at
# the pointer clicks where the pointer stands when that entry plays (moved there by xdotool
# during the delay before it), read with GetCursorPos.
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
echo "PASS run features"
