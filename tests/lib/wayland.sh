# The wayland session (start_session wayland): a headless sway of our own, run as an
# unprivileged user (sway refuses root), with the test's pointer and the target window on it;
# with COMPOSITOR=weston, weston with XWayland and neither. Torn down on exit. Gives:
# $SESSION_DIR, $app, the layout's places, as_user, as_user_exec, start_pressark, windows,
# $COMPOSITOR_PID (sway's) and on sway what wayland_desktop.sh gives.

# A session of its own: no display the person running the tests has open.
unset DISPLAY WAYLAND_DISPLAY
begin_session wayland
chmod 755 "$SESSION_DIR"
load_layout

# A screenshot of the output into the file $1 (grim: the compositor's own picture).
screenshot() {
    as_user grim "$SESSION_DIR/home/shot.png" 2>/dev/null && cp "$SESSION_DIR/home/shot.png" "$1"
}

for tool in sway swaymsg grim python3 weston Xwayland xwininfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps)"; exit 77; }
done

# The session's user: nobody when the tests run as root, else whoever runs them. Its runtime
# folder, home and a copy of the programs are its own: the settings file lands beside the
# program, and nothing of the person running the tests is touched.
RUNTIME=$SESSION_DIR/runtime
mkdir -m 700 "$RUNTIME" "$SESSION_DIR/home"
mkdir "$SESSION_DIR/bin"
cp "$PRESSARK" "$TARGET" "$POINTER" "$SESSION_DIR/bin/"
app=$SESSION_DIR/bin
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$RUNTIME" "$SESSION_DIR/home" "$SESSION_DIR/bin"
    AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    AS=()
fi
# Runs a command as the session's user in a plain Wayland session: no X display at all.
as_user() { (as_user_exec "$@"); }
# The same in place of the calling (sub)shell: a background job started with it has the
# program's own process id, which the cleanup can end.
as_user_exec() {
    exec "${AS[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$SESSION_DIR/home" \
        XDG_RUNTIME_DIR="$RUNTIME" XDG_SESSION_TYPE=wayland ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY=$WAYLAND_DISPLAY} \
        ${DISPLAY:+DISPLAY=$DISPLAY} \
        ${SWAYSOCK:+SWAYSOCK=$SWAYSOCK} "$@"
}

# weston with its headless backend and XWayland: a Wayland desktop without the virtual
# pointer. Sets WAYLAND_DISPLAY and DISPLAY (XWayland's, started at its first X client).
start_weston() {
    as_user_exec weston --backend=headless-backend.so --xwayland --socket=wayland-pressark \
        --width=1280 --height=800 >"$SESSION_DIR/weston.log" 2>&1 &
    PIDS+=($!)
    wait_until grep -q 'xserver listening on display' "$SESSION_DIR/weston.log" ||
        fail "weston did not start with XWayland"
    export WAYLAND_DISPLAY=wayland-pressark
    export DISPLAY; DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$SESSION_DIR/weston.log" | head -1)
}

if [ "${COMPOSITOR:-sway}" = weston ]; then
    start_weston
    return 0
fi

# One 1280x800 output; floating windows without borders, so a window's content starts at
# the position the rule gives it; the target, the only tiled window, fills the output.
cat >"$SESSION_DIR/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x800 position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
xwayland disable
for_window [app_id="pressark"] floating enable, move position 600 260
for_window [title="Warning"] floating enable, move position 100 500
CONF
chmod 644 "$SESSION_DIR/sway.conf"

as_user_exec WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$SESSION_DIR/sway.conf" >"$SESSION_DIR/sway.log" 2>&1 &
COMPOSITOR_PID=$!
PIDS+=($COMPOSITOR_PID)
socket() { ls "$RUNTIME" 2>/dev/null | grep -E '^wayland-[0-9]+$' | head -1; }
ipc() { ls "$RUNTIME" 2>/dev/null | grep -E '^sway-ipc.*\.sock$' | head -1; }
wait_until eval '[ -n "$(socket)" ] && [ -n "$(ipc)" ]' || fail "sway did not start"
export WAYLAND_DISPLAY; WAYLAND_DISPLAY=$(socket)
export SWAYSOCK; SWAYSOCK=$RUNTIME/$(ipc)

source "$SESSION_LIB/wayland_desktop.sh"

# sway's windows, one line each: "CAPTION|APP_ID|X Y W H" (the content, borderless).
windows() {
    as_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    yield n
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        yield from walk(c)
for n in walk(json.load(sys.stdin)):
    if n.get("pid"):
        r = n["rect"]
        print("%s|%s|%d %d %d %d" % (n.get("name"), n.get("app_id"), r["x"], r["y"], r["width"], r["height"]))
'
}
# Closes every window whose caption is $1, as its close button would.
close_windows() { as_user swaymsg "[title=\"$1\"] kill" >/dev/null; }

start_test_pointer as_user_exec "$app/pressark_test_pointer"
start_target as_user_exec "$app/pressark_wayland_target"

# The window, as the session's user would start it: no option, the session decides.
start_pressark() {
    as_user_exec "$app/pressark" "$@" >"$SESSION_DIR/pressark.log" 2>&1 &
    PRESSARK_PID=$!
    PIDS+=($PRESSARK_PID)
    wait_until eval '[ -n "$(window_rect pressark)" ]' || fail "the window did not appear on sway"
}
