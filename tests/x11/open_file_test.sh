# Loads and their boxes: "pressark FILE" opens the window with the file loaded, as Load from
# file loads it (its list saves back with the same bytes); a second "pressark FILE" raises the
# running window and says the file was not opened there. Closing the window from the window
# manager while the invalid-line boxes of a load show ends the load and the program, and keeps
# the settings, for a load from the Open dialog and for one from the command line.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

LISTS=$SESSION_DIR/lists
mkdir -p "$LISTS"
app=$SESSION_DIR/app
mkdir -p "$app"
cp "$PRESSARK" "$app/pressark"
error_box() { xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -1; }

# Starts the window with the given arguments; sets $win and $pid.
open_window() {
    (cd "$app" && exec ./pressark "$@" >>"$SESSION_DIR/pressark.log" 2>&1) &
    pid=$!
    PIDS+=("$pid")
    win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
}

# --- pressark FILE: the list, its repeat count and the rows, as the file has them
printf 'Number of repeats;3\r\n100;200;Single left click;1000\r\n50;60;Double right click;250\r\n' \
    >"$LISTS/good.csv"
open_window "$LISTS/good.csv"
xdotool windowactivate --sync "$win" 2>/dev/null || true
click_on SAVE_BUTTON
answer_dialog "Save As" "$LISTS/saved.csv"
wait_file "$LISTS/saved.csv"
cmp -s "$LISTS/saved.csv" "$LISTS/good.csv" || fail "the list opened saves as: $(od -c "$LISTS/saved.csv")"

# A second start with a file brings the first window back and says the file was not opened.
xdotool windowminimize "$win"
code=0
"$app/pressark" "$LISTS/good.csv" 2>"$SESSION_DIR/second.err" || code=$?
[ "$code" = 1 ] && grep -q "was not opened in it" "$SESSION_DIR/second.err" ||
    fail "a second start with a file ended with $code: $(cat "$SESSION_DIR/second.err")"
wait_until eval 'xdotool search --onlyvisible --name "^Ombrix Pressark\$" >/dev/null' ||
    fail "the first window did not come back"
# Clicked as a person would, once it is painted and in front: a click that comes as it is
# mapped again can be lost (seen once: Load's click opened no dialog).
wait_until window_painted "$win" || fail "the window that came back was not painted"
xdotool windowactivate --sync "$win" 2>/dev/null || true

# --- closing the window while a load shows the box of an invalid line
{
    printf 'Number of repeats;1\r\n'
    for i in $(seq 200); do printf 'broken line %d\r\n' "$i"; done
} >"$LISTS/bad.csv"

# Closes the main window from the window manager once a box shows; the program must end, having
# written its settings, with no box left.
close_during_boxes() {
    wait_until eval '[ -n "$(error_box)" ]' || fail "$1: no box for an invalid line"
    rm -f "$app/pressark.ini"
    wmctrl -i -c "$win"
    wait_until eval '! kill -0 "$pid" 2>/dev/null' ||
        fail "$1: the program went on after the close (boxes showing: $(error_box | wc -l))"
    local code=0
    wait "$pid" || code=$?
    [ "$code" = 0 ] || fail "$1: the program ended with $code"
    [ -s "$app/pressark.ini" ] || fail "$1: the settings were not kept"
    [ -z "$(error_box)" ] || fail "$1: a box stayed"
    echo "$1: the close ended the load and the program"
}

click_on LOAD_BUTTON
answer_dialog "Open" "$LISTS/bad.csv"
close_during_boxes "Load from file"

open_window "$LISTS/bad.csv"
close_during_boxes "pressark FILE"
echo "PASS open file"
