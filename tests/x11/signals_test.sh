# The signals that end a program by default, but for the crashes (HUP, INT, QUIT, PIPE, TERM,
# USR1, USR2, ALRM, VTALRM, PROF, XCPU, IO, PWR, STKFLT, the real-time ones), end a delay-0 run
# of --play, and of the window, as a stop does: every press the RECORD observer sees has its
# release, the exit code is 128 and the signal's number, and the window closes as its close
# button closes it (it writes pressark.ini). A signal the program was started with ignored (a
# background job's SIGINT, nohup's SIGHUP) stays ignored.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

app=$SESSION_DIR/app
mkdir -p "$app"
cp "$PRESSARK" "$app/pressark"
# One entry on the bare desktop, delay 0: a press every 10 ms or so, held 10 ms each time.
printf 'Number of repeats;1000000\r\n1200;50;Single left click;0\r\n' >"$SESSION_DIR/long.csv"
presses() { grep -c '^press' "$1" || true; }
releases() { grep -c '^release' "$1" || true; }

# Starts a run in the given mode, play or window, in the background; sets $pid. The launcher
# is the command that starts the program: "env --default-signal" gives it every signal at its
# default, whatever this script's background jobs inherit. How it ends goes to $ended: its own
# exit, or the end a signal's default action gives (a shell tells the two apart by nothing).
ended=$SESSION_DIR/ended
start_run() {
    local mode=$1
    shift
    rm -f "$app/pressark.ini" "$ended" "$ended.pid"
    local how=(python3 "$TESTS_DIR/how_it_ended.py" "$ended")
    if [ "$mode" = play ]; then
        (cd "$app" && exec "${how[@]}" "$@" ./pressark --play "$SESSION_DIR/long.csv" 2>>"$SESSION_DIR/play.log") &
    else
        (cd "$app" && exec "${how[@]}" "$@" ./pressark >>"$SESSION_DIR/window.log" 2>&1) &
    fi
    PIDS+=($!)
    wait_until test -s "$ended.pid" || fail "$mode: the program did not start"
    pid=$(cat "$ended.pid")
    PIDS+=("$pid")
    if [ "$mode" = window ]; then
        win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
        xdotool windowactivate --sync "$win" 2>/dev/null || true
        type_into X_FIELD 1200
        type_into Y_FIELD 50
        type_into DELAY_FIELD 0
        type_into REPEATS_FIELD 1000000
        click_on ADD_BUTTON
        xdotool key F7
    fi
}

# Waits for the run to press a few times, then sends the signal.
signal_run() {
    wait_until eval '[ "$(presses "$events")" -ge 5 ]' || fail "$mode: the run did not start"
    kill -"$1" "$pid"
}

# Waits for the program to end; sets $code to its exit code, or to "killed by SIGn".
wait_end() {
    wait_until test -s "$ended" || fail "$mode: SIG$1 did not end the program"
    read -r how code <"$ended"
    [ "$how" = exit ] || code="killed by SIG$(kill -l "$code")"
}

# Every press has its release, none after the last one.
balanced() {
    [ "$(presses "$events")" = "$(releases "$events")" ] &&
        [ "$(grep -E '^(press|release)' "$events" | tail -1 | cut -d' ' -f1)" = release ]
}

# Every one for --play; for the window, the five and those a user or a system sends most.
signals_play="HUP:129 INT:130 QUIT:131 PIPE:141 TERM:143 USR1:138 USR2:140 ALRM:142 VTALRM:154
    PROF:155 XCPU:152 IO:157 PWR:158 STKFLT:144 RTMIN:$((128 + $(kill -l RTMIN))) RTMAX:$((128 + $(kill -l RTMAX)))"
signals_window="HUP:129 INT:130 QUIT:131 PIPE:141 TERM:143 USR1:138 USR2:140 ALRM:142 XCPU:152
    RTMIN:$((128 + $(kill -l RTMIN)))"
for mode in play window; do
    signals=signals_$mode
    for signal in ${!signals}; do
        want=${signal#*:} signal=${signal%:*}
        events=$SESSION_DIR/$mode-$signal.events
        start_observer "$events" --no-motion --seconds 60
        start_run "$mode" env --default-signal
        signal_run "$signal"
        wait_end "$signal"
        stop_observer
        balanced || fail "$mode: SIG$signal left a button down ($(presses "$events") presses, $(releases "$events") releases)"
        [ "$code" = "$want" ] || fail "$mode: SIG$signal ended the program with $code, not $want"
        if [ "$mode" = window ]; then
            [ -s "$app/pressark.ini" ] || fail "window: SIG$signal closed it without keeping the settings"
        fi
        echo "$mode: SIG$signal: $(presses "$events") presses, each released; exit $code"
    done
done

# Ignored at start (as a shell without job control starts a background job, or as nohup
# starts a program): the run goes on through the signal, and a TERM still ends it as above.
for case in "play INT env --ignore-signal=INT" "window HUP nohup"; do
    set -- $case
    mode=$1 signal=$2
    shift 2
    events=$SESSION_DIR/$mode-ignored-$signal.events
    start_observer "$events" --no-motion --seconds 60
    start_run "$mode" "$@"
    signal_run "$signal"
    seen=$(presses "$events")
    wait_until eval '[ "$(presses "$events")" -ge $((seen + 20)) ]' ||
        fail "$mode: SIG$signal, ignored at start, ended the run"
    kill -0 "$pid" 2>/dev/null || fail "$mode: SIG$signal, ignored at start, ended the program"
    kill -TERM "$pid"
    wait_end TERM
    stop_observer
    balanced && [ "$code" = 143 ] || fail "$mode: TERM after an ignored SIG$signal: exit $code"
    echo "$mode: SIG$signal ignored at start stayed ignored"
done
echo "PASS signals"
