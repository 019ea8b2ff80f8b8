# The window's control socket: a command is taken as a whole line, and runs only when its
# client still waits for it (one reported as not delivered never runs later); every client
# ends within a bounded time with a message, also against a stopped window with a full
# backlog; idle clients neither spin the window nor use up its descriptors (a command gets
# through once they are dropped, and the settings are saved at the close); only the user's own
# runtime folder and the user's own programs are trusted, at either end.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

start_window_with_long_run 10

app=$PRESSARK_DIR
sock=$(ls "$XDG_RUNTIME_DIR"/pressark*.socket | head -1)
[ -S "$sock" ] || fail "no socket in the runtime folder"
# The raw clients run as another user too: the script and the session's folder are theirs to
# read (the runtime folder inside stays the user's own).
chmod 755 "$SESSION_DIR"
cp "$TESTS_DIR/socket_client.py" "$SESSION_DIR/"
# Arrays, not functions: a job started from one is a shell that the cleanup's kill would
# not end while its client runs.
client=(/usr/bin/python3 "$SESSION_DIR/socket_client.py")
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

events=$SESSION_DIR/events
start_observer "$events" --no-motion --seconds 300
presses() { grep -c '^press' "$events" || true; }
# Stops the run and waits until no press comes for half a second.
stop_run() {
    "$app/pressark" --stop || fail "--stop was not delivered"
    local seen=-1
    while [ "$(presses)" != "$seen" ]; do
        seen=$(presses)
        sleep 0.5
    done
}

# --- a command written in two pieces runs once, whole
answer=$("${client[@]}" split "$sock" start)
wait_until eval '[ "$(presses)" -ge 1 ]' || fail "a start written in two pieces did not run (answer: $answer)"
stop_run

# --- a command its client gave up on never runs: the window stopped while it was sent
kill -STOP "$PRESSARK_PID"
answers_within_bound "$app/pressark" --start
grep -q 'was not delivered' "$SESSION_DIR/said" || fail "--start to a stopped window said: $(cat "$SESSION_DIR/said")"
before=$(presses)
kill -CONT "$PRESSARK_PID"
holds_for 2 eval '[ "$(presses)" = "$before" ]' || fail "a --start reported as not delivered played after all"

# --- a stopped window with its backlog full: --stop and a second start still end in time
kill -STOP "$PRESSARK_PID"
"${client[@]}" hold "$sock" 100 60 >"$SESSION_DIR/held" &
holder=$!
PIDS+=($holder)
wait_until grep -q '^held' "$SESSION_DIR/held" || fail "the idle clients did not connect"
answers_within_bound "$app/pressark" --stop
answers_within_bound "$app/pressark"
kill "$holder"
kill -CONT "$PRESSARK_PID"
holds_for 1 eval '[ "$(presses)" = "$before" ]' || fail "the window played after the stopped commands"
[ "$(xdotool search --onlyvisible --name '^Ombrix Pressark$' | wc -l)" = 1 ] ||
    fail "a second start opened a second window"

# --- many idle clients with few descriptors: no spinning, commands get through, the settings
# are saved at the close
in_use=$(ls /proc/"$PRESSARK_PID"/fd | wc -l)
prlimit --pid "$PRESSARK_PID" --nofile=$((in_use + 24)):$((in_use + 24))
"${client[@]}" hold "$sock" 300 60 >"$SESSION_DIR/idle" &
PIDS+=($!)
wait_until grep -q '^held' "$SESSION_DIR/idle" || fail "the idle clients did not connect"
cpu() { awk '{ print $14 + $15 }' /proc/"$PRESSARK_PID"/stat; }
ticks=$(cpu)
sleep 2
ticks=$(($(cpu) - ticks))
echo "CPU with $(cat "$SESSION_DIR/idle") idle clients: $ticks ticks in 2 s"
[ "$ticks" -lt 50 ] || fail "the window spun with idle clients: $ticks ticks in 2 s"
# The idle ones are dropped in a few seconds; then a command is served.
delivered() { timeout 15 "$app/pressark" --start 2>"$SESSION_DIR/said"; }
WAIT_SECONDS=15 wait_until delivered || fail "--start was not delivered beside idle clients: $(cat "$SESSION_DIR/said")"
wait_until eval '[ "$(presses)" -gt "$before" ]' || fail "--start beside idle clients played nothing"
stop_run
# Fewer descriptors left than clients served at once: the clients still leave the settings
# the few they need.
in_use=$(ls /proc/"$PRESSARK_PID"/fd | wc -l)
prlimit --pid "$PRESSARK_PID" --nofile=$((in_use + 6)):$((in_use + 6))
"${client[@]}" hold "$sock" 300 60 >"$SESSION_DIR/idle-at-close" &
PIDS+=($!)
wait_until grep -q '^held' "$SESSION_DIR/idle-at-close" || fail "the idle clients did not connect"
rm -f "$PRESSARK_DIR/pressark.ini"
wmctrl -i -c "$win"
wait_until eval '! kill -0 "$PRESSARK_PID" 2>/dev/null' ||
    fail "the window did not end at its close beside idle clients (a box: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
[ -s "$PRESSARK_DIR/pressark.ini" ] || fail "the settings were not saved beside idle clients"

# Listeners at both of the program's socket names in the folder $1, each claiming to be of
# the user $2 (none: the one it runs as), run by the command that follows (none: as ours).
listen_in() {
    local dir=$1 owner=$2 name
    shift 2
    for name in pressark.socket "pressark-$DISPLAY.socket"; do
        "$@" "${client[@]}" listen "$dir/$name" "$dir/$name.log" ${owner:+"$owner"} &
        PIDS+=($!)
        wait_until grep -q listening "$dir/$name.log" 2>/dev/null || fail "the other user's listener did not start"
    done
}
# --start with the runtime folder $1: sets code, leaves what it said in $SESSION_DIR/said.
start_with_runtime() {
    code=0
    XDG_RUNTIME_DIR=$1 timeout 15 "$app/pressark" --start 2>"$SESSION_DIR/said" || code=$?
}

# --- trust: a runtime folder others may write to is not used. Another user listening there
# first hears nothing; the start falls back to its private folder, where none runs.
shared=$SESSION_DIR/shared
mkdir -m 1777 "$shared"
listen_in "$shared" "" "${as_nobody[@]}"
start_with_runtime "$shared"
grep -h connection "$shared"/*.log && fail "--start reached another user's socket in a shared runtime folder"
[ "$code" = 1 ] && grep -q 'no Pressark window is open' "$SESSION_DIR/said" ||
    fail "--start with a shared runtime folder ended with $code: $(cat "$SESSION_DIR/said")"

# A socket of another user's program in the user's own folder: the client says whose it is
# and sends nothing.
peer=$SESSION_DIR/peer
mkdir -m 700 "$peer"
listen_in "$peer" "$(id -u nobody)"
start_with_runtime "$peer"
grep -h start "$peer"/*.log && fail "--start sent its command to another user's program"
[ "$code" = 1 ] && grep -q 'another user' "$SESSION_DIR/said" ||
    fail "--start to another user's socket ended with $code: $(cat "$SESSION_DIR/said")"

# The window's end: a client of another user that reaches its socket is told so, and its
# command never runs.
rm -f "$PRESSARK_DIR/pressark.ini"
start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear again"
sock=$(ls "$XDG_RUNTIME_DIR"/pressark*.socket | head -1)
xdotool windowactivate --sync "$win" 2>/dev/null || true
type_into X_FIELD 1200
type_into Y_FIELD 50
click_on ADD_BUTTON
before=$(presses)
chmod 711 "$XDG_RUNTIME_DIR"
chmod 666 "$sock"
answer=$("${as_nobody[@]}" "${client[@]}" send "$sock" start 2>&1) || true
chmod 700 "$XDG_RUNTIME_DIR"
holds_for 1 eval '[ "$(presses)" = "$before" ]' || fail "another user's start played"
case $answer in
    no*another\ user*) ;;
    *) fail "another user's client was answered: $answer" ;;
esac
echo "PASS control socket"
