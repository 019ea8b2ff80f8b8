# The hotkey presses reach the program while another window has the focus: F7 starts a run
# (its real pointer events observed), also with NumLock on; F8 stops it within a slice; F9
# toggles the capture on and off (seen as the window hiding and coming back, with "Minimize
# on Start" ticked).
source "$(dirname "$0")/../lib/session.sh"
start_session x11

start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
xdotool windowactivate --sync "$win" 2>/dev/null || true

# One entry at 1200,50 (empty desktop), 1000 ms after it, 5 repeats: a run of about 5 s.
type_into X_FIELD 1200
type_into Y_FIELD 50
type_into REPEATS_FIELD 5
click_on ADD_BUTTON

start_key_probe
presses() { grep -c '^press 1 1200 50 ' "$1" || true; }
wait_presses() {  # file count: waits up to 10 s for at least count presses
    for _ in $(seq 200); do
        [ "$(presses "$1")" -ge "$2" ] && return 0
        sleep 0.05
    done
    return 1
}

# F7 starts a run; F8 right after its first click ends it before the second.
focus_probe
start_observer "$SESSION_DIR/run1.txt" --no-motion
xdotool key F7
wait_presses "$SESSION_DIR/run1.txt" 1 || fail "F7 did not start a run"
xdotool key F8
# A second click would come 1 s after the first; none may come in twice that.
holds_for 2 eval '[ "$(presses "$SESSION_DIR/run1.txt")" -le 1 ]' ||
    fail "F8 did not stop the run: a second click came"
stop_observer
[ "$(presses "$SESSION_DIR/run1.txt")" -eq 1 ] ||
    fail "F8 did not stop the run: $(presses "$SESSION_DIR/run1.txt") clicks"

# With NumLock on, F7 starts a run all the same.
focus_probe
xdotool key Num_Lock
start_observer "$SESSION_DIR/run2.txt" --no-motion
xdotool key F7
wait_presses "$SESSION_DIR/run2.txt" 1 || fail "F7 with NumLock on did not start a run"
xdotool key F8
stop_observer
xdotool key Num_Lock

# F9 twice: capture on (the window hides, "Minimize on Start" being ticked), then off (it
# comes back).
win=$(wait_window "Ombrix Pressark") || fail "the window did not come back after the run"
xdotool windowactivate --sync "$win" 2>/dev/null || true
# On the tick box at the check box's left end, wherever its text ends.
click_at "$win" $((MINIMIZE_ON_START_CHECK_LEFT + 8)) $((MINIMIZE_ON_START_CHECK_TOP + 8))
focus_probe
xdotool key F9
for _ in $(seq 200); do
    xdotool search --onlyvisible --name '^Ombrix Pressark$' >/dev/null 2>&1 || break
    sleep 0.05
done
xdotool search --onlyvisible --name '^Ombrix Pressark$' >/dev/null 2>&1 &&
    fail "F9 did not start the capture (the window stayed)"
xdotool key F9
wait_window "Ombrix Pressark" >/dev/null || fail "F9 again did not stop the capture"
echo "PASS hotkey routing"
