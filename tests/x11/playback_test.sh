# The real program plays a short click list on Xvfb: the real pointer goes to each entry's
# pixel and the buttons go down and up in order, held at least about their 10 ms, with the
# 40 ms pause inside a double click. Seen through the RECORD observer.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
open_window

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
expect_run_buttons "$events" "$expected"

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
