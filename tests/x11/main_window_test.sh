# The real program on Xvfb: its window, its client size, and the error box for a bad X, typed
# once with the mouse and once with the Alt letters (a screenshot shows them).
source "$(dirname "$0")/../lib/session.sh"
start_session x11
start_tray
start_pressark

win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
size=${WINDOW_WIDTH}x${WINDOW_HEIGHT}
[ "$(window_size "$win")" = "$size" ] || fail "client size is $(window_size "$win"), not $size"

# Type an invalid X into the real field.
xdotool windowactivate --sync "$win" 2>/dev/null || true
wait_until eval '[ "$(xdotool getwindowfocus)" = "$win" ]' || fail "the window did not get the focus"
# The keys below come after the click in the server's order, so they reach the field it focused.
xdotool mousemove --window "$win" "$X_FIELD_X" "$X_FIELD_Y" click --repeat 3 1
xdotool key --window "$win" ctrl+a
xdotool type --window "$win" "12a"
click_on ADD_BUTTON

box=$(wait_window "Error") || fail "no window titled Error appeared"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
wait_until eval '! xdotool search --onlyvisible --name "^Error\$" >/dev/null' || fail "the box stayed open"

# The same from the keyboard: a valid X typed with the mouse's help, then Alt+X into the X
# field (its text selected, typed over) and Alt+A for Add.
xdotool windowactivate --sync "$win" 2>/dev/null || true
wait_until eval '[ "$(xdotool getwindowfocus)" = "$win" ]' || fail "the window did not get the focus back"
xdotool mousemove --window "$win" "$X_FIELD_X" "$X_FIELD_Y" click --repeat 3 1
xdotool key --window "$win" ctrl+a
xdotool type --window "$win" "34"
click_on CLICK_LIST  # the focus away from the field
xdotool keydown alt
sleep 0.3
import -window root /tmp/pressark-x11-mnemonics.png
xdotool keyup alt
xdotool key alt+x
xdotool type "56b"
xdotool key alt+a
wait_window "Error" >/dev/null || fail "Alt+X, 56b and Alt+A showed no error box"
echo "PASS main window"
