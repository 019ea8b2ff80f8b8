# The real program on Xvfb: its window, its client size, and the error box for a bad X.
source "$TESTS_DIR/session.sh"
start_tray
start_pressark

win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
[ "$(window_size "$win")" = "553x432" ] || fail "client size is $(window_size "$win"), not 553x432"

# Type an invalid X into the real field (group box at 8,70; field at 102,21 inside it).
xdotool windowactivate --sync "$win" 2>/dev/null || true
wait_until eval '[ "$(xdotool getwindowfocus)" = "$win" ]' || fail "the window did not get the focus"
# The keys below come after the click in the server's order, so they reach the field it focused.
xdotool mousemove --window "$win" $((8 + 102 + 20)) $((70 + 21 + 10)) click --repeat 3 1
xdotool key --window "$win" ctrl+a
xdotool type --window "$win" "12a"
# Add at 167,18 inside the group box.
click_at "$win" $((8 + 167 + 30)) $((70 + 18 + 12))

wait_window "Error" >/dev/null || fail "no window titled Error appeared"
echo "PASS main window"
