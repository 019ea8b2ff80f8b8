# What KDE's Wayland session does not allow, said as on sway: with the hotkeys of a fresh
# start (F7, F8, F9) the window gives one notice, not a failure box per hotkey, keeps the hint
# in its hotkey area and the hotkeys for pressark.ini; advanced capture refuses with its reason.
source "$(dirname "$0")/../lib/session.sh"
start_session kde

warnings() { windows_titled Warning; }
start_pressark
wait_until eval '[ "$(warnings)" -eq 1 ]' || fail "no notice about the hotkeys"
shot hotkeys-notice
close_windows Warning
wait_until eval '[ "$(warnings)" -eq 0 ]' || fail "the notice did not close"
holds_for 1 eval '[ "$(warnings)" -eq 0 ]' || fail "a second box followed the notice"
! grep -q 'XWayland' "$SESSION_DIR/pressark.log" || fail "the window fell back to XWayland: $(cat "$SESSION_DIR/pressark.log")"

window_origin
click_on CAPTURE_BUTTON
wait_until eval '[ "$(warnings)" -eq 1 ]' || fail "capture gave no message"
shot capture-refused
close_windows Warning
wait_until eval '[ "$(warnings)" -eq 0 ]' || fail "the capture message did not close"
# A person's clicks on the target are not recorded: the list stays empty, so Start does nothing.
click_at 300 200
click_on START_BUTTON
holds_for 1 eval '[ "$(presses)" -eq 1 ]' || fail "Start played something after the refused capture"

# The hotkeys stay in the settings for an X11 session.
close_windows "Ombrix Pressark"
wait_until eval '! kill -0 "$PRESSARK_PID" 2>/dev/null' || fail "the window's close did not end the program"
for line in Start=F7 Stop=F8 Capture=F9; do
    grep -q "^$line" "$SESSION_DIR/home/.config/pressark/pressark.ini" "$app/pressark.ini" 2>/dev/null ||
        fail "pressark.ini lost $line"
done
