# The portal session (start_session portal): the test script runs again on a private session
# bus of its own (dbus-run-session), with no display and no desktop; the program is copied
# into the session's folder. Gives: $SESSION_DIR, $app.

if [ -z "${PRESSARK_FAKE_BUS:-}" ]; then
    for tool in dbus-run-session /usr/bin/python3; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps)"; exit 77; }
    done
    /usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || { echo "SKIP: python3-dbus is not installed"; exit 77; }
    exec env PRESSARK_FAKE_BUS=1 dbus-run-session -- bash "$0"
fi

begin_session portal
mkdir "$SESSION_DIR/bin"
mkdir -m 700 "$SESSION_DIR/runtime"
cp "$PRESSARK" "$SESSION_DIR/bin/"
app=$SESSION_DIR/bin
