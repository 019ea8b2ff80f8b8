# The running window's pipe under Wine: a command written in two pieces is answered once and
# runs once; a command whose client gave up before the window read it (the window's process
# stopped) ends its client within the bound with a message and never runs later, nor does one
# sent while the pipe is still held; the window serves commands again afterwards.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

start_target

# The window with a file of one entry on the target, 50 repeats, 300 ms apart.
printf 'Number of repeats;50\r\n130;275;Single left click;300\r\n' >"$SESSION_DIR/window.csv"
start_window "$(winpath "$SESSION_DIR/window.csv")"
wait_until eval 'find_window "Ombrix Pressark" && grep -qx 50 "$SESSION_DIR/found"' ||
    fail "the window did not load the file"
# The window's own process, as Wine runs it.
window=$(pgrep -f 'pressark\.exe .*window\.csv' | head -1)
[ -n "$window" ] || fail "the window's process was not found"
xdotool mousemove 700 700

# Stops the run and waits until no press comes for longer than the entries' delay.
stop_run() {
    pressark --stop || fail "--stop was not delivered ($?)"
    local seen=-1
    while [ "$(downs)" != "$seen" ]; do
        seen=$(downs)
        sleep 0.6
    done
}

# --- a command written in two pieces: answered once, run once
before=$(downs)
answer=$(timeout 15 wine "$BUILD_WINDOWS/pipe_client.exe" start) || fail "the client could not talk to the window"
[ "$answer" = ok ] || fail "a start in two pieces was answered: $(printf '%s' "$answer" | od -c | head -3)"
wait_until eval '[ "$(downs)" -gt $before ]' || fail "a start written in two pieces did not run"
stop_run
[ "$(downs)" = "$(ups)" ] || fail "a button was left down after --stop"

# --- the window stopped: a --start gives up and says so, a --stop after it finds the pipe
# held and says so, each within the bound; neither runs once the window goes on
kill -STOP "$window"
answers_within_bound wine "$APP/pressark.exe" --start
grep -q 'was not delivered' "$SESSION_DIR/said" || fail "--start to a stopped window said: $(cat "$SESSION_DIR/said")"
answers_within_bound wine "$APP/pressark.exe" --stop
before=$(downs)
kill -CONT "$window"
holds_for 2 eval '[ "$(downs)" = "$before" ]' || fail "a --start reported as not delivered played after all"

# --- the window serves commands again
pressark --start || fail "--start after the window went on was not delivered ($?)"
wait_until eval '[ "$(downs)" -gt $before ]' || fail "--start after the window went on played nothing"
stop_run
[ "$(downs)" = "$(ups)" ] || fail "a button was left down after --stop"
echo "PASS wine control pipe"
