# The kde session (start_session kde): a headless KWin of our own in a session of its own (a
# PID namespace under dbus-run-session, so nothing outlives it), run as an unprivileged user
# with a private home and runtime folder; the target window full screen on it and the test's
# pointer through KWin's fake input. Torn down on exit. Gives: $SESSION_DIR, $app, $RUNTIME,
# the layout's places, as_user, as_user_exec, allow_fake_input, start_pressark, kwin_script,
# windows, close_windows, and what wayland_desktop.sh gives. A test may define more_entries
# to add desktop entries before KWin reads them.

unset DISPLAY WAYLAND_DISPLAY
begin_session kde
chmod 755 "$SESSION_DIR"
load_layout

for tool in kwin_wayland dbus-run-session unshare nsenter setpriv /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps)"; exit 77; }
done
/usr/bin/python3 -c 'import dbus' 2>/dev/null || { echo "SKIP: python3-dbus is not installed (scripts/deps)"; exit 77; }
# A PID namespace of its own, and a user to drop to: root's tools.
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the KDE session is made as root (PID namespace, its own user)"; exit 77; }

# The session's user is nobody; its runtime folder, home, programs and desktop entries are
# its own. kwin_wayland is a copy: the installed file carries a file capability that a
# namespace cannot grant, and KWin wants its name to end in kwin_wayland.
RUNTIME=$SESSION_DIR/runtime
mkdir -m 700 "$RUNTIME"
mkdir -p "$SESSION_DIR/home/.config" "$SESSION_DIR/bin" "$SESSION_DIR/share/applications"
cp "$TARGET" "$POINTER" "$(command -v kwin_wayland)" "$SESSION_DIR/bin/"
# Pressark as a user installs it with its own prefix: the program in bin/ and the desktop entry
# that names it, which is what KWin reads before it offers fake input.
cmake --install "$BUILD_DIR" --prefix "$SESSION_DIR" >"$SESSION_DIR/install.log" 2>&1 ||
    fail "cmake --install failed"
app=$SESSION_DIR/bin
AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
SOCKET=kde-pressark

# KWin gives fake input only to a program whose desktop entry starts it by its absolute path
# and names the interface; the entries must be there before KWin looks for them. The test's
# pointer gets one of its own.
allow_fake_input() {
    local program=$1 name
    name=$(basename "$program")
    cat >"$SESSION_DIR/share/applications/test-$name.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=$name
Exec=$program
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
ENTRY
}
allow_fake_input "$app/pressark_test_pointer"
# A test may add entries of its own before KWin reads them.
if declare -F more_entries >/dev/null; then more_entries; fi
# Windows land where the tests expect them, without frames: Pressark's window at 600,260, all
# of it on the output, its boxes where KWin puts them; the target fills the output, kept below
# the others (an active full-screen window would cover them all).
cat >"$SESSION_DIR/home/.config/kwinrulesrc" <<'RULES'
[General]
count=3
rules=1,2,3

[1]
Description=the main window
wmclass=pressark
wmclassmatch=1
title=Ombrix Pressark
titlematch=1
position=600,260
positionrule=2
noborder=true
noborderrule=2

[2]
Description=the boxes
wmclass=pressark
wmclassmatch=1
noborder=true
noborderrule=2

[3]
Description=the target, which a click must not raise above the others
wmclass=target
wmclassmatch=1
below=true
belowrule=2
RULES
chown -R nobody:nogroup "$RUNTIME" "$SESSION_DIR/home" "$SESSION_DIR/bin" "$SESSION_DIR/share"

# KWin, as the namespace's first program under dbus-run-session; the bus's address is left
# in the runtime folder for the programs the test starts inside. KDE_OUTPUTS outputs of
# 1280x800 (one unless the test sets it), side by side.
unshare --pid --fork --kill-child --mount-proc "${AS[@]}" \
    env -i PATH=/usr/local/bin:/usr/bin:/bin \
    HOME="$SESSION_DIR/home" XDG_RUNTIME_DIR="$RUNTIME" \
    XDG_DATA_DIRS="$SESSION_DIR/share:/usr/local/share:/usr/share" \
    XDG_CONFIG_HOME="$SESSION_DIR/home/.config" XDG_CURRENT_DESKTOP=KDE \
    XDG_SESSION_TYPE=wayland KDE_FULL_SESSION=true QT_LOGGING_RULES=kwin_scripting.debug=true \
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$XDG_RUNTIME_DIR/bus"
        exec "$0" --virtual --width 1280 --height 800 --output-count "$2" --socket "$1" --no-lockscreen' \
    "$app/kwin_wayland" "$SOCKET" "${KDE_OUTPUTS:-1}" >"$SESSION_DIR/kwin.log" 2>&1 &
SESSION_PID=$!
# unshare ignores TERM while it waits. Its child, the namespace's first process, loses the
# signal unshare would send it at its death when it drops to the session's user, so it is
# ended too: its death takes the whole namespace with it.
end_session() {
    kill -KILL "$SESSION_PID" ${NS_PID:+"$NS_PID"} 2>/dev/null
    cleanup
}
trap end_session EXIT
wait_until eval '[ -S "$RUNTIME/$SOCKET" ] && [ -s "$RUNTIME/bus" ]' || fail "KWin did not start"
# The namespace's first process, whose namespaces the test's programs enter.
NS_PID=$(cat "/proc/$SESSION_PID/task/$SESSION_PID/children")
NS_PID=${NS_PID%% *}
BUS=$(cat "$RUNTIME/bus")

# Runs a command as the session's user inside the session: KWin knows a client by its
# program file, which it can see only for a process in its own PID namespace.
as_user() { (as_user_exec "$@"); }
as_user_exec() {
    exec nsenter --target "$NS_PID" --pid --mount -- "${AS[@]}" \
        env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$SESSION_DIR/home" \
        XDG_RUNTIME_DIR="$RUNTIME" XDG_DATA_DIRS="$SESSION_DIR/share:/usr/local/share:/usr/share" \
        XDG_CONFIG_HOME="$SESSION_DIR/home/.config" XDG_CURRENT_DESKTOP=KDE \
        XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$SOCKET" DBUS_SESSION_BUS_ADDRESS="$BUS" "$@"
}

# A screenshot of the output into the file $1, through KWin's own picture of it (ScreenShot2,
# which KWin keeps for programs whose desktop entry asks for it, unless told otherwise as here).
screenshot() {
    as_user /usr/bin/python3 "$SESSION_LIB/kwin_shot.py" "$SESSION_DIR/home/shot.png" 2>>"$SESSION_DIR/shot.log" &&
        cp "$SESSION_DIR/home/shot.png" "$1"
}

source "$SESSION_LIB/wayland_desktop.sh"
start_test_pointer as_user_exec "$app/pressark_test_pointer"
start_target as_user_exec "$app/pressark_wayland_target" --fullscreen

# The window, as the session's user would start it: no option, the session decides.
start_pressark() {
    as_user_exec "$app/pressark" "$@" >"$SESSION_DIR/pressark.log" 2>&1 &
    PRESSARK_PID=$!
    PIDS+=($PRESSARK_PID)
}

# Runs the JavaScript $1 in KWin and prints what it print()s, through KWin's scripting (its
# print() lands in KWin's log). $1 may use workspace, as KWin's scripts do.
kwin_script() {
    local name=script${EPOCHREALTIME/./}
    local script=$SESSION_DIR/home/$name.js
    printf '%s\nprint("%s done");\n' "${1//print(/print(\"$name|\" + }" "$name" >"$script"
    chmod 644 "$script"
    as_user dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript "string:$script" "string:$name" >/dev/null
    as_user dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.start >/dev/null
    wait_until grep -q "^js: $name done" "$SESSION_DIR/kwin.log" || fail "KWin's script did not run"
    as_user dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript "string:$name" >/dev/null
    sed -n "s/^js: $name|//p" "$SESSION_DIR/kwin.log"
}
# KWin's windows, one line each: "CAPTION|CLASS|X Y W H" (without frames, the client area).
windows() {
    kwin_script 'for (const w of workspace.clientList()) { const g = w.frameGeometry;
        print(w.caption + "|" + w.resourceClass + "|" + g.x + " " + g.y + " " + g.width + " " + g.height); }'
}
# Closes every window whose caption is $1, as its close button would.
close_windows() {
    kwin_script "for (const w of workspace.clientList()) if (w.caption == \"$1\") w.closeWindow();" >/dev/null
}
