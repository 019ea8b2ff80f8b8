# The window and a pressark.exe --play run in one session both register the stop hotkey (F8),
# and Windows gives it to the first of them. Whichever started first, F8 ends the --play run
# and then the window's own run: the copy that holds the key also stops the other's run
# through its control pipe, the other takes the key once it is let go, and neither warns that
# the key is taken.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display
start_target

# Presses on the target at a place: the window's entry is at 130,275, the --play run's at
# 120,225.
downs_at() { grep -c "^down left $1 $2 " "$SESSION_DIR/clicks.log" || true; }
printf 'Number of repeats;100000\r\n130;275;Single left click;300\r\n' >"$SESSION_DIR/window.csv"
printf 'Number of repeats;100000\r\n120;225;Single left click;50\r\n' >"$SESSION_DIR/long.csv"

# The window with its list, opened on its command line; fails if it warns at start-up.
open_window_with_list() {
    (cd "$APP" && exec wine pressark.exe "$(winpath "$SESSION_DIR/window.csv")") \
        >>"$SESSION_DIR/pressark.log" 2>&1 &
    PRESSARK_PID=$!
    PIDS+=($PRESSARK_PID)
    wait_until eval 'find_window "Ombrix Pressark" || find_window Warning' ||
        fail "the main window did not appear"
    find_window Warning && fail "the window warned at start-up: $(cat "$SESSION_DIR/found")"
    true
}
# A --play run of the long list, its errors into the file $1; sets player.
play_long() {
    pressark --play "$(winpath "$SESSION_DIR/long.csv")" 2>"$1" &
    player=$!
    PIDS+=($player)
    local before
    before=$(downs_at 120 225)
    wait_until eval '[ "$(downs_at 120 225)" -ge $((before + 2)) ]' ||
        fail "the --play run did not play: $(cat "$1")"
    ! grep -q 'could not be registered' "$1" ||
        fail "the --play run warned that its stop hotkey is taken: $(cat "$1")"
}
# F8 ends the --play run: exit 3.
f8_ends_play() {
    xdotool key F8
    wait_until eval '! kill -0 $player 2>/dev/null' || fail "F8 did not end the --play run ($1)"
    local code=0
    wait "$player" || code=$?
    [ "$code" = 3 ] || fail "the --play run that F8 ended ended with $code, not 3 ($1)"
}
# F7, then true once the window's run has clicked: false while its list is not loaded yet.
window_run_starts() {
    local before
    before=$(downs_at 130 275)
    xdotool key F7
    for _ in $(seq 20); do
        [ "$(downs_at 130 275)" -gt "$before" ] && return 0
        sleep 0.05
    done
    return 1
}
# No press of the window's run for longer than its delay.
window_quiet() {
    local count
    count=$(downs_at 130 275)
    holds_for 1.5 eval '[ "$(downs_at 130 275)" = $count ]'
}
# F7 starts the window's run; F8 stops it. The window takes the key within a moment of its
# release by the --play run: F8 is pressed again while the run goes on, a few times at most.
f8_ends_window_run() {
    wait_until window_run_starts || fail "F7 did not start the window's run ($1)"
    for _ in 1 2 3; do
        xdotool key F8
        window_quiet && return 0
    done
    fail "F8 did not stop the window's run ($1)"
}

# --- the window first: it holds F8, and its F8 stops the --play run too
open_window_with_list
play_long "$SESSION_DIR/after-window.err"
f8_ends_play "the window started first"
f8_ends_window_run "the window started first"

# --- the --play run first: it holds F8; the window takes it once the run has ended
choose_tray_exit
wait_until eval '! kill -0 $PRESSARK_PID 2>/dev/null' || fail "Exit in the tray menu did not end the window"
play_long "$SESSION_DIR/before-window.err"
open_window_with_list
f8_ends_play "the --play run started first"
f8_ends_window_run "the --play run started first"
echo "PASS wine two copies, one stop hotkey"
