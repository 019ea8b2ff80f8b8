# The window comes to the front on GNOME (mutter): a second start with the activation token
# that its launcher gave it (here the target's, for a click on it, as a launcher's click gives
# one) brings the first window above the full-screen target; a stop after "Minimize on Start"
# brings back what the run minimised. Seen on screenshots: the window is on the screen when
# anything but the target's green shows.
source "$(dirname "$0")/../lib/session.sh"
start_session gnome

ui() { /usr/bin/python3 "$SESSION_LIB/qtui.py" "$@" 2>>"$SESSION_DIR/qtui.log" || fail "qtui $* failed: $(tail -1 "$SESSION_DIR/qtui.log")"; }
seen() { /usr/bin/python3 "$SESSION_LIB/mutter_shot.py" --origin "$ww" "$wh" >/dev/null 2>>"$SESSION_DIR/shot.log"; }

printf 'Number of repeats;1000\r\n1200;700;Single left click;500\r\n' >"$SESSION_DIR/list.csv"
printf '[Hotkeys]\r\nStart=\r\nStop=\r\nCapture=\r\n[General]\r\nMinimizeOnStart=1\r\n' >"$app/pressark.ini"
start_pressark "$SESSION_DIR/list.csv"
read -r ww wh <<<"$(ui size)"
wait_until seen || fail "the window is not on the screen"

# --- a second start: a click on the target raises it over the window, and gives the token
hand move 1200 700
hand click 1
wait_until grep -q '^token ' "$SESSION_DIR/target.log" || fail "the target got no activation token"
wait_until eval '! seen' || fail "the target did not come over the window"
token=$(sed -n 's/^token //p' "$SESSION_DIR/target.log" | tail -1)
XDG_ACTIVATION_TOKEN=$token "$app/pressark" || fail "the second start ended with $?"
wait_until seen || fail "a second start left the window behind the target"
shot after-second-start

# --- a stop brings back what the run's "Minimize on Start" minimised
answer_dialog share-on
"$app/pressark" --start || fail "--start was not delivered"
dialog_answered
wait_until eval '[ "$(presses)" -ge 2 ]' || fail "the run did not click"
wait_until eval '! seen' || fail "the run did not minimise the window"
"$app/pressark" --stop || fail "--stop was not delivered"
wait_until seen || fail "the stop left the window minimised"
shot after-stop
echo PASS
