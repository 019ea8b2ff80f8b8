# Save to file on GNOME goes through the desktop's own file chooser (the portal's, worked
# through AT-SPI): saving over an existing file, GNOME's dialog asks, and Cancel there leaves
# the file as it was and saves nothing; Replace replaces it, with no second question. A name
# typed without the extension whose .csv exists is asked about once, by the program.
source "$(dirname "$0")/../lib/session.sh"
start_session gnome

ui() { /usr/bin/python3 "$SESSION_LIB/qtui.py" "$@" 2>>"$SESSION_DIR/qtui.log" || fail "qtui $* failed: $(tail -1 "$SESSION_DIR/qtui.log")"; }
chooser() {
    /usr/bin/python3 "$SESSION_LIB/file_chooser.py" "$@" >>"$SESSION_DIR/chooser.log" 2>&1 ||
        fail "GNOME's file chooser ($*): $(tail -3 "$SESSION_DIR/chooser.log")"
}
old=$SESSION_DIR/old.csv
kept=$SESSION_DIR/kept.csv
printf 'Number of repeats;7\r\n1;2;Single right click;3\r\n' >"$kept"
cp "$kept" "$old"
unchanged() { cmp -s "$old" "$kept" || fail "$1 changed old.csv: $(od -c "$old" | head -3)"; }
printf '[Hotkeys]\r\nStart=\r\nStop=\r\nCapture=\r\n' >"$app/pressark.ini"
start_pressark
ui set "X coordinate" 20 set "Y coordinate" 30 set "Delay after click in milliseconds" 0 press Add rows 1

# Cancel in GNOME's question, then in the chooser: nothing saved, the window goes on.
ui press "Save to file"
chooser save "$old"
chooser replace-asked
shot save-question
chooser keep
chooser cancel
chooser gone
unchanged "Cancel"
ui press Add rows 2

# The name without its extension: GNOME has nothing to ask about "old", the program asks
# about old.csv; No saves nothing.
ui press "Save to file"
chooser save "$SESSION_DIR/old"
chooser gone
ui text | grep -q '"old.csv" already exists' || fail "no question about old.csv: $(ui text)"
shot own-question
ui answer No
unchanged "No"

# Replace: the file is written, and no question of the program's follows GNOME's.
ui press "Save to file"
chooser save "$old"
chooser replace
chooser gone
wait_until grep -q "^20;30;Single left click;0" "$old" || fail "Replace did not write old.csv: $(od -c "$old" | head -3)"
! /usr/bin/python3 "$SESSION_LIB/qtui.py" text >/dev/null 2>&1 || fail "a second question: $(ui text)"
echo "PASS: Save to file through GNOME's file chooser"
