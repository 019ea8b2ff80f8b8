# What Wayland does not allow, said plainly: with the hotkeys of a fresh start (F7, F8, F9)
# the window gives one notice, not a failure box per hotkey, and keeps them for pressark.ini;
# advanced capture refuses with its reason and does not look as if it were recording.
source "$(dirname "$0")/../lib/session.sh"
start_session wayland

warnings() { windows_titled Warning; }
start_pressark
wait_until eval '[ "$(warnings)" -eq 1 ]' || fail "no notice about the hotkeys"
shot hotkeys-notice
close_windows Warning
wait_until eval '[ "$(warnings)" -eq 0 ]' || fail "the notice did not close"
holds_for 1 eval '[ "$(warnings)" -eq 0 ]' || fail "a second box followed the notice"

click_on CAPTURE_BUTTON
wait_until eval '[ "$(warnings)" -eq 1 ]' || fail "capture gave no message"
shot capture-refused
close_windows Warning
wait_until eval '[ "$(warnings)" -eq 0 ]' || fail "the capture message did not close"
shot capture-after
# A person's clicks on the target are not recorded: the list stays empty, so Start does nothing.
click_at 300 200
click_on START_BUTTON
holds_for 1 eval '[ "$(presses)" -eq 1 ]' || fail "Start played something after the refused capture"

# The hotkeys stay in the settings for an X11 session.
close_windows "Ombrix Pressark"
wait_until eval '! kill -0 "$PRESSARK_PID" 2>/dev/null' || fail "the window's close did not end the program"
for line in Start=F7 Stop=F8 Capture=F9; do
    grep -q "^$line" "$app/pressark.ini" || fail "pressark.ini lost $line: $(cat "$app/pressark.ini" 2>&1)"
done

# The notice came once for good: the next start shows the window and no box, and the hint in
# the hotkey area still says how to bind keys.
grep -q '^HotkeysUnavailable=1' "$app/pressark.ini" || fail "the notice was not remembered: $(cat "$app/pressark.ini")"
start_pressark
window_origin
holds_for 1.5 eval '[ "$(warnings)" -eq 0 ]' || fail "the notice came again at the next start"
shot second-start
