# The x11 session (start_session x11): a private Xvfb display with openbox (trayer on
# request; Xorg with XORG_CONFIG; XVFB_EXTENSIONS to take an extension away), torn down on exit.
# Gives: $DISPLAY, $SESSION_DIR, the layout's places, start_pressark, open_window, add_entry,
# click_on, click_at, type_into, button_is_red, start_observer, stop_observer, answer_dialog,
# move_window and the key probe (start_key_probe, focus_probe, send, reaches), beside
# session.sh's waits and fail.
# Tests wait on conditions; the only fixed spans are the observation windows of holds_for.
begin_session x11
# The session's own runtime folder: the program's one-per-user socket lives there, apart from
# any Pressark the person running the tests has open.
export XDG_RUNTIME_DIR=$SESSION_DIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
load_layout

# Runs the observer in the background, writing to the given file; waits until it records.
start_observer() {
    local out=$1
    shift
    "$OBSERVER" "$@" >"$out" 2>"$out.err" &
    OBSERVER_PID=$!
    PIDS+=($OBSERVER_PID)
    for _ in $(seq 100); do
        grep -q '^ready' "$out" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "the observer did not start: $(cat "$out.err")"
}

# Stops the observer so that it flushes every event still held by the server.
stop_observer() {
    kill -TERM "$OBSERVER_PID" 2>/dev/null || true
    wait "$OBSERVER_PID" 2>/dev/null || true
}

# Fails unless the button lines that the observer wrote to the file $1 after Start's own
# click, without their times, are $2.
expect_run_buttons() {
    local seen
    seen=$(grep -E '^(press|release)' "$1" | tail -n +3 | awk '{print $1, $2, $3, $4}')
    [ "$seen" = "$2" ] || fail "button events:
$seen
expected:
$2
all events:
$(cat "$1")"
}

# Starts the program in the session with its own program directory (so its settings file is
# private to the test), with the given arguments. Sets PRESSARK_PID and PRESSARK_DIR.
start_pressark() {
    PRESSARK_DIR=${PRESSARK_DIR:-$SESSION_DIR/app}
    mkdir -p "$PRESSARK_DIR"
    cp "$PRESSARK" "$PRESSARK_DIR/pressark"
    (cd "$PRESSARK_DIR" && exec ./pressark "$@" >"$SESSION_DIR/pressark.log" 2>&1) &
    PRESSARK_PID=$!
    PIDS+=($PRESSARK_PID)
}

# The window, started and in front: sets $win, and X, Y to where its client area lies on the
# screen.
open_window() {
    start_pressark
    win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    eval "$(xdotool getwindowgeometry --shell "$win")"
}

# Types one entry into the fields of $win and presses Add; $4 is the click type's place in
# its drop-down. No waits: the program takes the clicks and keys in the order the server got
# them, so each Add comes after its own fields and before the next entry's.
add_entry() {
    local x=$1 y=$2 delay=$3 type_index=$4 k
    xdotool mousemove --window "$win" "$X_FIELD_X" "$X_FIELD_Y" click --repeat 3 1
    xdotool key ctrl+a
    xdotool type "$x"
    xdotool key Tab ctrl+a
    xdotool type "$y"
    xdotool key Tab ctrl+a
    xdotool type "$delay"
    xdotool key Tab Home
    for ((k = 0; k < type_index; k++)); do xdotool key Down; done
    click_on ADD_BUTTON
}

# The window, with one entry on bare desktop (1200,50) whose delay is $1, played $2 times
# (100,000 unless given): a run started on it goes on until it is stopped. Sets $win.
start_window_with_long_run() {
    start_pressark
    win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    type_into X_FIELD 1200
    type_into Y_FIELD 50
    type_into DELAY_FIELD "$1"
    type_into REPEATS_FIELD "${2:-100000}"
    click_on ADD_BUTTON
}

# True while the capture button of $win has its caption drawn in red (it offers to stop: the
# hook is in).
button_is_red() {
    local pixels
    pixels=$(import -window "$win" -crop \
        "${CAPTURE_BUTTON_WIDTH}x${CAPTURE_BUTTON_HEIGHT}+${CAPTURE_BUTTON_LEFT}+${CAPTURE_BUTTON_TOP}" \
        +repage -depth 8 txt:- 2>/dev/null) || return 1
    grep -Eq '#[E-F][0-9A-F][0-3][0-9A-F][0-3][0-9A-F]' <<<"$pixels"
}

window_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }

# Clicks at a point of the window's client area.
click_at() {
    local win=$1 x=$2 y=$3
    xdotool mousemove --window "$win" "$x" "$y" click 1
}

# Waits for the named dialog, types a path into its file name field and accepts it. With a
# third argument, the key that answers the dialog's question before it replaces an existing
# file (y: Yes).
answer_dialog() {
    local dialog
    dialog=$(wait_window "$1") || fail "no \"$1\" dialog"
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    # Return accepts the name. When the file name completer has just popped up, the first
    # Return only closes it: press Return while the dialog stays open, as a person would.
    local attempt
    for attempt in 1 2 3; do
        xdotool key Return
        for _ in $(seq 40); do
            # The question stands over the dialog with the dialog's title.
            [ -z "${3:-}" ] ||
                [ "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l)" -lt 2 ] ||
                xdotool key "$3"
            if ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
                # A click made while the program still counts the dialog as open is dropped:
                # the main window takes input again once it is the active one.
                [ -z "${win:-}" ] ||
                    wait_until eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]' ||
                    true
                return 0
            fi
            sleep 0.05
        done
        echo "the \"$1\" dialog is still open after Return $attempt" >&2
    done
    fail "the \"$1\" dialog stayed open"
}
wait_file() {
    for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.05; done
    fail "$1 was not written"
}

# Moves a window's frame to x,y and waits until the window manager has done it.
move_window() {
    local id=$1 x=$2 y=$3 left=""
    xdotool windowmove "$id" "$x" "$y"
    for _ in $(seq 100); do
        left=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/{print $4}')
        [ -n "$left" ] && [ "$left" -lt $((x + 100)) ] && break
        sleep 0.1
    done
    [ -n "$left" ] && [ "$left" -lt $((x + 100)) ] || fail "the window did not move"
    # No wait for the program to learn its new place: the server queued the window manager's
    # configure notice to it before this move became visible here, and the program reads its
    # events in order, so it knows the place before any later request reaches it.
}

# Clicks the centre of a control of the main window ($win), by its name in the layout
# (ADD_BUTTON).
click_on() {
    control_centre "$1"
    click_at "$win" "$CX" "$CY"
}

# Types into a field of $win (X_FIELD), replacing its text.
type_into() {
    click_on "$1"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
}

# A window that prints the keys it receives to $SESSION_DIR/xev.log; sets $probe.
start_key_probe() {
    stdbuf -oL xev -event keyboard >"$SESSION_DIR/xev.log" 2>&1 &
    PIDS+=($!)
    probe=$(wait_window "Event Tester") || fail "xev did not open its window"
}

# Gives the key probe the focus, waiting until it has it.
focus_probe() {
    xdotool windowactivate --sync "$probe" 2>/dev/null || true
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$probe" ] && return 0
        sleep 0.05
    done
    fail "the probe window did not get the focus"
}

# Sends the keys to the focused window, then F6 as a marker; prints what the key probe
# received of them, once it has received the marker (its press and its release). It counts
# the markers in the log: it runs in a pipe, whose variables do not last.
send() {
    local from marks
    from=$(($(wc -l <"$SESSION_DIR/xev.log") + 1))
    marks=$(($(grep -c 'keysym 0xffc3, F6)' "$SESSION_DIR/xev.log" || true) + 2))
    xdotool key "$@" F6
    for _ in $(seq 200); do
        [ "$(grep -c 'keysym 0xffc3, F6)' "$SESSION_DIR/xev.log")" -ge $marks ] && break
        sleep 0.05
    done
    [ "$(grep -c 'keysym 0xffc3, F6)' "$SESSION_DIR/xev.log")" -ge $marks ] ||
        fail "the probe window does not receive keys"
    tail -n +"$from" "$SESSION_DIR/xev.log"
}
# True when the probe received the key (the last one given, without its modifiers): no
# program holds it.
reaches() {
    local last=${*: -1}
    send "$@" | grep -q "keysym 0x[0-9a-f]*, ${last##*+})"
}

# XVFB_EXTENSIONS: a test may take one away (-extension XTEST).
# shellcheck disable=SC2086
start_desktop ${XVFB_EXTENSIONS:-+extension RECORD +extension XTEST}
