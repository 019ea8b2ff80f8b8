# The compositor dying while Pressark runs: a --play run in the middle of its list and the
# window each say so in the program's own words, in one line, and end with exit 1.
source "$(dirname "$0")/../lib/session.sh"
start_session wayland

printf 'Number of repeats;100000\r\n10;10;Single left click;100\r\n' >"$SESSION_DIR/list.csv"
chmod 644 "$SESSION_DIR/list.csv"
as_user_exec "$app/pressark" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.log" &
play=$!
PIDS+=($play)
start_pressark
wait_until eval '[ "$(presses)" -ge 2 ]' || fail "--play did not play: $(cat "$SESSION_DIR/play.log")"

kill -KILL "$COMPOSITOR_PID"  # as when it crashes
for pid in "$play" "$PRESSARK_PID"; do
    wait_until eval '! kill -0 "$pid" 2>/dev/null' || fail "Pressark went on without its compositor"
done
for what in play:$play window:$PRESSARK_PID; do
    log=$SESSION_DIR/${what%%:*}.log
    [ "${what%%:*}" = window ] && log=$SESSION_DIR/pressark.log
    code=0
    wait "${what#*:}" || code=$?
    [ "$code" -eq 1 ] || fail "${what%%:*} ended with $code when the compositor ended: $(cat "$log")"
    grep -q '^pressark: lost the connection to the Wayland compositor "wayland-[0-9]*": the compositor ended' "$log" ||
        fail "${what%%:*} did not say it lost the compositor: $(cat "$log")"
    ! grep -q 'Wayland connection' "$log" || fail "${what%%:*} let Qt say it: $(cat "$log")"
done
echo PASS
