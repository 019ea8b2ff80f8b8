# The window and a --play run on one display both bind the stop hotkey (F8), and the X server
# grants the grab to the first of them. Whichever started first, F8 ends the --play run and
# then the window's own run: the copy that holds the key also stops the other's run through
# its control socket, the other takes the key once it is let go, and neither warns that the
# key is taken.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

start_key_probe
events=$SESSION_DIR/events
start_observer "$events" --no-motion --seconds 240
# Presses at a place: the window's entry is at 1200,50, the --play run's at 1100,60.
presses_at() { grep -c "^press 1 $1 $2 " "$events" || true; }
more_presses_at() {  # x y count: waits until count more presses than now come there
    local before
    before=$(presses_at "$1" "$2")
    wait_until eval "[ \"\$(presses_at $1 $2)\" -ge $((before + $3)) ]"
}
# The lists, the window's opened on its command line: the --play run's clicks on the desktop
# take the focus from any window, so nothing is typed while it plays.
printf 'Number of repeats;100000\r\n1200;50;Single left click;300\r\n' >"$SESSION_DIR/window.csv"
printf 'Number of repeats;100000\r\n1100;60;Single left click;50\r\n' >"$SESSION_DIR/long.csv"
# The --play runs' copy, apart from the window's (which each start of it copies anew); with no
# settings file, its stop hotkey is F8 too.
mkdir "$SESSION_DIR/player"
cp "$PRESSARK" "$SESSION_DIR/player/pressark"

# The window with its list; fails if it warns at start-up.
open_window_with_list() {
    start_pressark "$SESSION_DIR/window.csv"
    wait_until eval 'xdotool search --onlyvisible --name "^(Ombrix Pressark|Warning)\$" >/dev/null 2>&1' ||
        fail "the main window did not appear"
    xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1 &&
        fail "the window warned at start-up (its F8 is taken by the --play run)"
    true
}
# A --play run of the long list, its errors into the file $1; sets player.
play_long() {
    "$SESSION_DIR/player/pressark" --play "$SESSION_DIR/long.csv" 2>"$1" &
    player=$!
    PIDS+=($player)
    more_presses_at 1100 60 2 || fail "the --play run did not play: $(cat "$1")"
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
    before=$(presses_at 1200 50)
    xdotool key F7
    for _ in $(seq 10); do
        [ "$(presses_at 1200 50)" -gt "$before" ] && return 0
        sleep 0.05
    done
    return 1
}
# F7 starts the window's run, another window having the focus; F8 after its first click ends
# it before the second.
f8_ends_window_run() {
    focus_probe
    wait_until window_run_starts || fail "F7 did not start the window's run ($1)"
    xdotool key F8
    local count
    count=$(presses_at 1200 50)
    holds_for 1.5 eval '[ "$(presses_at 1200 50)" = $count ]' ||
        fail "F8 did not stop the window's run ($1)"
}

# --- the window first: it holds F8, and its F8 stops the --play run too
open_window_with_list
play_long "$SESSION_DIR/after-window.err"
f8_ends_play "the window started first"
f8_ends_window_run "the window started first"

# --- the --play run first: it holds F8; the window takes it once the run has ended
kill "$PRESSARK_PID"
wait "$PRESSARK_PID" 2>/dev/null || true
play_long "$SESSION_DIR/before-window.err"
open_window_with_list
f8_ends_play "the --play run started first"
focus_probe
wait_until eval '! reaches F8' || fail "the window did not take F8 once the --play run ended"
f8_ends_window_run "the --play run started first"
echo "PASS two copies, one stop hotkey"
