# The real program as a native Wayland client on KWin, clicking through its fake input: --play
# and the window both click the target at the entries' exact pixels, with the right buttons,
# in order, double clicks twice; pressark --stop ends a window's run. Seen by the target
# window, which logs what it gets.
source "$(dirname "$0")/../lib/session.sh"
start_session kde

play_corners
# Fake input, not XWayland.
! grep -q 'XWayland' "$SESSION_DIR/play.log" || fail "--play fell back to XWayland: $(cat "$SESSION_DIR/play.log")"
clear_target

window_run
