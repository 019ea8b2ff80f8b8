# The real program as a native Wayland client on sway: --play and the window both click the
# target at the entries' exact pixels, with the right buttons, in order, double clicks twice;
# pressark --stop ends a window's run. Seen by the target window, which logs what it gets.
source "$TESTS_DIR/session.sh"

# --- --play: a list with both buttons, a double click of each, and the output's corners
printf '20;30;Single left click;0\r\n640;500;Double right click;30\r\n1279;799;Double left click;0\r\n0;0;Single right click;0\r\n' \
    >"$SESSION_DIR/list.csv"
chmod 644 "$SESSION_DIR/list.csv"
as_user "$app/pressark" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.log" ||
    fail "--play ended with $?"
wait_until eval '[ "$(releases)" -ge 6 ]' || fail "--play made $(releases) of its 6 releases"
expected="press 1 20 30
release 1 20 30
press 3 640 500
release 3 640 500
press 3 640 500
release 3 640 500
press 1 1279 799
release 1 1279 799
press 1 1279 799
release 1 1279 799
press 3 0 0
release 3 0 0"
[ "$(buttons)" = "$expected" ] || fail "--play gave:
$(buttons)
expected:
$expected"
# The notice about hotkeys, not a failure per hotkey.
grep -q 'bind keys to "pressark --start"' "$SESSION_DIR/play.log" ||
    fail "--play did not say how to bind the hotkeys"
! grep -q 'could not be registered' "$SESSION_DIR/play.log" || fail "--play reported failed hotkeys"
: >"$SESSION_DIR/target.log"

# --- a middle click arrives; a list with an entry at the pointer is refused, saying why
printf '50;60;Single middle click;0\r\n' >"$SESSION_DIR/middle.csv"
printf '50;60;Single left click;0\r\npointer;pointer;Single left click;0\r\n' \
    >"$SESSION_DIR/pointer.csv"
chmod 644 "$SESSION_DIR/middle.csv" "$SESSION_DIR/pointer.csv"
as_user "$app/pressark" --play "$SESSION_DIR/middle.csv" 2>/dev/null || fail "--play ended with $?"
wait_until eval '[ "$(releases)" -ge 1 ]' || fail "the middle click did not arrive"
[ "$(buttons)" = "press 2 50 60
release 2 50 60" ] || fail "a middle click gave: $(buttons)"
code=0
as_user "$app/pressark" --play "$SESSION_DIR/pointer.csv" 2>"$SESSION_DIR/pointer.log" || code=$?
[ "$code" = 1 ] && grep -q 'cannot read where it is' "$SESSION_DIR/pointer.log" ||
    fail "a list at the pointer ended with $code: $(cat "$SESSION_DIR/pointer.log")"
sleep 0.3
[ "$(releases)" -eq 1 ] || fail "the refused list clicked: $(buttons)"
: >"$SESSION_DIR/target.log"

# --- the window: no hotkeys set, so no notice stands in the way
printf '[Hotkeys]\r\nStart=\r\nStop=\r\nCapture=\r\n' >"$app/pressark.ini"
[ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$app/pressark.ini"
start_pressark
window_origin
# The fields hold 100, 100 and 1000 ms at start; no keyboard here, so the click type is
# chosen with the wheel over its drop-down: Single left, Double right, Double left.
add() { click_on ADD_BUTTON; }
type_wheel() { hand move $((wx + CLICK_TYPE_FIELD_X)) $((wy + CLICK_TYPE_FIELD_Y)); hand wheel "$1"; }
add
type_wheel 3
add
type_wheel -1
add
[ "$(presses)" -eq 0 ] || fail "the clicks on the window reached the target"
click_on START_BUTTON
wait_until eval '[ "$(releases)" -ge 5 ]' || fail "the window's run made $(releases) of its 5 clicks: $(buttons)"
shot window-after-run
expected="press 1 100 100
release 1 100 100
press 3 100 100
release 3 100 100
press 3 100 100
release 3 100 100
press 1 100 100
release 1 100 100
press 1 100 100
release 1 100 100"
[ "$(buttons)" = "$expected" ] || fail "the window's run gave:
$(buttons)
expected:
$expected"

# --- pressark --stop during a run from the first row: the 1000 ms delays leave time to stop
# before the second entry
# The list's first row: under the header (17 pixels in Qt's style), in the X column.
click_at $((wx + CLICK_LIST_LEFT + 60)) $((wy + CLICK_LIST_TOP + 17 + 6))
: >"$SESSION_DIR/target.log"
as_user "$app/pressark" --start || fail "--start was not delivered"
wait_until eval '[ "$(presses)" -ge 1 ]' || fail "--start made no click"
as_user "$app/pressark" --stop || fail "--stop was not delivered"
holds_for 2.5 eval '[ "$(presses)" -eq 1 ]' || fail "the run went on after --stop: $(presses) presses"
[ "$(releases)" -eq 1 ] || fail "a button was left down"
! grep -q 'Invalid socket' "$SESSION_DIR/pressark.log" || fail "the window's event loop watched a closed socket"
