# The program in a poor environment: no display at all, or a display it may not open. Either
# gives one line on standard error that says what is missing, and exit code 1.
for display in "" ":4242"; do
    code=0
    err=$(env -u DISPLAY -u QT_QPA_PLATFORM ${display:+DISPLAY=$display} timeout 20 "$PRESSARK" \
        2>&1 >/dev/null) || code=$?
    [ "$code" = 1 ] || { echo "FAIL: exit code $code with DISPLAY='$display': $err" >&2; exit 1; }
    [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || { echo "FAIL: not one line: $err" >&2; exit 1; }
    printf '%s' "$err" | grep -q "DISPLAY" || { echo "FAIL: no hint at DISPLAY: $err" >&2; exit 1; }
done
echo "PASS environment: no display"

# A display server without XTEST: the window says so as it opens, and a run says so and plays
# nothing, from the command line and from the window. (This Xvfb turns RECORD off with XTEST, so no observer can watch; with no
# XTEST nothing could be pressed anyway.)
XVFB_EXTENSIONS="-extension XTEST"
source "$(dirname "$0")/../lib/session.sh"
start_session x11
printf 'Number of repeats;1\r\n5;5;Single left click;0\r\n' >"$SESSION_DIR/list.csv"
code=0
"$PRESSARK" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.err" || code=$?
[ "$code" != 0 ] && grep -q "XTEST" "$SESSION_DIR/play.err" ||
    fail "--play without XTEST ended with $code: $(cat "$SESSION_DIR/play.err")"
# A signal while that box shows ends the program at once, as during any other box (the
# launcher gives the program every signal at its default, whatever a background job inherits).
app=$SESSION_DIR/app
mkdir -p "$app"
cp "$PRESSARK" "$app/pressark"
for signal in TERM:143 INT:130; do
    want=${signal#*:} signal=${signal%:*}
    (cd "$app" && exec env --default-signal ./pressark >>"$SESSION_DIR/signalled.log" 2>&1) &
    pid=$!
    PIDS+=("$pid")
    wait_window "Warning" >/dev/null || fail "no warning box at start for a display without XTEST"
    kill -"$signal" "$pid"
    wait_until eval '! kill -0 "$pid" 2>/dev/null' ||
        fail "SIG$signal while the start-up box showed left the program running"
    code=0
    wait "$pid" || code=$?
    [ "$code" = "$want" ] || fail "SIG$signal during the start-up box: exit $code, not $want"
    # The close a signal makes keeps the settings, as the close button does.
    [ -s "$app/pressark.ini" ] || fail "SIG$signal during the start-up box kept no settings"
    rm -f "$app/pressark.ini"
    echo "SIG$signal during the start-up box: exit $code"
done
start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
wait_window "Warning" >/dev/null || fail "no warning box at start for a display without XTEST"
# With no XTEST no key can answer the box; the run's box comes over it.
"$PRESSARK" --start || fail "--start was not delivered"
wait_window "Error" >/dev/null || fail "no error box for a display without XTEST"
echo "PASS environment without XTEST"
