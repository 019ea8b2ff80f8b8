# The window as a screen reader finds it on GNOME, under GTK's dark Adwaita (which Qt's GTK
# platform theme hands it): the window a frame with its title, the banner an image with the
# program's name, the progress a status bar named "Progress" that announces each repeat of a
# run. A screenshot shows the window dark.
source "$(dirname "$0")/../lib/session.sh"
start_session gnome

reader() { /usr/bin/python3 "$TESTS_DIR/screen_reader.py" "$@"; }
printf 'Number of repeats;3\r\n1200;700;Single left click;400\r\n' >"$SESSION_DIR/list.csv"
printf '[Hotkeys]\r\nStart=\r\nStop=\r\nCapture=\r\n' >"$app/pressark.ini"
GTK_THEME=Adwaita:dark start_pressark "$SESSION_DIR/list.csv"

reader tree >"$SESSION_DIR/tree.log" 2>&1 || fail "$(tail -1 "$SESSION_DIR/tree.log")"
grep -q "status bar 'Progress': '0/0'" "$SESSION_DIR/tree.log" || fail "the progress tells: $(cat "$SESSION_DIR/tree.log")"
shot dark

reader heard 3 >"$SESSION_DIR/heard.log" 2>&1 &
HEARD_PID=$!
wait_until grep -q listening "$SESSION_DIR/heard.log" || fail "the listener did not start"
answer_dialog share-on
"$app/pressark" --start || fail "--start was not delivered"
dialog_answered
wait "$HEARD_PID" || fail "$(tail -1 "$SESSION_DIR/heard.log")"
grep -qx "1/3" "$SESSION_DIR/heard.log" || fail "the repeats were not announced: $(cat "$SESSION_DIR/heard.log")"
echo PASS
