# Two monitors of different sizes on Xorg's dummy driver, the smaller one left of the primary
# and lower, with Wine drawing straight onto the X display (a Wine virtual desktop always
# shows one monitor): EnumDisplayMonitors shows both; --play reaches the corners of both, every
# column of a row across both and every row of a column of the left one, pixel for pixel, and
# a position in a gap or beyond the desktop lands on the nearest pixel of a monitor; the
# window reopens on the left monitor; a capture records presses on both monitors in the
# entries' coordinates.
[ "$(id -u)" -eq 0 ] || { echo "SKIP Xorg with the dummy driver runs as root here"; exit 77; }
XORG_CONFIG=$(cd "$(dirname "$0")/../lib" && pwd)/two_outputs_dummy.conf
export XORG_CONFIG
source "$(dirname "$0")/../lib/session.sh"
start_session wine

start_wine_display
# Root coordinates: the left monitor 0..1279 x 376..1399, the primary 1280..3199 x 0..1079.
# Windows counts from the primary's corner: the left monitor is -1280..-1 x 376..1399. The
# last xrandr polls the outputs: until then the server reports DUMMY1 disconnected to whoever
# asks for its current state, as Wine does, and Wine leaves a disconnected output out.
xrandr --addmode DUMMY1 1280x1024 &&
    xrandr --fb 3200x1400 --output DUMMY0 --mode 1920x1080 --pos 1280x0 --primary \
        --output DUMMY1 --mode 1280x1024 --pos 0x376 &&
    xrandr >/dev/null ||
    fail "the dummy driver's outputs could not be placed: $(xrandr 2>&1 | head -3)"
ROOT_X=1280 # the primary's corner on the X screen

# The label's prefix runs everything in a virtual desktop: a copy of it without one.
cp -a "$WINEPREFIX" "$SESSION_DIR/prefix"
export WINEPREFIX=$SESSION_DIR/prefix
wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 ||
    fail "the label's prefix has no virtual desktop to take away"
wineserver -w # the desktop of that first start was still a virtual one

wine "$BUILD_WINDOWS/click_target.exe" --monitors "$(winpath "$SESSION_DIR/monitors")" ||
    fail "the monitors could not be listed"
monitors=$(tr -d '\r' <"$SESSION_DIR/monitors" | sort)
[ "$monitors" = "-1280 376 1280 1024
0 0 1920 1080 primary
virtual -1280 0 3200 1400" ] || fail "Wine shows the monitors as
$monitors"

# --- --play: each position, as the entry gives it, and where the target must see it
cases="-1280 376 -1280 376
-1 376 -1 376
-1280 1399 -1280 1399
-1 1399 -1 1399
0 0 0 0
1919 0 1919 0
0 1079 0 1079
1919 1079 1919 1079
-600 100 -600 376
500 1300 500 1079
5 1200 -1 1200
2500 500 1919 500
-9000 -9000 -1280 376"
ROW=700 COLUMN=-641 # the row crosses both monitors; the column is the left one's
list=$SESSION_DIR/list.csv
{
    printf 'Number of repeats;1\r\n'
    while read -r x y _ _; do printf '%s;%s;Single left click;0\r\n' "$x" "$y"; done <<<"$cases"
    for ((x = -1280; x < 1920; x++)); do printf '%d;%d;Single left click;0\r\n' $x $ROW; done
    for ((y = 376; y < 1400; y++)); do printf '%d;%d;Single left click;0\r\n' $COLUMN $y; done
} >"$list"
{
    awk '{print $3, $4}' <<<"$cases"
    for ((x = -1280; x < 1920; x++)); do echo "$x $ROW"; done
    for ((y = 376; y < 1400; y++)); do echo "$COLUMN $y"; done
} >"$SESSION_DIR/expected"
start_target --whole
pressark --play "$(winpath "$list")" 2>"$SESSION_DIR/play.err" ||
    fail "--play ended with $?: $(cat "$SESSION_DIR/play.err")"
expect_presses_at "$SESSION_DIR/expected"
kill "${PIDS[-1]}"

# --- the window reopens where it was on the left monitor; capture: presses on both monitors
# become entries counted from the primary's corner
printf '[General]\r\nStartX=-1100\r\nStartY=600\r\n' >"$APP/pressark.ini"
start_window
[ "$FX,$FY" = "-1100,600" ] || fail "the window opened at $FX,$FY, not where it was at -1100,600"
OX=$((OX + ROOT_X)) # click_on takes the X screen's coordinates
click_on CAPTURE_BUTTON
field_shows() { find_window "Ombrix Pressark" && tr -d "&" <"$SESSION_DIR/found" | grep -qx "$1"; }
wait_until field_shows "Stop advanced capture" || fail "the capture did not start"
# The target over the whole desktop takes the presses (X sends Wine none over the bare root).
rm "$SESSION_DIR/clicks.log"
start_target --whole
n=0
# Left presses 400 ms apart: no two are joined into a double click.
for at in "100 500" "0 1399" "1400 1000" "3199 0" "1279 376"; do
    xdotool mousemove $at click 1
    n=$((n + 1))
    wait_until eval '[ "$(downs)" -ge $n ]' || fail "the press at $at did not reach the target"
    sleep 0.4
done
kill "${PIDS[-1]}"
# A hotkey reaches Wine only through a window of its own that has the X focus: none has now.
pressark --capture || fail "--capture did not reach the window ($?)"
wait_until field_shows "Start advanced capture" || fail "--capture did not stop the capture"
shot captured-on-both-monitors
click_on SAVE_BUTTON
wait_until find_window "Save As" || fail "no Save As dialog"
xdotool type --delay 20 "$(winpath "$SESSION_DIR/captured")"
xdotool key Return
wait_until test -s "$SESSION_DIR/captured.csv" || fail "captured.csv was not written"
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
the target saw: $(tr -d '\r' <"$SESSION_DIR/clicks.log" | awk '$1 == "down" {print $3, $4}' | paste -sd,)"
echo "PASS wine: clicks and captures reach every monitor"
