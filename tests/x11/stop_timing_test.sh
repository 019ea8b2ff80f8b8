# A stop acts in the pump that reads it: after the F8 hotkey, or a stop command on the
# program's socket, a run with delay 0 plays at most the entry whose pump read the stop, and a
# run with delay 10 plays no further entry. Counted through the RECORD observer, whose lines
# keep the server's own order of the F8 key press and the run's button presses.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

start_window_with_long_run 0

TRIAL=0
presses() { grep -c '^press' "$1" || true; }

# Starts a run with F7 and waits for its fifth press; then runs the stop command given and
# waits for the run to end. Leaves the observer's lines in $out.
run_and_stop() {
    out=$SESSION_DIR/trial$((TRIAL += 1))
    start_observer "$out" --no-motion --keys --seconds 60
    xdotool key F7
    wait_until eval '[ "$(presses "$out")" -ge 5 ]' || fail "F7 did not start a run"
    "$@"
    # Ended once no press comes for half a second.
    local seen=-1 tries=0
    while [ "$(presses "$out")" != "$seen" ]; do
        seen=$(presses "$out")
        [ $((tries += 1)) -le 20 ] || fail "the run did not stop: $*"
        sleep 0.5
    done
    stop_observer
}

# Presses the server took after F8's key press (the last key line: F7 came before it).
presses_after_f8() {
    awk '/^key/ { n = 0; next } /^press/ { n++ } END { print n }' "$out"
}

# The program reads a key from its connection once the server has sent it; a pump that
# begins in the moment between the two misses it, and the next one acts. So a count over the
# limit is tried again; one made late at every pump is over it every time.
for delay_limit in "0 1" "10 0"; do
    set -- $delay_limit
    type_into DELAY_FIELD "$1"
    click_on UPDATE_BUTTON
    counts=""
    for attempt in 1 2 3; do
        run_and_stop xdotool key F8
        counts="$counts $(presses_after_f8)"
        [ "$(presses_after_f8)" -le "$2" ] && break
        [ "$attempt" -lt 3 ] || fail "delay $1: presses after F8 in three runs:$counts (at most $2)"
    done
    echo "delay $1: presses after F8:$counts"
done

# pressark --stop goes through the program's socket. The program answers the command and
# reads its client's go-ahead in a later pump, never waiting for it (a client that never says
# go must hold nothing up), so the entry whose pump had run before the go-ahead arrived may
# still press. This client stamps the moment its go-ahead has been sent, on the clock the
# server stamps its events with (milliseconds, rounded up, as the server's 32 bits carry
# them): a press stamped at it or later came after the program could see the command.
stop_through_socket() {
    python3 - "$XDG_RUNTIME_DIR"/pressark-*.socket >"$SESSION_DIR/sent" <<'EOF'
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
time.sleep(0.2)  # the program takes the connection in a pump of its own first
s.sendall(b"stop\n")
s.recv(3)
s.sendall(b"go\n")  # the command runs once the program reads the go-ahead
sent = time.clock_gettime(time.CLOCK_MONOTONIC)
print((int(sent * 1000) + 1) % 2**32)
EOF
}
presses_after_sent() {
    awk -v sent="$(cat "$SESSION_DIR/sent")" '/^press/ && $5 >= sent { n++ } END { print n + 0 }' "$out"
}
# Beside the hotkey's limits, the one entry that may press while the go-ahead is on its way.
for delay_limit in "0 2" "10 1"; do
    set -- $delay_limit
    type_into DELAY_FIELD "$1"
    click_on UPDATE_BUTTON
    run_and_stop stop_through_socket
    [ "$(presses_after_sent)" -le "$2" ] ||
        fail "delay $1: $(presses_after_sent) presses after the stop command (at most $2)"
    echo "delay $1: presses after the stop command: $(presses_after_sent)"
done
echo "PASS stop timing"
