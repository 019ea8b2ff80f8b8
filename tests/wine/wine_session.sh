# Sourced by the wine tests: a private Xvfb display and the shared 64-bit Wine prefix that
# prefix_setup.sh made, in which every program runs inside one virtual desktop (1280x800), so
# hooks, hotkeys and SendInput see the whole desktop. Needs BUILD_WINDOWS and WINEPREFIX.
set -euo pipefail
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
SESSION_DIR=$(mktemp -d /tmp/pressark-wine.XXXXXX)
source "$(dirname "${BASH_SOURCE[0]}")/../session_common.sh"
# Wine's own processes end with its server, before the session's.
cleanup_wine() {
    wineserver -k 2>/dev/null || true
    cleanup
}
trap cleanup_wine EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then import -window root "/tmp/pressark-fail-$(basename "$0" .sh).png" \
        2>/dev/null && echo "screenshot: /tmp/pressark-fail-$(basename "$0" .sh).png" >&2 || true; fi
    exit 1
}

WAIT_SECONDS=20  # Wine starts slowly
source "$(dirname "${BASH_SOURCE[0]}")/../waits.sh"

start_display() {
    start_xvfb -screen 0 1280x800x24 || fail "Xvfb did not start"
    wait_until xdpyinfo >/dev/null 2>&1 || fail "the display did not answer"
}

# A Windows path for a file of this session.
winpath() { echo "Z:${1//\//\\}"; }

# Writes where the window titled $1 has its client area ("X Y"), "foreground" or
# "background", then its controls' texts, to $SESSION_DIR/found; false while there is no such
# visible window.
find_window() {
    wine "$BUILD_WINDOWS/click_target.exe" --find "$1" "$(winpath "$SESSION_DIR/found")" \
        2>/dev/null || return 1
    sed -i 's/\r$//' "$SESSION_DIR/found"  # written in text mode
}
