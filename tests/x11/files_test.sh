# The real program: two entries saved through the real file dialog, loaded back and saved
# again; a close from the window manager writes pressark.ini; the next start uses its position.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

LISTS=$SESSION_DIR/lists
mkdir -p "$LISTS"
position() { xdotool getwindowgeometry "$1" | awk '/Position:/{print $2}'; }

start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
xdotool windowactivate --sync "$win" 2>/dev/null || true

# Two entries: the first with the first click type, the second one step down the list.
type_into X_FIELD 100; type_into Y_FIELD 200; type_into DELAY_FIELD 1000
click_on ADD_BUTTON
type_into X_FIELD 50; type_into Y_FIELD 60; type_into DELAY_FIELD 250
xdotool key Tab Down  # the click type: Single right click
click_on ADD_BUTTON
type_into REPEATS_FIELD 3

printf 'Number of repeats;3\r\n100;200;Single left click;1000\r\n50;60;Single right click;250\r\n' \
    >"$SESSION_DIR/expected.csv"
click_on SAVE_BUTTON
answer_dialog "Save As" "$LISTS/first"
wait_file "$LISTS/first.csv"
cmp -s "$LISTS/first.csv" "$SESSION_DIR/expected.csv" || fail "first.csv holds: $(od -c "$LISTS/first.csv")"

# Empty the list and change the repeats, then load the file back and save it again.
click_on CLEAR_BUTTON
type_into REPEATS_FIELD 9
click_on LOAD_BUTTON
answer_dialog "Open" "$LISTS/first.csv"
click_on SAVE_BUTTON
answer_dialog "Save As" "$LISTS/second.csv"
wait_file "$LISTS/second.csv"
cmp -s "$LISTS/second.csv" "$SESSION_DIR/expected.csv" || fail "second.csv holds: $(od -c "$LISTS/second.csv")"

# Put the window somewhere that is not the centre, then close it as a window manager does.
move_window "$win" 40 30
placed=$(position "$win")
wmctrl -i -c "$win"
for _ in $(seq 100); do kill -0 "$PRESSARK_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$PRESSARK_PID" 2>/dev/null && fail "the program did not end after the close request"

ini=$PRESSARK_DIR/pressark.ini
[ -f "$ini" ] || fail "no pressark.ini beside the program"
pattern=$'^\\[Hotkeys\\]\nStart=F7\nStop=F8\nCapture=F9\n\n\\[General\\]\nMinimizeOnStart=0\nStartX=[0-9]+\nStartY=[0-9]+$'
[[ "$(cat "$ini")" =~ $pattern ]] || fail "pressark.ini holds: $(cat "$ini")"
stored=$(sed -n 's/^StartX=//p;s/^StartY=//p' "$ini" | paste -sd,)
[ "$stored" != "-1,-1" ] || fail "no position stored"

# The next start puts the window where it was.
start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not come back"
wait_until eval '[ "$(position "$win")" = "$placed" ]' ||
    fail "the window came back at $(position "$win"), not $placed (stored $stored)"
echo "PASS files (stored $stored, window at $placed)"
