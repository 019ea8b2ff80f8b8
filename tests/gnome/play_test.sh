# --play on headless GNOME through the real RemoteDesktop portal, the dialog answered through
# AT-SPI: Cancel and Share with "Allow remote interaction" left off each say what happened and
# what to do, exit 1 and click nothing; Share with the switch on clicks the target at the
# entries' exact pixels, both buttons, double clicks twice, the monitor's corners included.
source "$(dirname "$0")/../lib/session.sh"
start_session gnome

corners_list >"$SESSION_DIR/list.csv"
play() {
    code=0
    "$app/pressark" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.log" || code=$?
}

answer_dialog cancel
play
dialog_answered
[ "$code" -eq 1 ] || fail "--play after Cancel ended with $code"
grep -q 'request was cancelled' "$SESSION_DIR/play.log" || fail "no message after Cancel"
# Share, the switch left off.
answer_dialog share
play
dialog_answered
[ "$code" -eq 1 ] || fail "--play after Share without the pointer ended with $code"
grep -q '"Allow remote interaction" was left off' "$SESSION_DIR/play.log" ||
    fail "no message after Share without the pointer"
holds_for 0.5 eval '[ "$(presses)" -eq 0 ]' || fail "a refused run clicked: $(buttons)"

answer_dialog share-on
play_corners
dialog_answered
echo PASS
