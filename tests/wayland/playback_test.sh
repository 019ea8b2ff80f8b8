# The real program as a native Wayland client on sway: --play and the window both click the
# target at the entries' exact pixels, with the right buttons, in order, double clicks twice;
# a middle click arrives; a list at the pointer is refused; pressark --stop ends a window's run.
# Seen by the target window, which logs what it gets.
source "$(dirname "$0")/../lib/session.sh"
start_session wayland

play_corners
clear_target

# --- a middle click arrives; a list with an entry at the pointer is refused, saying why
printf '50;60;Single middle click;0\r\n' >"$SESSION_DIR/middle.csv"
printf '50;60;Single left click;0\r\npointer;pointer;Single left click;0\r\n' \
    >"$SESSION_DIR/pointer.csv"
chmod 644 "$SESSION_DIR/middle.csv" "$SESSION_DIR/pointer.csv"
as_user "$app/pressark" --play "$SESSION_DIR/middle.csv" 2>/dev/null || fail "--play ended with $?"
wait_until eval '[ "$(releases)" -ge 1 ]' || fail "the middle click did not arrive"
expect_buttons "a middle click" "press 2 50 60
release 2 50 60"
code=0
as_user "$app/pressark" --play "$SESSION_DIR/pointer.csv" 2>"$SESSION_DIR/pointer.log" || code=$?
[ "$code" = 1 ] && grep -q 'cannot read where it is' "$SESSION_DIR/pointer.log" ||
    fail "a list at the pointer ended with $code: $(cat "$SESSION_DIR/pointer.log")"
sleep 0.3
[ "$(releases)" -eq 1 ] || fail "the refused list clicked: $(buttons)"
clear_target

window_run
! grep -q 'Invalid socket' "$SESSION_DIR/pressark.log" || fail "the window's event loop watched a closed socket"
