# The tray icon during a run and a capture: its tooltip shows the run's progress, its menu
# offers Stop, which ends the run (as the stop hotkey does) or the capture (as the capture
# hotkey does); with neither, the menu has no Stop and the tooltip is the title alone.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

start_target
start_window

# Opens the tray icon's menu; MENU_TOP and MENU_HEIGHT say where it stands.
open_tray_menu() {
    xdotool mousemove "$TRAY_X" "$TRAY_Y" click 3
    wait_until eval 'wine "$BUILD_WINDOWS/click_target.exe" --menu "$(winpath "$SESSION_DIR/menu")" 2>/dev/null' ||
        fail "the tray menu did not open ($1)"
    local left right bottom
    read -r left MENU_TOP right bottom < <(tr -d '\r' <"$SESSION_DIR/menu")
    MENU_HEIGHT=$((bottom - MENU_TOP))
}
# Closes it with a click on the bare desktop.
close_tray_menu() {
    xdotool mousemove 1100 80 click 1
    wait_until eval '! wine "$BUILD_WINDOWS/click_target.exe" --menu "$(winpath "$SESSION_DIR/menu")" 2>/dev/null' ||
        fail "the tray menu did not close"
}
# Its second row, Stop when the menu has it (Restore, Stop, a separator, Exit): one row
# (STOP_ROW, the height Stop adds) below Restore, past the menu's border.
choose_stop() {
    xdotool mousemove $((TRAY_X - 40)) $((MENU_TOP + 3 + STOP_ROW * 3 / 2)) click 1
}
# The tooltip over the tray icon, in $SESSION_DIR/tip.
tray_tip_is() {
    wine "$BUILD_WINDOWS/click_target.exe" --tip "$(winpath "$SESSION_DIR/tip")" 2>/dev/null &&
        sed -i '1s/^\xEF\xBB\xBF//; s/\r$//' "$SESSION_DIR/tip" && grep -Eqx "$1" "$SESSION_DIR/tip"
}

# --- with nothing to stop
open_tray_menu idle
idle_height=$MENU_HEIGHT
close_tray_menu
xdotool mousemove "$TRAY_X" "$TRAY_Y"
wait_until tray_tip_is "Ombrix Pressark" || fail "the idle tooltip: $(cat "$SESSION_DIR/tip" 2>/dev/null)"

# --- a run: one press each 5 s, so that the pointer stays on the icon in between
type_into X_FIELD 100
type_into Y_FIELD 200
type_into DELAY_FIELD 5000
click_on ADD_BUTTON
type_into REPEATS_FIELD 1000
before=$(downs)
click_on START_BUTTON
wait_until eval '[ "$(downs)" -gt "$before" ]' || fail "the run did not start"
xdotool mousemove "$TRAY_X" "$TRAY_Y"
wait_until tray_tip_is "Ombrix Pressark – [12]/1000" ||
    fail "the tooltip during the run: $(cat "$SESSION_DIR/tip" 2>/dev/null)"
wait_until eval '[ "$(downs)" -gt "$((before + 1))" ]' || fail "the run stopped by itself"
open_tray_menu "during a run"
STOP_ROW=$((MENU_HEIGHT - idle_height))
[ "$STOP_ROW" -gt 10 ] || fail "the menu during a run is $MENU_HEIGHT px high, idle $idle_height"
import -window root /tmp/pressark-wine-tray-stop.png
choose_stop
stopped=$(downs)
# Stop is gone from the menu once the run has ended, and no press comes after it.
wait_until eval 'open_tray_menu "after Stop"; [ "$MENU_HEIGHT" -eq "$idle_height" ] || { close_tray_menu; false; }' ||
    fail "the menu still offers Stop: the run goes on"
close_tray_menu
xdotool mousemove "$TRAY_X" "$TRAY_Y"
wait_until tray_tip_is "Ombrix Pressark" || fail "the tooltip after the run: $(cat "$SESSION_DIR/tip")"
holds_for 6 eval '[ "$(downs)" -eq "$stopped" ]' || fail "presses went on after Stop"

# --- a capture
click_on CAPTURE_BUTTON
wait_until eval 'find_window "Ombrix Pressark" && tr -d "&" <"$SESSION_DIR/found" | grep -qx "Stop advanced capture"' ||
    fail "the capture did not start"
open_tray_menu "during a capture"
[ "$MENU_HEIGHT" -eq "$((idle_height + STOP_ROW))" ] || fail "no Stop in the menu during a capture"
choose_stop
wait_until eval 'find_window "Ombrix Pressark" && tr -d "&" <"$SESSION_DIR/found" | grep -qx "Start advanced capture"' ||
    fail "Stop in the tray menu did not end the capture"
echo "PASS wine tray stop"
