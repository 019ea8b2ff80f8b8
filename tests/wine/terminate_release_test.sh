# A run ended from outside in the middle of a long hold: TerminateProcess gives
# the program no chance to release, and Wine, as Windows, keeps a button sent down through
# SendInput down after its sender has gone. The guardian that the run started releases it: the
# target gets the button's release, the button reads up (GetAsyncKeyState, through the
# target's --button), and the guardian ends with its program.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

start_target
# One entry on the target, each click held 20 s.
printf 'Number of repeats;100\r\nHold time;20000\r\n130;275;Single left click;0\r\n' >"$SESSION_DIR/held.csv"
(cd "$APP" && exec wine pressark.exe --play "$(winpath "$SESSION_DIR/held.csv")") >>"$SESSION_DIR/play.log" 2>&1 &
PIDS+=($!)
wait_until eval '[ "$(downs)" -ge 1 ]' || fail "the run did not press"
guardians() { pgrep -f -- "--win32-release-guard" || true; }
[ -n "$(guardians)" ] || fail "no guardian ran beside the program"
# The program, not its guardian (taskkill /IM would end both).
wine "$BUILD_WINDOWS/click_target.exe" --terminate pressark.exe 2>/dev/null || fail "the run was not found to terminate"
wait_until eval '[ "$(ups)" -ge "$(downs)" ]' ||
    fail "the button stayed down after TerminateProcess: $(tr -d '\r' <"$SESSION_DIR/clicks.log")"
wine "$BUILD_WINDOWS/click_target.exe" --button "$(winpath "$SESSION_DIR/button")" 2>/dev/null
[ "$(tr -d '\r' <"$SESSION_DIR/button")" = up ] ||
    fail "the left button reads $(cat "$SESSION_DIR/button") after the guardian"
wait_until eval '[ -z "$(guardians)" ]' || fail "the guardian outlived its program"
echo "PASS terminate release: $(downs) press, $(ups) release"
