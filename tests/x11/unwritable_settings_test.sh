# Settings that cannot be written never keep the window open: the close shows the reason once
# and the program ends.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
PRESSARK_DIR=$SESSION_DIR/app
mkdir -p "$PRESSARK_DIR/pressark.ini"  # a folder where the settings file should be
start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"

wmctrl -i -c "$win"  # the window manager's close, as the title bar's button
# The report is a box titled with the program's name, beside the window being closed.
other_box() {
    xdotool search --onlyvisible --name '^Ombrix Pressark$' 2>/dev/null | grep -vx "$win" | head -1
}
wait_until other_box >/dev/null || fail "no box reported the settings that could not be written"
box=$(other_box)
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
wait_until eval '! kill -0 "$PRESSARK_PID" 2>/dev/null' ||
    fail "the program did not end after the report ($(other_box >/dev/null && echo "a box is still up"))"
echo "PASS unwritable settings"
