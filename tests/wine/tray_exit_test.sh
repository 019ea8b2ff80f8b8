# "Exit" from the tray menu while the window is minimised keeps the window's place: hidden in
# the tray by the user, and minimised by a run with "Minimize on Start" ticked; and it ends a
# load that is showing its boxes. The settings
# hold where the window stood before, and the next start puts it there.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

start_target

# Exit, the tray menu's last item; the program ends and its settings hold the frame's place.
exit_from_tray() {
    # Clicked, as its keys do not reach a menu whose window is hidden.
    choose_tray_exit
    wait_until eval '! kill -0 $PRESSARK_PID 2>/dev/null' || fail "Exit did not end the program ($1)"
    grep -qx "StartX=$2" "$APP/pressark.ini" && grep -qx "StartY=$3" "$APP/pressark.ini" ||
        fail "$1: the settings hold $(grep -E '^Start[XY]=' "$APP/pressark.ini" | tr '\n' ' '), not $2,$3"
}

# --- hidden into the tray by the window menu's Minimize
start_window
x=$FX y=$FY
click_on BANNER  # the window menu needs the window active
wait_until eval 'find_window "Ombrix Pressark" && grep -qx foreground "$SESSION_DIR/found"' ||
    fail "the window is not active"
xdotool key alt+space n
wait_until eval '! find_window "Ombrix Pressark"' || fail "the window did not hide"
exit_from_tray "hidden in the tray" "$x" "$y"

# --- the next start puts the window there; a run minimises it, Exit comes during the run
start_window
[ "$FX,$FY" = "$x,$y" ] || fail "the window started at $FX,$FY, not at $x,$y"
# One click at the start, then a long wait: a click while the tray menu is open would close it.
type_into X_FIELD 100; type_into Y_FIELD 200; type_into DELAY_FIELD 30000
click_on ADD_BUTTON
type_into REPEATS_FIELD 1000
click_on MINIMIZE_ON_START_CHECK
click_on START_BUTTON
# The run minimises the window (to the taskbar, not the tray) before its first click.
wait_until grep -q "^down left 100 200" "$SESSION_DIR/clicks.log" || fail "the run did not play"
exit_from_tray "minimised by a run" "$x" "$y"
grep -qx "MinimizeOnStart=1" "$APP/pressark.ini" || fail "the settings lost Minimize on Start"

# --- Exit while a load shows the box of an invalid line (the window, disabled under the box,
# takes no close from the window manager, as on Windows): the load ends with the program
{
    printf 'Number of repeats;1\r\n'
    for i in $(seq 200); do printf 'broken line %d\r\n' "$i"; done
} >"$SESSION_DIR/bad.csv"
start_window "$(winpath "$SESSION_DIR/bad.csv")"
wait_until find_window "Error" || fail "no box for an invalid line"
exit_from_tray "during the boxes of a load" "$x" "$y"
echo "PASS wine tray exit"
