# The window comes to the front on KWin: a stop after "Minimize on Start" brings it back from
# minimised, active; a second start with the activation token that its launcher gave it (here
# the target's, for a click on it, as a launcher's click gives one) activates the first
# window, also where its user had minimised it; one without a token says that KWin may keep
# the window where it is (it does).
source "$(dirname "$0")/../lib/session.sh"
start_session kde

# "MINIMIZED ACTIVE" of the main window, as KWin has it.
state() {
    kwin_script 'for (const w of workspace.clientList()) if (w.caption == "Ombrix Pressark") print(w.minimized + " " + w.active);'
}
is() { [ "$(state)" = "$1" ]; }
# A click on the target, which makes it the active window and gives the token a launcher
# there would hand the program it starts: sets token.
click_for_token() {
    clear_target
    click_at 1200 700
    wait_until grep -q '^token ' "$SESSION_DIR/target.log" || fail "the target got no activation token"
    token=$(sed -n 's/^token //p' "$SESSION_DIR/target.log" | tail -1)
}
second_start() {
    as_user env XDG_ACTIVATION_TOKEN="$token" "$app/pressark" || fail "the second start ended with $?"
}

printf 'Number of repeats;1000\r\n1200;700;Single left click;500\r\n' >"$SESSION_DIR/list.csv"
printf '[Hotkeys]\r\nStart=\r\nStop=\r\nCapture=\r\n[General]\r\nMinimizeOnStart=1\r\n' >"$app/pressark.ini"
chmod 644 "$SESSION_DIR/list.csv"
chown nobody:nogroup "$app/pressark.ini"
start_pressark "$SESSION_DIR/list.csv"
wait_until is "false true" || fail "the window did not come up active: $(state)"

# --- a stop brings back what the run's "Minimize on Start" minimised
as_user "$app/pressark" --start || fail "--start was not delivered"
wait_until is "true false" || fail "the run did not minimise the window: $(state)"
wait_until eval '[ "$(presses)" -ge 1 ]' || fail "the run did not click"
as_user "$app/pressark" --stop || fail "--stop was not delivered"
wait_until is "false true" || fail "the stop left the window $(state) (minimised, active)"
shot after-stop

# --- a second start activates the first window, behind the target or minimised; without a
# token KWin keeps it where it is, which the second start says
click_for_token
wait_until is "false false" || fail "the click on the target left the window $(state)"
as_user "$app/pressark" 2>"$SESSION_DIR/second.log" || fail "the second start without a token ended with $?"
grep -q '^pressark: warning: .*no activation token (XDG_ACTIVATION_TOKEN)' "$SESSION_DIR/second.log" ||
    fail "a second start without a token did not say so: $(cat "$SESSION_DIR/second.log")"
holds_for 1 is "false false" || fail "KWin activated the window without a token: $(state)"
second_start
wait_until is "false true" || fail "a second start left the window $(state) (minimised, active)"
kwin_script 'for (const w of workspace.clientList()) if (w.caption == "Ombrix Pressark") w.minimized = true;' >/dev/null
click_for_token
wait_until is "true false" || fail "the window was not minimised: $(state)"
second_start
wait_until is "false true" || fail "a second start left the minimised window $(state)"
shot after-second-start
echo PASS
