# "Exit" from the tray menu while the window is hidden ends the program with the full close
# handling: pressark.ini holds the place the window had before it was hidden; the same when a
# run with "Minimize on Start" has minimised it.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
source "$TESTS_DIR/tray_helpers.sh"
start_pressark_in_tray

# The frame's top-left corner goes to 210,140: that is the place the settings keep.
move_window "$win" 210 140
xdotool windowminimize "$win"
wait_until is_state "$win" Withdrawn IsUnMapped || fail "the window was not hidden"

# Exit, the last row of the icon's menu.
exit_from_tray() {
    # The icon is embedded and mapped (tray_icon), so the first click reaches it.
    xdotool mousemove --window "$icon" 11 11 click 3
    menu=""
    wait_until eval 'menu=$(tray_menu)' || fail "right click on the icon opened no menu"
    # Items: Restore, a separator, Exit; Exit is the last row.
    height=$(xwininfo -id "$menu" | awk '/Height:/{print $2}')
    xdotool mousemove --window "$menu" 30 $((height - 10)) click 1
    wait_until eval '! kill -0 "$PRESSARK_PID" 2>/dev/null' || fail "Exit did not end the program ($1)"
    ini="$PRESSARK_DIR/pressark.ini"
    [ -f "$ini" ] || fail "no settings file was written"
    grep -qx 'StartX=210' "$ini" && grep -qx 'StartY=140' "$ini" ||
        fail "$1: the settings do not hold the place before: $(grep -E '^Start[XY]=' "$ini" | tr '\n' ' ')"
}
exit_from_tray "hidden in the tray"

# The next start puts the window there; a long run minimises it and Exit comes meanwhile.
start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear again"
icon=""
wait_until eval 'icon=$(tray_icon); [ -n "$icon" ]' || fail "no pressark icon after the restart"
start_minimising_run
exit_from_tray "minimised by a run"
grep -qx 'MinimizeOnStart=1' "$ini" || fail "the settings lost Minimize on Start"
echo "PASS tray exit"
