# The real program on Xvfb: its window, its client size, and the error box for a bad X.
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

wait_window "Error" >/dev/null || fail "no window titled Error appeared"
echo "PASS main window"
