# Two monitors as Xorg joins two screens with Xinerama (RandR is off then, and Qt sees one
# screen across both): the window opens centred on the main monitor (head 0, here the right
# one), not across the middle of the desktop where the two meet; a stored place counts when
# its corner is on either monitor.
[ "$(id -u)" -eq 0 ] || { echo "SKIP Xorg with the dummy driver runs as root here"; exit 77; }
export XORG_CONFIG=$TESTS_DIR/two_screens_xinerama.conf
source "$(dirname "$0")/../lib/session.sh"
start_session x11
source "$TESTS_DIR/monitor_helpers.sh"
heads=$(xdpyinfo -ext XINERAMA | awk '/head #/{print $3, $5}' | paste -sd' ')
[ "$heads" = "1280x1024 1280,0 1280x1024 0,0" ] || fail "the Xinerama heads are: $heads"

# The main monitor spans 1280..2559: its centre is 1920,512.
open_with_place "" ""
expect_centre 1920 512 "with no stored place"
open_with_place 300 200
expect_corner 300 200 "with a stored place on the other monitor"
open_with_place 300 1100
expect_centre 1920 512 "with a stored place below both monitors"
open_with_place 1500 200
expect_corner 1500 200 "with a stored place on the main monitor"
echo "PASS the window opens on the main Xinerama monitor"
