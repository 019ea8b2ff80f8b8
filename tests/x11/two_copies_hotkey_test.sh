# The window and a --play run on one display both bind the stop hotkey (F8), and the X server
# grants the grab to the first of them. Whichever started first, F8 ends the --play run and
# then the window's own run: the copy that holds the key also stops the other's run through
# its control socket, the other takes the key once it is let go, and neither warns that the
# key is taken.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
source "$SESSION_LIB/two_copies.sh"

start_key_probe
events=$SESSION_DIR/events
start_observer "$events" --no-motion --seconds 240
presses_at() { grep -c "^press 1 $1 $2 " "$events" || true; }
WINDOW_AT=(1200 50)
PLAY_AT=(1100 60)
# The lists, the window's opened on its command line: the --play run's clicks on the desktop
# take the focus from any window, so nothing is typed while it plays.
printf 'Number of repeats;100000\r\n1200;50;Single left click;300\r\n' >"$SESSION_DIR/window.csv"
printf 'Number of repeats;100000\r\n1100;60;Single left click;50\r\n' >"$SESSION_DIR/long.csv"
# The --play runs' copy, apart from the window's (which each start of it copies anew); with no
# settings file, its stop hotkey is F8 too.
mkdir "$SESSION_DIR/player"
cp "$PRESSARK" "$SESSION_DIR/player/pressark"
start_play() {
    "$SESSION_DIR/player/pressark" --play "$SESSION_DIR/long.csv" 2>"$1" &
    player=$!
}

# The window with its list; fails if it warns at start-up.
open_window_with_list() {
    start_pressark "$SESSION_DIR/window.csv"
    wait_until eval 'xdotool search --onlyvisible --name "^(Ombrix Pressark|Warning)\$" >/dev/null 2>&1' ||
        fail "the main window did not appear"
    xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1 &&
        fail "the window warned at start-up (its F8 is taken by the --play run)"
    true
}

# --- the window first: it holds F8, and its F8 stops the --play run too
open_window_with_list
play_long "$SESSION_DIR/after-window.err"
f8_ends_play "the window started first"
focus_probe  # the window's hotkeys while another window has the focus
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
