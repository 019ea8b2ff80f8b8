# Sourced by the session scripts of the x11, wayland and wine tests: they wait on conditions,
# never on fixed sleeps.

# Polls a command for up to WAIT_SECONDS (10 unless the session sets it); true as soon as it
# succeeds.
wait_until() {
    for _ in $(seq $((${WAIT_SECONDS:-10} * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# A negative check ("nothing more happens") over a bounded observation window: true when the
# command holds at every poll (each 50 ms) for $1 seconds, false as soon as it does not. The
# window is the test's statement of how long "never" is; choose it well past the latest time
# at which the unwanted thing would come.
holds_for() {
    local seconds=$1
    shift
    local now=${EPOCHREALTIME/./}
    local end=$((now + $(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000000 }')))
    while :; do
        "$@" || return 1
        now=${EPOCHREALTIME/./}
        [ "$now" -lt "$end" ] || return 0
        sleep 0.05
    done
}
