# A desktop without a tray: minimising is ordinary (the window stays iconic on the task bar);
# once a tray appears, the icon docks by itself and minimising hides into it again.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
source "$TESTS_DIR/tray_helpers.sh"
start_pressark

win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
# The window manager iconifies only a window it manages.
wait_until is_state "$win" Normal IsViewable || fail "the window manager did not take the window"
xdotool windowminimize "$win"
wait_until is_state "$win" Iconic IsUnMapped || fail "without a tray the window is $(wm_state "$win")"
# With no tray to hide into, it must stay iconic, not be withdrawn a moment later.
holds_for 1 is_state "$win" Iconic IsUnMapped ||
    fail "without a tray the minimised window became $(wm_state "$win")"
xdotool windowactivate "$win"
wait_until is_state "$win" Normal IsViewable || fail "the iconic window did not come back"

start_tray
wait_until eval '[ -n "$(tray_icon)" ]' || fail "the icon did not dock in the new tray"
xdotool windowminimize "$win"
wait_until is_state "$win" Withdrawn IsUnMapped ||
    fail "with a tray, the minimised window is $(wm_state "$win")"
echo "PASS tray appearing later"
