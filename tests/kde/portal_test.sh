# Where KWin refuses fake input, --play clicks through the RemoteDesktop portal that
# xdg-desktop-portal-kde offers: the portal's remote control dialog is answered through AT-SPI
# as a person would, and the target gets the entries' exact presses, the output's corners
# included. Cancel clicks nothing and says so; pressark --stop during the dialog takes it down
# and ends the run as stopped.
source "$(dirname "$0")/../lib/session.sh"
start_session kde

for tool in /usr/libexec/xdg-desktop-portal /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde \
    pipewire; do
    [ -x "$(command -v "$tool")" ] || { echo "SKIP: $tool is not installed (scripts/deps)"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

# The portal's screen casts go through pipewire; the portals, started on demand by the bus,
# find KWin, and Qt's accessibility bridge lets the test press the dialog's buttons.
as_user_exec pipewire >"$SESSION_DIR/pipewire.log" 2>&1 &
PIDS+=($!)
wait_until eval '[ -S "$RUNTIME/pipewire-0" ]' || fail "pipewire did not start"
as_user dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ||
    fail "the bus did not take the session's environment"

# A copy that no desktop entry names: KWin refuses it fake input.
other=$SESSION_DIR/other
mkdir "$other"
cp "$app/pressark" "$other/"
corners_list >"$SESSION_DIR/list.csv"
chown -R nobody:nogroup "$other"
chmod 644 "$SESSION_DIR/list.csv"

dialog() {
    as_user /usr/bin/python3 "$SESSION_LIB/dialog.py" "$1" >>"$SESSION_DIR/dialog.log" 2>&1 ||
        fail "the portal's dialog was not answered ($1): $(cat "$SESSION_DIR/dialog.log")"
}
# Sets dialog_rect to where the portal's window is once KWin shows it: "X Y W H".
dialog_shown() {
    dialog_rect=
    wait_until eval 'dialog_rect=$(windows | awk -F"|" '\''$2 ~ /portal/ { print $3; exit }'\''); [ -n "$dialog_rect" ]' ||
        fail "KWin shows no window of the portal: $(windows)"
}
# The portal knows a program that is not sandboxed by the systemd unit it runs in, as a
# desktop's launcher starts it: app-ID-N.scope in the user's cgroups. KDE's portal asks the
# user only when it knows who asks. There is no systemd here: the test makes the scope itself.
SCOPE=user.slice/user-65534.slice/user@65534.service/app.slice/app-io.github.pressark.Pressark-$$.scope
# Both trees of a hybrid layout (systemd's own and the unified one), else the unified root.
if [ -d /sys/fs/cgroup/systemd ]; then trees=(/sys/fs/cgroup/systemd /sys/fs/cgroup/unified); else trees=(/sys/fs/cgroup); fi
SCOPES=()
for tree in "${trees[@]}"; do
    [ -d "$tree" ] && mkdir -p "$tree/$SCOPE" 2>/dev/null && SCOPES+=("$tree/$SCOPE")
done
[ ${#SCOPES[@]} -gt 0 ] || { echo "SKIP: the test cannot make the program's scope in /sys/fs/cgroup"; exit 77; }
# A scope goes once its processes have ended; its parents with it unless another test uses them.
remove_scopes() {
    local s tree
    for s in "${SCOPES[@]}"; do WAIT_SECONDS=3 wait_until rmdir "$s" 2>/dev/null || true; done
    for tree in "${trees[@]}"; do (cd "$tree" && rmdir -p "$(dirname "$SCOPE")") 2>/dev/null || true; done
}
trap 'end_session; remove_scopes' EXIT
# Starts --play in the background, in its scope; played waits for its end and sets code.
play() {
    (
        for s in "${SCOPES[@]}"; do echo "$BASHPID" >"$s/cgroup.procs"; done
        as_user_exec "$other/pressark" --play "$SESSION_DIR/list.csv" >"$SESSION_DIR/play.log" 2>&1
    ) &
    PLAY_PID=$!
}
played() {
    code=0
    wait "$PLAY_PID" || code=$?
}

# Cancel: nothing is clicked, and the run says why.
play
dialog cancel
played
[ "$code" -eq 1 ] || fail "--play after Cancel ended with $code: $(cat "$SESSION_DIR/play.log")"
grep -q 'request was cancelled' "$SESSION_DIR/play.log" || fail "no message after Cancel: $(cat "$SESSION_DIR/play.log")"
holds_for 0.5 eval '[ "$(presses)" -eq 0 ]' || fail "a cancelled run clicked: $(buttons)"

# pressark --stop while the dialog is unanswered: the run withdraws it (the portal takes it
# down) and ends as stopped, nothing clicked.
play
dialog wait
ends_by --stop "$PLAY_PID" 3 as_user "$app/pressark" --stop
WAIT_SECONDS=5 wait_until eval '! as_user /usr/bin/python3 "$SESSION_LIB/dialog.py" present' ||
    fail "--stop left the portal's dialog on the screen"
holds_for 0.5 eval '[ "$(presses)" -eq 0 ]' || fail "a run stopped during the dialog clicked: $(buttons)"

# Share: the list is played at its exact pixels, the output's corners included.
play
dialog wait
dialog_shown
[ -z "${KDE_PORTAL_SHOT:-}" ] || screenshot "$KDE_PORTAL_SHOT"
dialog share
played
[ "$code" -eq 0 ] || fail "--play ended with $code: $(cat "$SESSION_DIR/play.log")"
grep -qF "RemoteDesktop portal instead" "$SESSION_DIR/play.log" || fail "the fallback was not announced"
[ "$(grep -c 'KWin did not offer' "$SESSION_DIR/play.log")" -eq 1 ] || fail "the reason came other than once"
wait_until eval '[ "$(releases)" -ge 6 ]' || fail "--play made $(releases) of its 6 releases"
expect_buttons "--play through the portal" "$CORNERS_CLICKS"
holds_for 0.5 eval '[ "$(releases)" -eq 6 ]' || fail "more presses came: $(buttons)"
echo PASS
