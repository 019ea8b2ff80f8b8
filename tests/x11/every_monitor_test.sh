# Two RandR monitors of different sizes on one X screen, the smaller one left of the primary
# and lower, so that the desktop has gaps above and below it: `--play` clicks the corners of
# both (positions count from the primary's top-left, the observer sees root coordinates), a
# position in a gap or beyond the desktop lands on the nearest pixel of a monitor, and a
# capture records presses on both monitors in the entries' coordinates.
# MONITORS=outputs (every_output_test.sh) makes them two outputs of Xorg's dummy driver placed
# with xrandr, as real screens are; otherwise they are monitors of Xvfb's one screen.
if [ "${MONITORS:-}" = outputs ]; then
    [ "$(id -u)" -eq 0 ] || { echo "SKIP Xorg with the dummy driver runs as root here"; exit 77; }
    XORG_CONFIG=$(cd "$(dirname "$0")/../lib" && pwd)/two_outputs_dummy.conf
    export XORG_CONFIG
else
    export SCREEN_SIZE=3200x1400x24
fi
source "$(dirname "$0")/../lib/session.sh"
start_session x11
# Root coordinates: the left monitor 0..1279 x 376..1399, the primary 1280..3199 x 0..1079.
if [ "${MONITORS:-}" = outputs ]; then
    xrandr --addmode DUMMY1 1280x1024 &&
        xrandr --fb 3200x1400 --output DUMMY0 --mode 1920x1080 --pos 1280x0 --primary \
            --output DUMMY1 --mode 1280x1024 --pos 0x376 &&
        xrandr >/dev/null ||
        fail "the dummy driver's outputs could not be placed: $(xrandr 2>&1 | head -3)"
    xrandr --listmonitors | grep -q '^ 0: +\*DUMMY0 ' || fail "$(xrandr --listmonitors)"
else
    xrandr --setmonitor left 1280/338x1024/270+0+376 screen >/dev/null 2>&1 &&
        xrandr --setmonitor '*right' 1920/508x1080/286+1280+0 none >/dev/null 2>&1 ||
        { echo "SKIP this X server takes no monitors of its own"; exit 77; }
    xrandr --listmonitors | grep -q '^ 0: \*right ' || fail "$(xrandr --listmonitors)"
fi

app=$SESSION_DIR/app
mkdir -p "$app"
cp "$PRESSARK" "$app/pressark"

# --- --play: each position, as the entry gives it, and where the observer must see it
cases="-1280 376 0 376
-1 376 1279 376
-1280 1399 0 1399
-1 1399 1279 1399
-1270 500 10 500
0 0 1280 0
1919 0 3199 0
0 1079 1280 1079
1919 1079 3199 1079
-600 100 680 376
500 1300 1780 1079
5 1200 1279 1200
2500 500 3199 500
-9000 -9000 0 376"
list=$SESSION_DIR/list.csv
printf 'Number of repeats;1\r\n' >"$list"
while read -r x y _ _; do printf '%s;%s;Single left click;0\r\n' "$x" "$y" >>"$list"; done <<<"$cases"
events=$SESSION_DIR/play.events
start_observer "$events" --seconds 60
"$app/pressark" --play "$list" 2>"$SESSION_DIR/play.err" ||
    fail "--play ended with $?: $(cat "$SESSION_DIR/play.err")"
stop_observer
seen=$(awk '$1 == "press" {print $3, $4}' "$events")
expected=$(awk '{print $3, $4}' <<<"$cases")
[ "$seen" = "$expected" ] || fail "the presses landed at (root coordinates):
$seen
expected:
$expected"

# --- capture: presses on both monitors become entries counted from the primary's corner
start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
"$app/pressark" --capture || fail "--capture found no window"
wait_until button_is_red || fail "the capture did not start"
start_observer "$SESSION_DIR/capture.events" --no-motion
# Left presses 300 ms apart: no two are joined into a double click.
for at in "100 500" "0 1399" "1400 1000" "3199 0" "1279 376"; do
    xdotool mousemove $at click 1
    sleep 0.3
done
stop_observer
"$app/pressark" --capture || fail "--capture did not reach the window to stop"
wait_until eval '! button_is_red' || fail "the capture did not stop"
xdotool windowactivate --sync "$win" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$win")"
click_on SAVE_BUTTON
answer_dialog "Save As" "$SESSION_DIR/captured.csv"
wait_file "$SESSION_DIR/captured.csv"
actual=$(tr -d '\r' <"$SESSION_DIR/captured.csv" | tail -n +2 | cut -d';' -f1-3)
expected="-1180;500;Single left click
-1280;1399;Single left click
120;1000;Single left click
1919;0;Single left click
-1;376;Single left click"
[ "$actual" = "$expected" ] || fail "the captured list is
$actual
expected
$expected
presses seen: $(awk '$1 == "press" {print $3, $4}' "$SESSION_DIR/capture.events" | paste -sd,)"
shot captured-on-both-monitors
echo "PASS clicks and captures reach every monitor"
