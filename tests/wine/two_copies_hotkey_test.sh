# The window and a pressark.exe --play run in one session both register the stop hotkey (F8),
# and Windows gives it to the first of them. Whichever started first, F8 ends the --play run
# and then the window's own run: the copy that holds the key also stops the other's run
# through its control pipe, the other takes the key once it is let go, and neither warns that
# the key is taken.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
source "$SESSION_LIB/two_copies.sh"
start_wine_display
start_target

presses_at() { grep -c "^down left $1 $2 " "$SESSION_DIR/clicks.log" || true; }
WINDOW_AT=(130 275)
PLAY_AT=(120 225)
printf 'Number of repeats;100000\r\n130;275;Single left click;300\r\n' >"$SESSION_DIR/window.csv"
printf 'Number of repeats;100000\r\n120;225;Single left click;50\r\n' >"$SESSION_DIR/long.csv"
start_play() {
    pressark --play "$(winpath "$SESSION_DIR/long.csv")" 2>"$1" &
    player=$!
}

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
