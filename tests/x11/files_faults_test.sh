# The real program with awkward files: a FIFO named like a click list is refused at once and
# the window goes on answering; a save to a symlink replaces the file it points to (once the
# dialog's question is answered Yes) and keeps the link.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

LISTS=$SESSION_DIR/lists
mkdir -p "$LISTS"
# Window ids of the visible windows titled like the main window: the window and any failure
# report above it.
titled_windows() { xdotool search --onlyvisible --name '^Ombrix Pressark$' 2>/dev/null || true; }
failure_report() { titled_windows | grep -vx "$win" | head -1; }
report_shown() { [ -n "$(failure_report)" ]; }
report_gone() { [ -z "$(failure_report)" ]; }

start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
xdotool windowactivate --sync "$win" 2>/dev/null || true

# Loading a FIFO that nobody writes to: the failure report comes instead of a window that
# waits for ever.
mkfifo "$LISTS/pipe.csv"
click_on LOAD_BUTTON
answer_dialog "Open" "$LISTS/pipe.csv"
wait_until report_shown || fail "no failure report after loading a FIFO"
report=$(failure_report)
xdotool windowactivate --sync "$report" 2>/dev/null || true
xdotool key Return
wait_until report_gone || fail "the failure report stayed open"

# The window still works: an entry added now is in the list it saves.
xdotool windowactivate --sync "$win" 2>/dev/null || true
type_into X_FIELD 100; type_into Y_FIELD 200; type_into DELAY_FIELD 1000
click_on ADD_BUTTON
type_into REPEATS_FIELD 2

# Save through a link: the file it points to gets the list, the link stays a link.
mkdir -p "$LISTS/real"
printf 'Number of repeats;1\r\n' >"$LISTS/real/target.csv"
ln -s real/target.csv "$LISTS/link.csv"
printf 'Number of repeats;2\r\n100;200;Single left click;1000\r\n' >"$SESSION_DIR/expected.csv"
click_on SAVE_BUTTON
answer_dialog "Save As" "$LISTS/link.csv" y  # the file exists: Yes, replace it
wait_until cmp -s "$LISTS/real/target.csv" "$SESSION_DIR/expected.csv" ||
    fail "the link's target holds: $(od -c "$LISTS/real/target.csv" | head -5); link.csv: $(ls -l "$LISTS/link.csv")"
[ -L "$LISTS/link.csv" ] || fail "the link was replaced by a file"
[ "$(readlink "$LISTS/link.csv")" = real/target.csv ] || fail "the link points elsewhere now"
[ "$(ls -A "$LISTS/real")" = target.csv ] || fail "the target's folder holds: $(ls -A "$LISTS/real")"
echo "PASS files_faults"
