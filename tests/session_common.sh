# Sourced by the session scripts of the x11, wayland and wine tests once SESSION_DIR exists:
# the processes a session starts (each added to PIDS) are ended, last first, and its folder
# removed when the script exits; and a private Xvfb for the sessions that need one.
PIDS=()

cleanup() {
    local pid
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        pid=${PIDS[i]}
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$SESSION_DIR"
}
trap cleanup EXIT

# Xvfb with the given options, on a display number the server picks itself (no races between
# parallel runs); sets DISPLAY and XVFB_PID. False when it does not come up.
start_xvfb() {
    exec 9>"$SESSION_DIR/displayfd"
    Xvfb -displayfd 9 -nolisten tcp "$@" >"$SESSION_DIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    PIDS+=($XVFB_PID)
    exec 9>&-
    local n=""
    for _ in $(seq 200); do
        n=$(tr -dc '0-9' <"$SESSION_DIR/displayfd" 2>/dev/null || true)
        [ -n "$n" ] && break
        sleep 0.05
    done
    [ -n "$n" ] || return 1
    export DISPLAY=":$n"
}
