# What the Wayland desktops' sessions (wayland.sh on sway, kde.sh, gnome.sh) share: the test's
# pointer, the target window and its log, the main window's place, and the runs that every
# desktop's tests play. Sourced by those sessions, which give it $app (the session's copy of
# the programs), as_user (runs a command as the session's user inside the session) and, for
# the window's place, windows (one line a window: "CAPTION|CLASS|X Y W H", the client area).

# --- the test's pointer

# Starts the command as the test's pointer for the whole session: a seat without one would
# lose the first press of every new pointer. It reads "move X Y", "click", "wheel N" and
# answers each with "ok" once the compositor has taken it (tests/wayland/pointer.cpp).
start_test_pointer() {
    coproc HAND { "$@" 2>"$SESSION_DIR/pointer.log"; }
    PIDS+=("$HAND_PID")
    read -r -t 20 -u "${HAND[0]}" answer && [ "$answer" = ready ] ||
        fail "the test's pointer did not start"
}
hand() {
    echo "$*" >&"${HAND[1]}"
    read -r -t 10 -u "${HAND[0]}" answer && [ "$answer" = ok ] ||
        fail "the test's pointer did not answer $*"
}
click_at() {
    hand move "$1" "$2"
    hand click
}

# --- the target window (tests/wayland/target.cpp)

# Starts the command as the target, which fills the output and prints each button event
# ("press BUTTON X Y TIME", "release ...") to $SESSION_DIR/target.log. Appended to, so that a
# test may empty the log between its steps.
start_target() {
    "$@" >>"$SESSION_DIR/target.log" 2>&1 &
    PIDS+=($!)
    wait_until grep -q '^size 1280 800' "$SESSION_DIR/target.log" ||
        fail "the target did not fill the output"
}
presses() { grep -acE '^press' "$SESSION_DIR/target.log" || true; }
releases() { grep -acE '^release' "$SESSION_DIR/target.log" || true; }
# The target's button lines without their times.
buttons() { grep -aE '^(press|release)' "$SESSION_DIR/target.log" | awk '{print $1, $2, $3, $4}'; }
clear_target() { : >"$SESSION_DIR/target.log"; }
# Fails unless the target's button lines are $2; $1 names what made them.
expect_buttons() {
    [ "$(buttons)" = "$2" ] || fail "$1 gave:
$(buttons)
expected:
$2"
}

# --- the main window's place

# The client area of the first window whose caption or class is $1: "X Y W H".
window_rect() { windows | awk -F'|' -v c="$1" '$1 == c || $2 == c { print $3; exit }'; }
windows_titled() { windows | awk -F'|' -v c="$1" '$1 == c { n++ } END { print n + 0 }'; }
# How many of the program's warning boxes show.
warnings() { windows_titled Warning; }

# Sets wx and wy, where the main window's client area starts on the output. By its title: the
# boxes the program shows have its class too, and one shown at start comes before the window.
window_origin() {
    wait_until eval '[ -n "$(window_rect "Ombrix Pressark")" ]' || fail "the main window is not on the desktop"
    read -r wx wy _ _ <<<"$(window_rect "Ombrix Pressark")"
}

# Clicks the centre of a control of the window, by its name in the layout (ADD_BUTTON). The
# window stays where the desktop's rule put it, so its place is looked up once.
click_on() {
    [ -n "${wx:-}" ] || window_origin
    control_centre "$1"
    click_at $((wx + CX)) $((wy + CY))
}

# Chooses the click type with the wheel over its drop-down (these sessions have no keyboard):
# $1 steps, down when positive.
wheel_click_type() {
    hand move $((wx + CLICK_TYPE_FIELD_X)) $((wy + CLICK_TYPE_FIELD_Y))
    hand wheel "$1"
}

# --- runs that every desktop's tests play

# A list with both buttons, a double click of each and the output's corners.
corners_list() {
    printf '20;30;Single left click;0\r\n640;500;Double right click;30\r\n1279;799;Double left click;0\r\n0;0;Single right click;0\r\n'
}
# What the target gets from it.
CORNERS_CLICKS="press 1 20 30
release 1 20 30
press 3 640 500
release 3 640 500
press 3 640 500
release 3 640 500
press 1 1279 799
release 1 1279 799
press 1 1279 799
release 1 1279 799
press 3 0 0
release 3 0 0"

# --play of the corners list as the session's user: the target gets every click at its pixel
# and nothing more; the hotkeys give their one notice, not a failure each. What --play said
# stays in $SESSION_DIR/play.log.
play_corners() {
    corners_list >"$SESSION_DIR/list.csv"
    chmod 644 "$SESSION_DIR/list.csv"
    local code=0
    as_user "$app/pressark" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.log" || code=$?
    [ "$code" -eq 0 ] || fail "--play ended with $code: $(cat "$SESSION_DIR/play.log")"
    wait_until eval '[ "$(releases)" -ge 6 ]' || fail "--play made $(releases) of its 6 releases"
    expect_buttons "--play" "$CORNERS_CLICKS"
    holds_for 0.5 eval '[ "$(releases)" -eq 6 ]' || fail "more presses came: $(buttons)"
    grep -q 'bind keys to "pressark --start"' "$SESSION_DIR/play.log" ||
        fail "--play did not say how to bind the hotkeys"
    ! grep -q 'could not be registered' "$SESSION_DIR/play.log" || fail "--play reported failed hotkeys"
}

# The window's own run, on a desktop whose window place the session knows: no hotkeys set, so
# no notice stands in the way. Three entries made in the window (the fields hold 100, 100 and
# 1000 ms at start; the click types Single left, Double right, Double left) and played by
# Start reach the target, and none of the clicks on the window does. Then the same list again
# from its first row, ended by pressark --stop (stop_during_run).
window_run() {
    printf '[Hotkeys]\r\nStart=\r\nStop=\r\nCapture=\r\n' >"$app/pressark.ini"
    [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$app/pressark.ini"
    start_pressark
    window_origin
    shot window
    click_on ADD_BUTTON
    wheel_click_type 3
    click_on ADD_BUTTON
    wheel_click_type -1
    click_on ADD_BUTTON
    [ "$(presses)" -eq 0 ] || fail "the clicks on the window reached the target"
    click_on START_BUTTON
    wait_until eval '[ "$(releases)" -ge 5 ]' ||
        fail "the window's run made $(releases) of its 5 clicks: $(buttons)"
    shot window-after-run
    expect_buttons "the window's run" "press 1 100 100
release 1 100 100
press 3 100 100
release 3 100 100
press 3 100 100
release 3 100 100
press 1 100 100
release 1 100 100
press 1 100 100
release 1 100 100"

    # The list's first row: under the header (17 pixels in Qt's style), in the X column.
    click_at $((wx + CLICK_LIST_LEFT + 60)) $((wy + CLICK_LIST_TOP + 17 + 6))
    stop_during_run
}

# pressark --start plays the window's list, whose first entry waits 1000 ms after its click,
# and pressark --stop ends the run before the second entry: one click, no button left down.
stop_during_run() {
    clear_target
    as_user "$app/pressark" --start || fail "--start was not delivered"
    wait_until eval '[ "$(presses)" -ge 1 ]' || fail "--start made no click"
    as_user "$app/pressark" --stop || fail "--stop was not delivered"
    holds_for 2.5 eval '[ "$(presses)" -eq 1 ]' || fail "the run went on after --stop: $(presses) presses"
    [ "$(releases)" -eq 1 ] || fail "a button was left down"
}

# What a Wayland desktop does not allow, said plainly, at the window's first start: the
# hotkeys of a fresh start (F7, F8, F9) give one notice, not a failure box per hotkey;
# advanced capture refuses with its reason, and a person's clicks on the target are not
# recorded (the list stays empty, so Start plays nothing); the window's close ends the
# program and keeps the hotkeys for an X11 session, in one of the settings files given.
refusals_at_first_start() {
    start_pressark
    wait_until eval '[ "$(warnings)" -eq 1 ]' || fail "no notice about the hotkeys"
    shot hotkeys-notice
    close_windows Warning
    wait_until eval '[ "$(warnings)" -eq 0 ]' || fail "the notice did not close"
    holds_for 1 eval '[ "$(warnings)" -eq 0 ]' || fail "a second box followed the notice"

    click_on CAPTURE_BUTTON
    wait_until eval '[ "$(warnings)" -eq 1 ]' || fail "capture gave no message"
    shot capture-refused
    close_windows Warning
    wait_until eval '[ "$(warnings)" -eq 0 ]' || fail "the capture message did not close"
    shot capture-after
    click_at 300 200
    click_on START_BUTTON
    holds_for 1 eval '[ "$(presses)" -eq 1 ]' || fail "Start played something after the refused capture"

    close_windows "Ombrix Pressark"
    wait_until eval '! kill -0 "$PRESSARK_PID" 2>/dev/null' || fail "the window's close did not end the program"
    local line
    for line in Start=F7 Stop=F8 Capture=F9; do
        grep -qs "^$line" "$@" || fail "pressark.ini lost $line: $(cat "$@" 2>&1)"
    done
}

# --- two outputs (the every_monitor tests)

# --play of a single left click at each position of $1 (lines "X Y SIDE PX PY": the entry's
# position, then the output, L the other one or R the primary, and the pixel of its target
# that must get it); the primary's target logs to the session's target.log, the other one's
# to $2. With $3 ("X Y PX PY"), the run starts with three clicks there, on the other output,
# whose presses are left out: where the first press on an output can be lost.
play_on_two_targets() {
    local cases=$1 left_log=$2 warm_up=${3:-} list=$SESSION_DIR/list.csv side log seen expected n
    n=$(wc -l <<<"$cases")
    printf 'Number of repeats;1\r\n' >"$list"
    if [ -n "$warm_up" ]; then
        read -r x y _ <<<"$warm_up"
        for _ in 1 2 3; do printf '%s;%s;Single left click;100\r\n' "$x" "$y" >>"$list"; done
        n=$((n + 2))
    fi
    while read -r x y _; do printf '%s;%s;Single left click;0\r\n' "$x" "$y" >>"$list"; done <<<"$cases"
    chmod 644 "$list"
    as_user "$app/pressark" --play "$list" 2>"$SESSION_DIR/play.log" ||
        fail "--play ended with $?: $(cat "$SESSION_DIR/play.log")"
    all_releases() { echo $(($(releases) + $(grep -c '^release' "$left_log"))); }
    wait_until eval '[ "$(all_releases)" -ge "$n" ]' || fail "--play made $(all_releases) of its $n releases"
    for side in L R; do
        log=$SESSION_DIR/target.log
        [ "$side" = R ] || log=$left_log
        seen=$(awk -v skip="$(cut -d' ' -f3- <<<"$warm_up")" -v s="$side" \
            '$1 == "press" && !(s == "L" && $3 " " $4 == skip) {print $3, $4}' "$log")
        expected=$(awk -v s="$side" '$3 == s {print $4, $5}' <<<"$cases")
        [ "$seen" = "$expected" ] || fail "the presses on output $side landed at:
$seen
expected:
$expected"
    done
}
