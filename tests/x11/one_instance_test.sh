# One Pressark per user and display, and one run at a time on a display's pointer. A start
# on another display opens a window there; a start while the first copy is still being made
# (held up by a box) reaches that copy rather than opening a second window; --stop ends a
# --play run; a second --play, or a --play beside the window's run, is refused, and so is
# the window's run beside a --play run.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

start_window_with_long_run 10
app=$PRESSARK_DIR
main_windows() { xdotool search --onlyvisible --name '^Ombrix Pressark$' 2>/dev/null | wc -l; }
# Answered as a person would: Return again while it stays (a key sent as it maps is lost).
answer_boxes() {
    local box
    for _ in $(seq 20); do
        box=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$box" ] || return 0
        xdotool windowactivate --sync "$box" 2>/dev/null || true
        xdotool key Return
        sleep 0.3
    done
    fail "the \"$1\" box stayed"
}

# --- another display of the same user gets a window of its own
first_display=$DISPLAY
start_xvfb -screen 0 800x600x24 || fail "the second display did not start"
second_display=$DISPLAY
export DISPLAY=$first_display
(cd "$app" && DISPLAY=$second_display exec ./pressark >"$SESSION_DIR/second-display.log" 2>&1) &
second=$!
PIDS+=($second)
DISPLAY=$second_display wait_window "Ombrix Pressark" >/dev/null ||
    fail "a start on a second display opened no window there ($(kill -0 $second 2>/dev/null && echo running || echo ended))"
kill "$second"

# --- a copy held up by a box before its window exists (its hotkeys are the first copy's):
# another start reaches it, and a command too early for it is told so
runtime=$SESSION_DIR/runtime2
mkdir -m 700 "$runtime"
mkdir -p "$SESSION_DIR/app2"
cp "$PRESSARK" "$SESSION_DIR/app2/pressark"
starting() { timeout 15 env XDG_RUNTIME_DIR="$runtime" "$SESSION_DIR/app2/pressark" "$@"; }
(cd "$SESSION_DIR/app2" && XDG_RUNTIME_DIR=$runtime exec ./pressark >"$SESSION_DIR/starting.log" 2>&1) &
copy=$!
PIDS+=($copy)
wait_window "Warning" >/dev/null || fail "the copy did not warn that its hotkeys are taken"
code=0
starting --start 2>"$SESSION_DIR/early.err" || code=$?
[ "$code" = 1 ] && grep -q 'still starting' "$SESSION_DIR/early.err" ||
    fail "--start to a copy still starting ended with $code: $(cat "$SESSION_DIR/early.err")"
code=0
starting >"$SESSION_DIR/second-start.log" 2>&1 || code=$?
[ "$code" = 0 ] || fail "a start beside a copy still starting ended with $code: $(cat "$SESSION_DIR/second-start.log")"
# Each box answered: the copy's window comes, and no other.
answer_boxes Warning
wait_until eval '[ "$(main_windows)" -ge 2 ]' || fail "the copy's window did not come"
holds_for 1 eval '[ "$(main_windows)" = 2 ]' || fail "$(main_windows) windows for two copies"
kill "$copy"

# --- runs: --play with a long list
printf 'Number of repeats;100000\r\n1200;50;Single left click;10\r\n' >"$SESSION_DIR/long.csv"
events=$SESSION_DIR/events
start_observer "$events" --no-motion --seconds 120
presses() { grep -c '^press' "$events" || true; }
releases() { grep -c '^release' "$events" || true; }
"$app/pressark" --play "$SESSION_DIR/long.csv" 2>"$SESSION_DIR/play.err" &
play=$!
PIDS+=($play)
wait_until eval '[ "$(presses)" -ge 3 ]' || fail "--play did not play: $(cat "$SESSION_DIR/play.err")"

code=0
timeout 15 "$app/pressark" --play "$SESSION_DIR/long.csv" 2>"$SESSION_DIR/second-play.err" || code=$?
[ "$code" = 1 ] && grep -qx 'pressark: another Pressark run is playing on this display; pressark --stop stops it.' \
    "$SESSION_DIR/second-play.err" || fail "a second --play ended with $code: $(cat "$SESSION_DIR/second-play.err")"

xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key F7
wait_window "Error" >/dev/null || fail "the window's run beside --play was not refused"

"$app/pressark" --stop || fail "--stop was not delivered to the --play run"
wait_until eval '! kill -0 $play 2>/dev/null' || fail "--stop did not end the --play run"
[ "$(presses)" = "$(releases)" ] || fail "--play stopped with a button down: $(presses) presses, $(releases) releases"
# Answered once the run's clicks on the desktop no longer take the focus from it.
answer_boxes Error

# --- a --play beside the window's run
"$app/pressark" --start || fail "--start was not delivered"
before=$(presses)
wait_until eval '[ "$(presses)" -gt "$before" ]' || fail "--start did not play"
code=0
timeout 15 "$app/pressark" --play "$SESSION_DIR/long.csv" 2>"$SESSION_DIR/beside.err" || code=$?
[ "$code" = 1 ] && grep -q 'another Pressark run is playing' "$SESSION_DIR/beside.err" ||
    fail "--play beside the window's run ended with $code: $(cat "$SESSION_DIR/beside.err")"
"$app/pressark" --stop || fail "--stop was not delivered to the window"
echo "PASS one instance"
