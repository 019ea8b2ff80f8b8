# The gnome session (start_session gnome): a headless GNOME session of our own. The test script
# runs again inside it, as an unprivileged user (nobody when the tests run as root), in a PID
# namespace of its own (unshare --kill-child: nothing outlives it) under dbus-run-session. The
# session has pipewire, wireplumber, headless mutter with one 1280x800 monitor (or the virtual
# monitors of GNOME_MONITORS, "1280x800 1024x768": side by side, the first the primary; with
# places, "1280x800+0+768 1024x768+256+0", mutter_layout.py puts each there), the
# portals started on demand, the test's own pointer (mutter_pointer.py) and a full-screen
# target window on the primary that logs its presses. Gives: $SESSION_DIR, $app (a copy of the programs), as_user,
# answer_dialog, dialog_answered, start_pressark, $COMPOSITOR_PID (mutter's), and what
# wayland_desktop.sh gives but the window's place (the tests find it on a screenshot,
# mutter_shot.py --origin).

if [ -z "${PRESSARK_GNOME_INSIDE:-}" ]; then
    for tool in mutter pipewire wireplumber dbus-run-session /usr/libexec/xdg-desktop-portal \
        /usr/libexec/xdg-desktop-portal-gnome python3 unshare setpriv; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps)"; exit 77; }
    done
    /usr/bin/python3 -c 'import pyatspi, gi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
    dir=$(mktemp -d /tmp/pressark-gnome.XXXXXX)
    trap 'rm -rf "$dir"' EXIT
    chmod 755 "$dir"
    mkdir -m 700 "$dir/runtime" "$dir/home"
    mkdir "$dir/bin"
    # EXTRA_PROGRAMS: more programs for the session (the benchmark's).
    cp "$PRESSARK" "$TARGET" ${EXTRA_PROGRAMS:-} "$dir/bin/"
    # The scripts run again inside as the session's user, from a copy it can read: the test
    # folder, this library and the benchmarks that play in the session.
    root=$(cd "$SESSION_LIB/../.." && pwd)
    script=$(realpath --relative-to="$root" "$0")
    mkdir -p "$dir/src/tests" "$dir/src/bench"
    cp -r "$root/tests/gnome" "$root/tests/lib" "$dir/src/tests/"
    cp "$root/bench/playback.sh" "$root/bench/gnome-playback.sh" "$dir/src/bench/"
    [ -f "$dir/src/$script" ] || fail "$0 is not a script of tests/gnome or bench"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody:nogroup "$dir"
        AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        NS=(unshare --pid --fork --kill-child --mount-proc)
    else
        AS=()
        NS=(unshare --map-current-user --pid --fork --kill-child --mount-proc)
    fi
    status=0
    "${NS[@]}" "${AS[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$dir/home" \
        XDG_RUNTIME_DIR="$dir/runtime" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME \
        LANG=C.UTF-8 PRESSARK_GNOME_INSIDE="$dir" TESTS_DIR="$dir/src/tests/gnome" \
        GNOME_MONITORS="${GNOME_MONITORS:-1280x800}" \
        dbus-run-session -- bash "$dir/src/$script" ${PASS_ARGS:-} || status=$?
    exit "$status"
fi

# --- inside the session, as its user: the folder is the one made outside, removed there
SESSION_NAME=gnome
SESSION_DIR=$PRESSARK_GNOME_INSIDE
app=$SESSION_DIR/bin
PIDS=()
cleanup() {
    local i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
cd "$SESSION_DIR/home"

# The test runs as the session's user already.
as_user() { "$@"; }

# A screenshot of the monitor (mutter_shot.py), once the session can take one.
screenshot() {
    [ -n "${HAND_PID:-}" ] &&
        /usr/bin/python3 "$SESSION_LIB/mutter_shot.py" "$1" >>"$SESSION_DIR/shot.log" 2>&1
}

pipewire >"$SESSION_DIR/pipewire.log" 2>&1 &
PIDS+=($!)
wait_until eval '[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]' || fail "pipewire did not start"
wireplumber >"$SESSION_DIR/wireplumber.log" 2>&1 &
PIDS+=($!)
export WAYLAND_DISPLAY=wayland-pressark
monitors=()
for size in $GNOME_MONITORS; do monitors+=(--virtual-monitor "${size%%+*}"); done
mutter --headless --wayland --no-x11 --wayland-display "$WAYLAND_DISPLAY" \
    "${monitors[@]}" >"$SESSION_DIR/mutter.log" 2>&1 &
COMPOSITOR_PID=$!
PIDS+=($COMPOSITOR_PID)
WAIT_SECONDS=30 wait_until eval '[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]' ||
    fail "mutter did not start"
case $GNOME_MONITORS in *+*)
    # The layout in place before anything that finds the monitors starts.
    /usr/bin/python3 "$SESSION_LIB/mutter_layout.py" $GNOME_MONITORS >"$SESSION_DIR/layout.log" 2>&1 ||
        fail "mutter did not place its monitors: $(cat "$SESSION_DIR/layout.log")"
    ;;
esac
# The portals, started on demand by the bus, find the desktop and its display.
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE

source "$SESSION_LIB/wayland_desktop.sh"
start_test_pointer /usr/bin/python3 "$SESSION_LIB/mutter_pointer.py"
start_target "$app/pressark_wayland_target" --fullscreen
# The target's first press after it appears can be lost while mutter maps it: click a corner
# until one arrives, then start from an empty log.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    hand move 1279 799
    hand click 1
    sleep 0.2
    [ "$(presses)" -ge 1 ] && break
done
[ "$(presses)" -ge 1 ] || fail "the test's pointer cannot click the target"
clear_target

# Answers the next "Remote desktop" dialog in the background (share-on, share-off, cancel);
# dialog_answered waits for it.
answer_dialog() {
    /usr/bin/python3 "$SESSION_LIB/dialog.py" "$1" >"$SESSION_DIR/dialog.log" 2>&1 &
    DIALOG_PID=$!
}
dialog_answered() { wait "$DIALOG_PID" || fail "the dialog was not answered: $(cat "$SESSION_DIR/dialog.log")"; }

# The window, as a user would start it: no option, the session decides. The accessibility
# bridge lets the test press its buttons by name.
start_pressark() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app/pressark" "$@" >"$SESSION_DIR/pressark.log" 2>&1 &
    PRESSARK_PID=$!
    PIDS+=($PRESSARK_PID)
}
