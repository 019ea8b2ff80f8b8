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
start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
wait_window "Warning" >/dev/null || fail "no warning box at start for a display without XTEST"
# With no XTEST no key can answer the box; the run's box comes over it.
"$PRESSARK" --start || fail "--start was not delivered"
wait_window "Error" >/dev/null || fail "no error box for a display without XTEST"
echo "PASS environment without XTEST"
