# Two monitors side by side on one X screen, the right one primary: with no stored place, the
# window opens centred on the primary monitor, not across the middle of the whole screen where
# the two meet, nor on the first monitor.
export SCREEN_SIZE=2560x1024x24
source "$TESTS_DIR/session.sh"
xrandr --setmonitor left 1280/338x1024/270+0+0 screen >/dev/null 2>&1 &&
    xrandr --setmonitor '*right' 1280/338x1024/270+1280+0 none >/dev/null 2>&1 ||
    { echo "SKIP this X server takes no monitors of its own"; exit 77; }
start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"

# The client area's centre, within the frame's few pixels of the monitor's centre (1920,512).
read -r left top < <(xwininfo -id "$win" |
    awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')
cx=$((left + WINDOW_WIDTH / 2)) cy=$((top + WINDOW_HEIGHT / 2))
[ "$cx" -ge 1890 ] && [ "$cx" -le 1950 ] && [ "$cy" -ge 482 ] && [ "$cy" -le 542 ] ||
    fail "the window's centre is at $cx,$cy, not on the primary monitor's centre 1920,512"
echo "PASS centred on the primary monitor"
