# --play on headless GNOME through the real RemoteDesktop portal, the dialog answered through
# AT-SPI: Cancel and Share with "Allow remote interaction" left off each say what happened and
# what to do, exit 1 and click nothing; Share with the switch on clicks the target at the
# entries' exact pixels, both buttons, double clicks twice, the monitor's corners included.
source "$(dirname "$0")/session.sh"

printf '20;30;Single left click;0\r\n640;500;Double right click;30\r\n1279;799;Double left click;0\r\n0;0;Single right click;0\r\n' \
    >"$SESSION_DIR/home/list.csv"
play() {
    code=0
    "$app/pressark" --play "$SESSION_DIR/home/list.csv" 2>"$LOGS/play.log" || code=$?
}

answer_dialog cancel
play
dialog_answered
[ "$code" -eq 1 ] || fail_logs "--play after Cancel ended with $code"
grep -q 'request was cancelled' "$LOGS/play.log" || fail_logs "no message after Cancel"
answer_dialog share-off
play
dialog_answered
[ "$code" -eq 1 ] || fail_logs "--play after Share without the pointer ended with $code"
grep -q '"Allow remote interaction" was left off' "$LOGS/play.log" ||
    fail_logs "no message after Share without the pointer"
holds_for 0.5 eval '[ "$(presses)" -eq 0 ]' || fail_logs "a refused run clicked: $(buttons)"

answer_dialog share-on
play
dialog_answered
[ "$code" -eq 0 ] || fail_logs "--play ended with $code: $(cat "$LOGS/play.log")"
wait_until eval '[ "$(releases)" -ge 6 ]' || fail_logs "--play made $(releases) of its 6 releases"
expected="press 1 20 30
release 1 20 30
press 3 640 500
release 3 640 500
press 3 640 500
release 3 640 500
press 1 1279 799
release 1 1279 799
press 1 1279 799
release 1 1279 799
press 3 0 0
release 3 0 0"
[ "$(buttons)" = "$expected" ] || fail_logs "--play gave:
$(buttons)
expected:
$expected"
grep -q 'bind keys to "pressark --start"' "$LOGS/play.log" || fail_logs "--play did not say how to bind the hotkeys"
holds_for 0.5 eval '[ "$(releases)" -eq 6 ]' || fail_logs "more presses came: $(buttons)"
echo PASS
