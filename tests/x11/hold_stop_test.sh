# A long hold answers what ends a run: with Hold button at 60000 ms, F8, pressark --stop,
# closing the window and SIGTERM during the first hold of a window's run, and SIGTERM, SIGINT,
# F8 and pressark --stop during that of a --play --hold 60000 run, let the button up and end
# the run (no further press), each with its usual ending: the window stays after a stop and
# goes after a close or a signal, --play exits 3 after a stop and 128 and the signal's number
# after a signal. The waits give up long before the hold would be over. Seen through the
# RECORD observer.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

presses() { grep -c '^press 1 1200 50 ' "$events" || true; }
released() { grep -q '^release 1 1200 50 ' "$events"; }

# Waits for the run's first press; then ends it the given way and waits for the release and
# the end of the run (the process too, for a close or a signal).
end_during_hold() {
    local way=$1 pid=$2 ends=$3
    wait_until eval '[ "$(presses)" -ge 1 ]' || fail "$mode: the run did not press"
    case $way in
        F8) xdotool key F8 ;;
        --stop) "$PRESSARK_DIR/pressark" --stop || fail "$mode: --stop was not delivered ($?)" ;;
        close) wmctrl -i -c "$win" ;;
        *) kill -"$way" "$pid" ;;
    esac
    wait_until released || fail "$mode, $way during the hold: the button is still down"
    if [ "$ends" = yes ]; then
        wait_until eval '! kill -0 "$pid" 2>/dev/null' || fail "$mode: $way did not end the program"
        code=0
        wait "$pid" || code=$?
    fi
    holds_for 1 eval '[ "$(presses)" = 1 ]' || fail "$mode, $way: the run went on after the release"
    echo "$mode: $way during a 60 s hold: released, no further press${code:+, exit $code}"
}

# --- the window, one entry on bare desktop, played 100,000 times with a 60 s hold
mode=window
for way in F8 --stop close TERM; do
    events=$SESSION_DIR/window-$way.events
    start_observer "$events" --no-motion --seconds 60
    start_window_with_long_run 0
    type_into HOLD_FIELD 60000
    xdotool key F7
    code=
    case $way in
        F8 | --stop)
            end_during_hold "$way" "$PRESSARK_PID" no
            kill -0 "$PRESSARK_PID" || fail "window: $way ended the program"
            wmctrl -i -c "$win"
            wait "$PRESSARK_PID" || true
            ;;
        close) end_during_hold close "$PRESSARK_PID" yes ;;
        TERM)
            end_during_hold TERM "$PRESSARK_PID" yes
            [ "$code" = 143 ] || fail "window: SIGTERM during the hold ended it with $code, not 143"
            ;;
    esac
    stop_observer
done

# --- --play --hold 60000
mode=--play
PRESSARK_DIR=$SESSION_DIR/play
mkdir -p "$PRESSARK_DIR"
cp "$PRESSARK" "$PRESSARK_DIR/pressark"
printf 'Number of repeats;1000\r\n1200;50;Single left click;0\r\n' >"$SESSION_DIR/long.csv"
for case in TERM:143 INT:130 F8:3 --stop:3; do
    way=${case%:*} want=${case#*:}
    events=$SESSION_DIR/play-$way.events
    start_observer "$events" --no-motion --seconds 60
    (cd "$PRESSARK_DIR" && exec env --default-signal ./pressark --play "$SESSION_DIR/long.csv" \
        --hold 60000 2>>"$SESSION_DIR/play.log") &
    player=$!
    PIDS+=("$player")
    end_during_hold "$way" "$player" yes
    [ "$code" = "$want" ] || fail "--play: $way during the hold ended it with $code, not $want"
    stop_observer
done
echo "PASS hold stop"
