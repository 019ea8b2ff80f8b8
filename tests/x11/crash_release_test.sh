# What no handler of the program's can act on: a run killed with SIGKILL, or crashed
# (SIGSEGV), in the middle of a long hold. The guardian that the program started with its
# run releases the button (the RECORD observer sees the release, long before the hold
# would have ended) and ends with the program; --play and the window alike.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

app=$SESSION_DIR/app
mkdir -p "$app"
cp "$PRESSARK" "$app/pressark"
# One entry on the bare desktop, each click held 20 s.
printf 'Number of repeats;1000\r\nHold time;20000\r\n1200;50;Single left click;0\r\n' >"$SESSION_DIR/held.csv"
presses() { grep -c '^press' "$1" || true; }
releases() { grep -c '^release' "$1" || true; }
# The guardians of this test's program file.
guardians() { pgrep -f -- "--x11-release-guard" || true; }

for mode in play window; do
    for signal in KILL:137 SEGV:139; do
        want=${signal#*:} signal=${signal%:*}
        events=$SESSION_DIR/$mode-$signal.events
        rm -f "$app/pressark.ini"
        start_observer "$events" --no-motion --seconds 120
        if [ "$mode" = play ]; then
            (cd "$app" && exec env --default-signal ./pressark --play "$SESSION_DIR/held.csv" 2>>"$SESSION_DIR/play.log") &
            pid=$!
        else
            (cd "$app" && exec env --default-signal ./pressark >>"$SESSION_DIR/window.log" 2>&1) &
            pid=$!
            win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
            xdotool windowactivate --sync "$win" 2>/dev/null || true
            type_into X_FIELD 1200
            type_into Y_FIELD 50
            type_into DELAY_FIELD 0
            type_into REPEATS_FIELD 1000
            click_on ADD_BUTTON
            type_into HOLD_FIELD 20000
            xdotool key F7
        fi
        PIDS+=("$pid")
        wait_until eval '[ "$(presses "$events")" -ge 1 ]' || fail "$mode: the run did not press"
        [ -n "$(guardians)" ] || fail "$mode: no guardian ran beside the program"
        kill -"$signal" "$pid"
        code=0
        wait "$pid" || code=$?
        [ "$code" = "$want" ] || fail "$mode: SIG$signal ended the program with $code, not $want"
        wait_until eval '[ "$(releases "$events")" -ge "$(presses "$events")" ]' ||
            fail "$mode: after SIG$signal the button stayed down ($(presses "$events") presses, $(releases "$events") releases)"
        wait_until eval '[ -z "$(guardians)" ]' || fail "$mode: the guardian outlived its program"
        stop_observer
        echo "$mode: SIG$signal in a hold: exit $code, the button released by the guardian"
    done
done
echo "PASS crash release"
