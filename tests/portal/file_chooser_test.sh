# The window's file dialogs against the stand-in portal's FileChooser (FileChooserTest.cpp):
# the desktop's dialog where the desktop has one, Qt's own where it has none or the portal
# gives none.
source "$(dirname "$0")/../lib/session.sh"
start_session portal

export FAKE_LOG=$SESSION_DIR/portal.log FAKE_CHOOSER=$SESSION_DIR/chooser
: >"$FAKE_LOG"
echo cancel >"$FAKE_CHOOSER"
coproc PORTAL { exec /usr/bin/python3 "$TESTS_DIR/fake_portal.py" 2>"$SESSION_DIR/fake.log"; }
PIDS+=("$PORTAL_PID")
read -r -t 10 -u "${PORTAL[0]}" answer && [ "$answer" = ready ] || fail "the stand-in portal did not start"

XDG_RUNTIME_DIR=$SESSION_DIR/runtime "$FILE_CHOOSER_TESTS" || fail "the file dialogs failed ($(cat "$SESSION_DIR/fake.log"))"
echo "PASS: the file dialogs through the portal and without it"
