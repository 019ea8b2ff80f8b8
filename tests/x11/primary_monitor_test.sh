# Two RandR monitors side by side on one X screen, the right one primary: the window opens
# centred on the primary monitor (the left one starts at the desktop's 0,0, but is not the
# primary one), and a stored place counts when its corner is on either monitor.
# With no primary monitor at all, the first one the server lists takes its part, as in Qt and
# for the clicks' coordinates.
export SCREEN_SIZE=2560x1024x24
source "$(dirname "$0")/../lib/session.sh"
start_session x11
source "$TESTS_DIR/monitor_helpers.sh"
xrandr --setmonitor left 1280/338x1024/270+0+0 screen >/dev/null 2>&1 &&
    xrandr --setmonitor '*right' 1280/338x1024/270+1280+0 none >/dev/null 2>&1 ||
    { echo "SKIP this X server takes no monitors of its own"; exit 77; }

open_with_place "" ""
expect_centre 1920 512 "with no stored place"
open_with_place 300 200
expect_corner 300 200 "with a stored place on the left monitor"
open_with_place 1500 200
expect_corner 1500 200 "with a stored place on the primary monitor"
open_with_place 300 1100
expect_centre 1920 512 "with a stored place below both monitors"

# No primary: the first monitor listed is the one on the right.
xrandr --delmonitor left >/dev/null && xrandr --delmonitor right >/dev/null ||
    fail "the monitors could not be taken away"
xrandr --setmonitor first 1280/338x1024/270+1280+0 screen >/dev/null &&
    xrandr --setmonitor second 1280/338x1024/270+0+0 none >/dev/null ||
    fail "the monitors without a primary could not be made"
xrandr --listmonitors | grep -q '^ 0: first ' || fail "$(xrandr --listmonitors)"
open_with_place "" ""
expect_centre 1920 512 "with no primary monitor"
echo "PASS the window opens on the primary RandR monitor"
