# Sourced by the monitor tests after start_session x11: where the window opens.

# Starts the program with a fresh settings file holding the stored place $1,$2 (none when $1 is
# empty) and sets left and top to its client area's corner on the screen. The program of the
# call before is closed first; the last one stays open for a failure's screenshot.
open_with_place() {
    if [ -n "${PRESSARK_PID:-}" ]; then
        kill "$PRESSARK_PID"
        wait "$PRESSARK_PID" || true
    fi
    PRESSARK_DIR=$SESSION_DIR/app
    rm -rf "$PRESSARK_DIR"
    mkdir -p "$PRESSARK_DIR"
    [ -z "$1" ] ||
        printf '[General]\nStartX=%s\nStartY=%s\n' "$1" "$2" >"$PRESSARK_DIR/pressark.ini"
    start_pressark
    local win
    win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
    read -r left top < <(xwininfo -id "$win" |
        awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')
}

# The client area's centre within the frame's few pixels of $1,$2; $3 says when.
expect_centre() {
    local cx=$((left + WINDOW_WIDTH / 2)) cy=$((top + WINDOW_HEIGHT / 2))
    [ "$cx" -ge $(($1 - 30)) ] && [ "$cx" -le $(($1 + 30)) ] &&
        [ "$cy" -ge $(($2 - 30)) ] && [ "$cy" -le $(($2 + 30)) ] ||
        fail "$3, the window's centre is at $cx,$cy, not at $1,$2"
}

# The client area's corner just inside a frame whose corner is $1,$2; $3 says when.
expect_corner() {
    [ "$left" -ge "$1" ] && [ "$left" -le $(($1 + 20)) ] &&
        [ "$top" -ge "$2" ] && [ "$top" -le $(($2 + 40)) ] ||
        fail "$3, the window's client area is at $left,$top, not just inside $1,$2"
}
