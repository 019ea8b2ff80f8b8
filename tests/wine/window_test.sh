# The Windows program under Wine, driven with xdotool as a person would: a list saved through
# the system's Save dialog has the Linux test's bytes; a short list plays onto the target
# program (pixels, buttons, order, double clicks); an invalid X shows the error box.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

start_target
start_window
# The label reads the program file's version resource; the window has no version of its own.
grep -qx "Version $PRESSARK_VERSION" "$SESSION_DIR/found" || fail "the version label: $(cat "$SESSION_DIR/found")"

field_shows() { find_window "Ombrix Pressark" && tr -d "&" <"$SESSION_DIR/found" | grep -qx "$1"; }

# --- the same two entries and bytes as the Linux files test
add_entry 100 200 0 1000
add_entry 50 60 1 250
type_into REPEATS_FIELD 3
printf 'Number of repeats;3\r\n100;200;Single left click;1000\r\n50;60;Single right click;250\r\n' \
    >"$SESSION_DIR/expected.csv"
click_on SAVE_BUTTON
wait_until find_window "Save As" || fail "no Save As dialog"
xdotool type --delay 20 "$(winpath "$SESSION_DIR/first")"
xdotool key Return
wait_until test -s "$SESSION_DIR/first.csv" || fail "first.csv was not written"
cmp -s "$SESSION_DIR/first.csv" "$SESSION_DIR/expected.csv" ||
    fail "first.csv holds: $(od -c "$SESSION_DIR/first.csv")"
import -window root /tmp/pressark-wine-window.png

# --- playback onto the target: buttons, order and double clicks, in both halves of the
# desktop (pixels_test.sh sweeps every column and row)
click_on CLEAR_BUTTON
add_entry 100 200 0 100
add_entry 150 601 1 100
add_entry 333 757 2 100
type_into REPEATS_FIELD 1
before=$(grep -c . "$SESSION_DIR/clicks.log")
click_on START_BUTTON
played() { [ "$(grep -c . "$SESSION_DIR/clicks.log")" -ge $((before + 8)) ]; }
wait_until played || fail "the target saw: $(tail -n +2 "$SESSION_DIR/clicks.log")"
expected='down left 100 200
up left 100 200
down right 150 601
up right 150 601
down left 333 757
up left 333 757
down left 333 757
up left 333 757'
seen=$(tail -n +$((before + 1)) "$SESSION_DIR/clicks.log" | tr -d "\r" | cut -d" " -f1-4)
[ "$seen" = "$expected" ] || fail "the target saw:
$seen"
wait_until field_shows "1/1" || fail "the progress label does not show 1/1"

# --- a run through more rows than the list shows: the fields follow it to its last entry,
# and the list's keyboard moves on from the row the run left selected (Wine's list view takes
# its focused row from us only when a key comes; without it, Up would start from row 0)
list=$SESSION_DIR/long.csv
{ printf 'Number of repeats;1\r\n'
  for ((i = 0; i < 30; i++)); do
      printf '%d;%d;Single left click;0\r\n' $((20 + 10 * i)) $((100 + i))
  done
} >"$list"
click_on LOAD_BUTTON
wait_until find_window "Open" || fail "no Open dialog"
xdotool type --delay 10 "$(winpath "$list")"
xdotool key Return
wait_until eval 'find_window "Ombrix Pressark" && ! find_window Open' ||
    fail "the long list did not load"
before=$(grep -c . "$SESSION_DIR/clicks.log")
click_on START_BUTTON
ups() { tail -n +$((before + 1)) "$SESSION_DIR/clicks.log" | grep -c "^up" || true; }
wait_until eval '[ "$(ups)" -ge 30 ]' || fail "the long list did not play ($(ups) clicks)"
wait_until eval 'field_shows 310 && field_shows 129' ||
    fail "after the run the fields show: $(tail -n +4 "$SESSION_DIR/found")"
# Into the list with the keyboard: Tab from the field before it (a click there selects no row).
click_on TIME_LIMIT_FIELD
xdotool key Tab Up
wait_until eval 'field_shows 300 && field_shows 128' ||
    fail "Up in the list after the run led to: $(tail -n +4 "$SESSION_DIR/found")"

# --- an invalid X
type_into X_FIELD 12a
click_on ADD_BUTTON
wait_until find_window "Error" || fail "no box titled Error"
grep -qx "You have introduced invalid coordinates!" "$SESSION_DIR/found" ||
    fail "the box says: $(cat "$SESSION_DIR/found")"
xdotool key Return
wait_until eval '! find_window Error' || fail "the error box stayed open"

# --- capture: started with its button, presses on the target (left, right, middle) become
# entries with the target's own times between them; F9 stops it
click_on CLEAR_BUTTON
click_on CAPTURE_BUTTON
wait_until field_shows "Stop advanced capture" || fail "the capture did not start"
before=$(grep -c . "$SESSION_DIR/clicks.log")
xdotool mousemove 60 100 click 1
wait_until eval '[ "$(grep -c "^down" <(tail -n +$((before + 1)) "$SESSION_DIR/clicks.log"))" -ge 1 ]'
sleep 0.4  # the user's pause: two presses less than 200 ms apart would be one double click
xdotool mousemove 80 150 click 3
wait_until eval '[ "$(grep -c "^down" <(tail -n +$((before + 1)) "$SESSION_DIR/clicks.log"))" -ge 2 ]'
xdotool mousemove 100 200 click 2
wait_until eval '[ "$(grep -c "^down" <(tail -n +$((before + 1)) "$SESSION_DIR/clicks.log"))" -ge 3 ]'
xdotool key F9
wait_until field_shows "Start advanced capture" || fail "F9 did not stop the capture"
mapfile -t presses < <(tail -n +$((before + 1)) "$SESSION_DIR/clicks.log" | tr -d '\r' | grep '^down')
t1=$(cut -d' ' -f5 <<<"${presses[0]}") t2=$(cut -d' ' -f5 <<<"${presses[1]}")
click_on SAVE_BUTTON
wait_until find_window "Save As" || fail "no Save As dialog"
xdotool type --delay 20 "$(winpath "$SESSION_DIR/captured")"
xdotool key Return
wait_until test -s "$SESSION_DIR/captured.csv" || fail "captured.csv was not written"
lines=$(tr -d '\r' <"$SESSION_DIR/captured.csv")
grep -qx "60;100;Single left click;$((t2 - t1))" <<<"$lines" ||
    fail "captured.csv holds: $lines (presses at $t1 and $t2)"
grep -q "^80;150;Single right click;" <<<"$lines" || fail "captured.csv holds: $lines"
grep -q "^100;200;Single middle click;" <<<"$lines" || fail "captured.csv holds: $lines"

# --- hotkeys while the window is hidden in the tray: F7 plays the captured list
wait_until field_shows foreground || fail "the window is not active"
xdotool key alt+space n  # the window menu's Minimize: into the tray
wait_until eval '! find_window "Ombrix Pressark"' || fail "the window did not hide"
before=$(grep -c . "$SESSION_DIR/clicks.log")
xdotool mousemove 300 700
xdotool key F7
wait_until eval 'tail -n +$((before + 1)) "$SESSION_DIR/clicks.log" | grep -q "^down left 60 100"' ||
    fail "F7 did not play the list while hidden"
# The run's last presses land on the target and make it the active window: the window comes
# back from the tray after them, or the click on its banner below races them.
wait_until eval 'tail -n +$((before + 1)) "$SESSION_DIR/clicks.log" | grep -q "^up middle 100 200"' ||
    fail "F7 did not play the whole list while hidden: $(tail -n +$((before + 1)) "$SESSION_DIR/clicks.log")"

# --- the tray icon: a double click restores the window
xdotool mousemove $TRAY_X $TRAY_Y click --repeat 2 --delay 80 1
wait_until find_window "Ombrix Pressark" || fail "a double click on the tray icon did not restore"

# --- a second start brings the hidden window back and ends at once. Under Wine a window
# brought back is in front but not always active: a click on the banner makes it active for
# the window menu.
click_on BANNER
wait_until field_shows foreground || fail "a click on the window did not make it active"
xdotool key alt+space n
wait_until eval '! find_window "Ombrix Pressark"' || fail "the window did not hide again"
(cd "$APP" && exec wine pressark.exe) >"$SESSION_DIR/second.log" 2>&1 &
SECOND_PID=$!
wait_until find_window "Ombrix Pressark" || fail "a second start did not bring the window back"
wait_until eval '! kill -0 $SECOND_PID 2>/dev/null' || fail "the second start did not end"

# --- F8 ends a long run within its slice
type_into REPEATS_FIELD 500
before=$(grep -c . "$SESSION_DIR/clicks.log")
click_on START_BUTTON
downs() { tail -n +$((before + 1)) "$SESSION_DIR/clicks.log" | grep -c '^down' || true; }
wait_until eval '[ "$(downs)" -ge 2 ]' || fail "the long run did not start"
xdotool key F8
# No press for longer than an entry's delay (at most 1 s here): a run still going adds some.
quiet() { local a; a=$(downs); sleep 1.5; [ "$(downs)" -eq "$a" ]; }
ended=0
for _ in 1 2 3 4; do quiet && { ended=1; break; }; done
[ "$ended" -eq 1 ] || fail "presses went on after F8 ($(downs) so far)"
find_window "Ombrix Pressark" || fail "the window is gone"
grep -qx "500/500" "$SESSION_DIR/found" && fail "the run played to its end despite F8"

# --- the tray menu's last item, Exit, ends the program, which writes its settings
choose_tray_exit /tmp/pressark-wine-tray.png
for _ in $(seq 100); do kill -0 "$PRESSARK_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$PRESSARK_PID" 2>/dev/null && fail "Exit in the tray menu did not end the program"
pattern=$'^\\[Hotkeys\\]\nStart=F7\nStop=F8\nCapture=F9\n\n\\[General\\]\nMinimizeOnStart=0\nStartX=[0-9]+\nStartY=[0-9]+$'
[[ "$(cat "$APP/pressark.ini")" =~ $pattern ]] || fail "pressark.ini holds: $(od -c "$APP/pressark.ini")"
echo "PASS wine window"
