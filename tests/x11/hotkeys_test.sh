# The global hotkeys on a real X server, while another window has the focus: F7, F8 and F9
# are grabbed whatever locks are on, a second copy is told they are taken, and "Set" moves
# and withdraws grabs. A grabbed key never reaches the focused window; that is what is read.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear (a warning at start-up?)"

# A window that prints the keys it receives (it gets the focus with focus_probe).
start_key_probe

focus_probe
for key in F7 F8 F9; do
    reaches $key && fail "$key reached the focused window: not grabbed"
done
reaches F10 || fail "an ungrabbed key did not reach the focused window"

# With NumLock, CapsLock and both on, the keys stay grabbed.
xdotool key Num_Lock
send F10 | grep -q 'state 0x10' || fail "NumLock did not come on (state of F10: $(send F10 | grep state))"
for key in F7 F8 F9; do reaches $key && fail "$key with NumLock on reached the focused window"; done
xdotool key Caps_Lock
send F10 | grep -q 'state 0x12' || fail "CapsLock did not come on"
for key in F7 F8 F9; do reaches $key && fail "$key with NumLock and CapsLock reached the focused window"; done
xdotool key Num_Lock
for key in F7 F8 F9; do reaches $key && fail "$key with CapsLock on reached the focused window"; done
xdotool key Caps_Lock
# Other modifiers are other combinations.
reaches ctrl+F7 || fail "Ctrl+F7 did not reach the focused window"

# A copy of another session on the same display (its own runtime folder, so it does not hand
# over to this one) finds all three taken and says so.
first_pid=$PRESSARK_PID
mkdir -m 700 "$SESSION_DIR/other-runtime"
XDG_RUNTIME_DIR=$SESSION_DIR/other-runtime PRESSARK_DIR=$SESSION_DIR/second start_pressark
second_pid=$PRESSARK_PID
wait_window "Warning" >/dev/null || fail "the second copy did not warn that its hotkeys are taken"
kill "$second_pid"
wait "$second_pid" 2>/dev/null || true
focus_probe
reaches F7 && fail "F7 reached the focused window after the second copy ended"

# "Set" with Ctrl+F7 typed into the start control and the capture control emptied: F7 and F9
# are let go, Ctrl+F7 is taken.
xdotool windowactivate --sync "$win" 2>/dev/null || true
click_on START_HOTKEY_FIELD
xdotool key ctrl+F7
click_on CAPTURE_HOTKEY_FIELD
xdotool key BackSpace
click_on APPLY_HOTKEYS_BUTTON
focus_probe
# Set has taken effect once Ctrl+F7 is grabbed.
wait_until eval '! reaches ctrl+F7' || fail "Ctrl+F7 reached the focused window after Set"
reaches F7 || fail "F7 is still grabbed after the start hotkey changed"
reaches F9 || fail "F9 is still grabbed after the capture control was emptied"
reaches F8 && fail "F8 was let go though the stop hotkey did not change"
kill -0 "$first_pid" || fail "the program ended"
echo "PASS hotkeys"
