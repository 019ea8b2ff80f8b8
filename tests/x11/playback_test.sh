# The real program plays a short click list on Xvfb: the real pointer goes to each entry's
# pixel and the buttons go down and up in order, held at least about their 10 ms, with the
# 40 ms pause inside a double click. Seen through the RECORD observer.
source "$TESTS_DIR/session.sh"
start_pressark

win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
xdotool windowactivate --sync "$win" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y: the client area on the screen

# Types one entry into the fields and presses Add; type_index picks the click type. No waits:
# the program takes the clicks and keys in the order the server got them, so each Add comes
# after its own fields and before the next entry's.
add_entry() {
    local x=$1 y=$2 delay=$3 type_index=$4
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

# The right clicks land on the window's own banner (a right click on the desktop would open
# the window manager's menu); the left clicks on the bare desktop.
bx=$((X + BANNER_X)) by=$((Y + BANNER_Y))
add_entry 20 30 0 0       # Single left click
add_entry "$bx" "$by" 30 3  # Double right click
add_entry 640 790 0 2     # Double left click

events=$SESSION_DIR/events
start_observer "$events" --seconds 40
click_on START_BUTTON
# Start's own click, then five presses of the run.
releases() { grep -c '^release' "$events" || true; }
wait_until eval '[ "$(releases)" -ge 6 ]' || fail "the run made $(releases) of its 6 releases"
# Nothing more may follow; the run's last click had no delay after it.
holds_for 0.5 eval '[ "$(releases)" -eq 6 ]' || fail "more button events came after the run"
stop_observer

buttons=$(grep -E '^(press|release)' "$events" | tail -n +3 | awk '{print $1, $2, $3, $4}')
expected="press 1 20 30
release 1 20 30
press 3 $bx $by
release 3 $bx $by
press 3 $bx $by
release 3 $bx $by
press 1 640 790
release 1 640 790
press 1 640 790
release 1 640 790"
[ "$buttons" = "$expected" ] || fail "button events:
$buttons
expected:
$expected
all events:
$(cat "$events")"

# The pointer moved to each pixel before its press.
for at in "20 30" "$bx $by" "640 790"; do
    grep -q "^motion $at " "$events" || fail "no motion to $at"
done

# Server times, checked loosely (whole milliseconds, stamped when a busy server gets to each
# event): each first press is held (10 ms), and the second click of a double comes 40 ms
# after the first. Without the sleeps both would be about 0.
times=($(grep -E '^(press|release)' "$events" | tail -n +3 | awk '{print $5}'))
apart() { echo $((times[$2] - times[$1])); }
for pair in "0 1" "2 3" "6 7"; do
    set -- $pair
    [ "$(apart "$1" "$2")" -ge 5 ] || fail "press $1 held $(apart "$1" "$2") ms"
done
for pair in "3 4" "7 8"; do
    set -- $pair
    [ "$(apart "$1" "$2")" -ge 30 ] || fail "double click gap $(apart "$1" "$2") ms"
done
echo "PASS playback"
