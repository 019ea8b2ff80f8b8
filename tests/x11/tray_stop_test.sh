# The tray menu's Stop on a real desktop: offered only while a run plays, it ends a run that
# minimised the window, which then comes back as after the stop hotkey.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
source "$TESTS_DIR/tray_helpers.sh"
start_pressark_in_tray

# Opens the icon's menu: $menu, $menu_height.
open_tray_menu() {
    xdotool mousemove --window "$icon" 11 11 click 3
    menu=""
    wait_until eval 'menu=$(tray_menu)' || fail "right click on the icon opened no menu ($1)"
    menu_height=$(xwininfo -id "$menu" | awk '/Height:/{print $2}')
}
close_tray_menu() {
    xdotool key Escape
    wait_until eval '! tray_menu >/dev/null' || fail "the tray menu did not close"
}

open_tray_menu idle
idle_height=$menu_height
close_tray_menu

start_minimising_run
open_tray_menu "during the run"
row=$((menu_height - idle_height))
[ "$row" -gt 10 ] || fail "the menu is $menu_height px high during the run, $idle_height idle: no Stop"
import -window root /tmp/pressark-x11-tray-stop.png
# Restore, Stop, a separator, Exit: Stop is the second row.
xdotool mousemove --window "$menu" 30 $((3 + row * 3 / 2)) click 1
# Only a stopped run brings a minimised window back.
wait_until is_state "$win" Normal IsViewable ||
    fail "Stop left the window $(wm_state "$win")/$(map_state "$win"): the run goes on"
open_tray_menu "after the run"
[ "$menu_height" -eq "$idle_height" ] || fail "the menu still offers Stop after the run"
close_tray_menu
echo "PASS tray stop"
