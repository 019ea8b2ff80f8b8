# The steps the two-copies tests of X11 and Wine share (two_copies_hotkey_test.sh): the window
# and a --play run side by side, each clicking at a place of its own; F8 ends the --play run,
# F7 and F8 the window's. The test defines, before it calls them:
#   presses_at X Y    how many presses were seen at the place so far
#   start_play ERR    starts the --play run in the background, its errors into ERR; sets player
#   WINDOW_AT=(X Y)   the window's entry, a press every 300 ms
#   PLAY_AT=(X Y)     the --play run's entry

# Waits until the place X Y has seen COUNT more presses than now.
more_presses_at() {
    local before
    before=$(presses_at "$1" "$2")
    wait_until eval "[ \"\$(presses_at $1 $2)\" -ge $((before + $3)) ]"
}

# A --play run that plays, and says nothing of its stop hotkey; its errors into the file $1.
play_long() {
    start_play "$1"
    PIDS+=($player)
    more_presses_at "${PLAY_AT[@]}" 2 || fail "the --play run did not play: $(cat "$1")"
    ! grep -q 'could not be registered' "$1" ||
        fail "the --play run warned that its stop hotkey is taken: $(cat "$1")"
}

# F8 ends the --play run: exit 3. $1 says which copy started first.
f8_ends_play() {
    xdotool key F8
    wait_until eval '! kill -0 $player 2>/dev/null' || fail "F8 did not end the --play run ($1)"
    local code=0
    wait "$player" || code=$?
    [ "$code" = 3 ] || fail "the --play run that F8 ended ended with $code, not 3 ($1)"
}

# F7, then true once the window's run has clicked: false while its list is not loaded yet.
window_run_starts() {
    local before
    before=$(presses_at "${WINDOW_AT[@]}")
    xdotool key F7
    for _ in $(seq 20); do
        [ "$(presses_at "${WINDOW_AT[@]}")" -gt "$before" ] && return 0
        sleep 0.05
    done
    return 1
}

# No press of the window's run for longer than its delay.
window_quiet() {
    local count
    count=$(presses_at "${WINDOW_AT[@]}")
    holds_for 1.5 eval '[ "$(presses_at "${WINDOW_AT[@]}")" = $count ]'
}

# F7 starts the window's run; F8 stops it. Where the test cannot see when the window has
# taken the key back from a --play run that let it go, F8 is pressed again while the run goes
# on, a few times at most.
f8_ends_window_run() {
    wait_until window_run_starts || fail "F7 did not start the window's run ($1)"
    for _ in 1 2 3; do
        xdotool key F8
        window_quiet && return 0
    done
    fail "F8 did not stop the window's run ($1)"
}
