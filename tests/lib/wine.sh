# The wine session (start_session wine): the Windows program as scripts/build-windows built
# it, a private Xvfb display (start_wine_display) and the shared 64-bit Wine prefix that
# tests/wine/prefix_setup.sh made, in which every program runs inside one virtual desktop
# (1280x800), so hooks, hotkeys and SendInput see the whole desktop. Needs BUILD_WINDOWS,
# WINEPREFIX and LAYOUT. Gives: $SESSION_DIR, the layout's places, the program in $APP,
# winpath, pressark, start_target (click_target.exe, its log in $SESSION_DIR/clicks.log),
# downs, ups, expect_presses_at, start_window, find_window, window_origin, click_on,
# type_into, add_entry, choose_tray_exit.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64

# The tests use the Windows build as it stands; they never build it themselves.
for file in pressark.exe click_target.exe pressark_unit_tests.exe ignoring_launcher.exe pipe_client.exe; do
    [ -f "$BUILD_WINDOWS/$file" ] || {
        echo "FAIL: no $BUILD_WINDOWS/$file: build the Windows program first" \
            "(scripts/build-windows; scripts/test does it after the Linux build)" >&2
        exit 1
    }
done

begin_session wine
# Wine's own processes end with its server, before the session's.
cleanup_wine() {
    wineserver -k 2>/dev/null || true
    cleanup
}
trap cleanup_wine EXIT
load_layout

WAIT_SECONDS=20  # Wine starts slowly

# The Wine desktop's system tray: the last icon of the taskbar, at its right end.
TRAY_X=1269 TRAY_Y=790

# The display the virtual desktop is drawn on.
start_wine_display() {
    start_display || fail "no X display could be started"
}

# A Windows path for a file of this session.
winpath() { echo "Z:${1//\//\\}"; }

# The program in a folder of its own, as a user unpacks it, where it keeps its pressark.ini.
APP=$SESSION_DIR/app
mkdir -p "$APP"
cp "$BUILD_WINDOWS/pressark.exe" "$APP/"
pressark() { wine "$APP/pressark.exe" "$@"; }

# The target program, which logs what reaches it to $SESSION_DIR/clicks.log; arguments go
# after the log's name (--whole).
start_target() {
    wine "$BUILD_WINDOWS/click_target.exe" "$(winpath "$SESSION_DIR/clicks.log")" "$@" \
        >"$SESSION_DIR/target.log" 2>&1 &
    PIDS+=($!)
    wait_until grep -q "^ready" "$SESSION_DIR/clicks.log" 2>/dev/null || fail "the target did not start"
}
downs() { grep -c '^down' "$SESSION_DIR/clicks.log" || true; }
ups() { grep -c '^up' "$SESSION_DIR/clicks.log" || true; }

# Waits until the target has logged as many presses as the file $1 has lines ("X Y"), then
# fails unless they arrived at those points in that order.
expect_presses_at() {
    local expected arrived=$SESSION_DIR/arrived
    expected=$(wc -l <"$1")
    wait_until eval '[ "$(downs)" -ge '"$expected"' ]' || true
    tr -d '\r' <"$SESSION_DIR/clicks.log" | awk '$1 == "down" { print $3, $4 }' >"$arrived"
    cmp -s "$1" "$arrived" && return 0
    local elsewhere
    elsewhere=$(paste -d' ' "$1" "$arrived" | awk '$1 != $3 || $2 != $4')
    fail "$(wc -l <"$arrived") of $expected clicks arrived, $(wc -l <<<"$elsewhere") of them elsewhere; first differences (expected, arrived):
$(head -5 <<<"$elsewhere")"
}

# The window, started from its folder with the given arguments: PRESSARK_PID is its process,
# OX,OY (window_origin) its place once it is on show.
start_window() {
    (cd "$APP" && exec wine pressark.exe "$@") >>"$SESSION_DIR/pressark.log" 2>&1 &
    PRESSARK_PID=$!
    PIDS+=($PRESSARK_PID)
    wait_until find_window "Ombrix Pressark" || fail "the main window did not appear"
    window_origin
}

# Writes where the window titled $1 has its client area and its frame ("X Y LEFT TOP"),
# "foreground" or "background", then its controls' texts, to $SESSION_DIR/found; false while
# there is no such visible window.
find_window() {
    wine "$BUILD_WINDOWS/click_target.exe" --find "$1" "$(winpath "$SESSION_DIR/found")" \
        2>/dev/null || return 1
    sed -i 's/\r$//' "$SESSION_DIR/found"  # written in text mode
}

# Chooses Exit, the last item of the tray icon's menu: right-clicks the icon, waits for the
# menu and clicks its last row (keys typed before the menu has the keyboard are lost). With a
# file name, a screenshot of the open menu goes there first.
choose_tray_exit() {
    xdotool mousemove "$TRAY_X" "$TRAY_Y" click 3
    wait_until eval 'wine "$BUILD_WINDOWS/click_target.exe" --menu "$(winpath "$SESSION_DIR/menu")" 2>/dev/null' ||
        fail "the tray menu did not open"
    [ -z "${1:-}" ] || import -window root "$1"
    local left top right bottom
    read -r left top right bottom < <(tr -d '\r' <"$SESSION_DIR/menu")
    xdotool mousemove $(((left + right) / 2)) $((bottom - 8)) click 1
}

# The main window's client area (OX,OY) and frame (FX,FY) on the screen, as find_window
# last wrote them.
window_origin() { read -r OX OY FX FY <"$SESSION_DIR/found"; }

# Clicks the centre of a control of the main window (at OX,OY), by its name in the layout
# (ADD_BUTTON): the Windows window has the Linux one's layout, in pixels at 96 DPI.
click_on() {
    control_centre "$1"
    xdotool mousemove $((OX + CX)) $((OY + CY)) click 1
}

# Replaces the text of a field of the main window (X_FIELD).
type_into() {
    click_on "$1"
    xdotool key End shift+Home
    xdotool type --delay 20 "$2"
}

# One entry through the fields and Add: X, Y, the click type's place in the drop-down, the
# delay.
add_entry() {
    type_into X_FIELD "$1"
    type_into Y_FIELD "$2"
    type_into DELAY_FIELD "$4"
    xdotool key Tab Home
    local i
    for ((i = 0; i < $3; i++)); do xdotool key Down; done
    click_on ADD_BUTTON
}
