# --play on headless GNOME through the real RemoteDesktop portal, the dialog answered through
# AT-SPI: Cancel and Share with "Allow remote interaction" left off each say what happened and
# what to do, exit 1 and click nothing; Share with the switch on clicks the target at the
# entries' exact pixels, both buttons, double clicks twice, the monitor's corners included.
# --stop or SIGTERM while the dialog is unanswered takes it down and ends the run with its own
# code; a list with entries at the pointer is refused before the dialog. The window says in
# its own words that mutter ended under it.
source "$(dirname "$0")/../lib/session.sh"
start_session gnome

corners_list >"$SESSION_DIR/list.csv"
play() {
    code=0
    "$app/pressark" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.log" || code=$?
}

answer_dialog cancel
play
dialog_answered
[ "$code" -eq 1 ] || fail "--play after Cancel ended with $code"
grep -q 'request was cancelled' "$SESSION_DIR/play.log" || fail "no message after Cancel"
# Share, the switch left off.
answer_dialog share
play
dialog_answered
[ "$code" -eq 1 ] || fail "--play after Share without the pointer ended with $code"
grep -q '"Allow remote interaction" was left off' "$SESSION_DIR/play.log" ||
    fail "no message after Share without the pointer"
holds_for 0.5 eval '[ "$(presses)" -eq 0 ]' || fail "a refused run clicked: $(buttons)"

# --- a stop or a signal while the dialog waits for its answer: the run withdraws it (the
# desktop takes it down) and ends at once with the stop's or the signal's code, clicking
# nothing
dialog() { /usr/bin/python3 "$SESSION_LIB/dialog.py" "$@" >>"$SESSION_DIR/dialog.log" 2>&1; }
stop_during_dialog() {
    local how=$1 expected=$2 pid
    "$app/pressark" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.log" &
    pid=$!
    dialog wait || fail "$how: no dialog: $(cat "$SESSION_DIR/dialog.log")"
    shot "dialog-before-$how"
    ends_by "$how" "$pid" "$expected" "$app/pressark" --stop
    WAIT_SECONDS=5 wait_until eval '! dialog present' || fail "$how: the dialog stayed on the screen"
    holds_for 0.5 eval '[ "$(presses)" -eq 0 ]' || fail "$how: clicked: $(buttons)"
}
stop_during_dialog --stop 3
stop_during_dialog TERM 143

# --- entries at the pointer: the portal cannot read where it is, so the run says so and ends
# before the desktop asks for anything
printf '10;10;Single left click;0\r\npointer;pointer;Single left click;0\r\n' >"$SESSION_DIR/pointer.csv"
code=0
timeout -k 1 10 "$app/pressark" --play "$SESSION_DIR/pointer.csv" 2>"$SESSION_DIR/play.log" || code=$?
[ "$code" -eq 1 ] || fail "--play of entries at the pointer ended with $code: $(cat "$SESSION_DIR/play.log")"
grep -q 'cannot read where it is' "$SESSION_DIR/play.log" || fail "no message for the pointer: $(cat "$SESSION_DIR/play.log")"
! dialog present || fail "the desktop was asked for the pointer"

answer_dialog share-on
play_corners
dialog_answered

# --- mutter dying under the window: the program says so in its own words and exits 1
printf '[Hotkeys]\r\nStart=\r\nStop=\r\nCapture=\r\n' >"$app/pressark.ini"
start_pressark
/usr/bin/python3 "$SESSION_LIB/qtui.py" size >/dev/null 2>>"$SESSION_DIR/qtui.log" || fail "the window did not come up"
kill -KILL "$COMPOSITOR_PID"  # as when it crashes
WAIT_SECONDS=5 wait_until eval '! kill -0 "$PRESSARK_PID" 2>/dev/null' || fail "the window went on without its compositor"
code=0
wait "$PRESSARK_PID" || code=$?
[ "$code" -eq 1 ] || fail "the window ended with $code when mutter ended: $(cat "$SESSION_DIR/pressark.log")"
grep -q '^pressark: lost the connection to the Wayland compositor "wayland-pressark": the compositor ended' \
    "$SESSION_DIR/pressark.log" || fail "the window did not say it lost mutter: $(cat "$SESSION_DIR/pressark.log")"
! grep -q 'Wayland connection' "$SESSION_DIR/pressark.log" || fail "the window let Qt say it: $(cat "$SESSION_DIR/pressark.log")"
echo PASS
