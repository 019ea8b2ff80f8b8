# A long run keeps flat memory on Qt's X connection: Xlib holds a record of every request
# until an answer passes it, and the fake pointer events get none, so the output must let
# them go as it goes. 30,000 events through the real output; the records kept stay bounded.
source "$(dirname "$0")/../lib/session.sh"
start_session x11

most=$("$BACKLOG") || fail "the pointer output did not run: $most"
echo "most requests unanswered: $most"
[ "$most" -le 5000 ] || fail "Xlib kept $most unanswered requests after 30,000 events"
echo "PASS request backlog"
