# The system's Save dialog under Wine, driven with xdotool: saving over an existing file asks
# first, for the name with the default extension too; No leaves the file as it was and nothing
# is saved, Yes replaces it.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

start_window
kept=$SESSION_DIR/kept.csv
printf 'Number of repeats;7\r\n1;2;Single right click;3\r\n' >"$kept"
cp "$kept" "$SESSION_DIR/old.csv"
add_entry 100 200 0 1000

# Wine's question box is titled "Error" and names no file (Windows' names it).
asked() { find_window Error && grep -q "already exists" "$SESSION_DIR/found"; }
# Save to file with the name typed without its extension, up to the question.
save_over_old() {
    click_on SAVE_BUTTON
    wait_until find_window "Save As" || fail "no Save As dialog"
    xdotool type --delay 20 "$(winpath "$SESSION_DIR/old")"
    xdotool key Return
    wait_until asked || fail "no question before old.csv is replaced"
}

save_over_old
import -window root /tmp/pressark-wine-save-question.png
xdotool key n
# No: back in the dialog, which Escape closes, and the window goes on
wait_until eval 'find_window "Save As" && ! asked' || fail "No did not go back to the dialog"
xdotool key Escape
wait_until eval '! find_window "Save As" && find_window "Ombrix Pressark"' ||
    fail "the dialog did not close"
cmp -s "$SESSION_DIR/old.csv" "$kept" || fail "No changed old.csv: $(od -c "$SESSION_DIR/old.csv")"

save_over_old
xdotool key y
wait_until eval 'grep -q "^100;200;Single left click;1000" "$SESSION_DIR/old.csv"' ||
    fail "Yes did not replace old.csv: $(od -c "$SESSION_DIR/old.csv")"
echo "PASS: the Save dialog asks before replacing a file"
