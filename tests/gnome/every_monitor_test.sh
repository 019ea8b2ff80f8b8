# Two virtual monitors of different sizes on headless GNOME, through the real RemoteDesktop
# portal with both shared in its dialog. mutter_layout.py puts the smaller one above the
# primary and shifted right: the layout's 0,0 is on neither, so positions count from the
# primary's top-left, and the other monitor is at negative Y, 256..1279 x -768..-1, with a
# gap left of it above the primary. --play clicks the corners of both and a position in the
# gap or beyond the desktop lands on the nearest pixel of a monitor. A full-screen target on
# each monitor logs what it gets in its own pixels.
export GNOME_MONITORS="1280x800+0+768 1024x768+256+0"
source "$(dirname "$0")/../lib/session.sh"
start_session gnome

other_log=$SESSION_DIR/other.log
"$app/pressark_wayland_target" --fullscreen 1 >"$other_log" 2>&1 &
PIDS+=($!)
wait_until grep -q '^size 1024 768' "$other_log" ||
    fail "the second target did not fill the second monitor: $(cat "$other_log")"

# Each line: the position, the monitor (R the primary, L the other one) and its pixel.
cases="0 0 R 0 0
1279 0 R 1279 0
0 799 R 0 799
1279 799 R 1279 799
256 -768 L 0 0
1279 -768 L 1023 0
256 -1 L 0 767
1279 -1 L 1023 767
100 -300 L 0 468
100 -100 R 100 0
2000 -500 L 1023 268
-50 400 R 0 400
9000 -9000 L 1023 0"
answer_dialog share-all
play_on_two_targets "$cases" "$other_log" "768 -384 512 384"
dialog_answered
screenshot "/tmp/pressark-gnome-every-monitor.png" || true
echo "PASS clicks reach both of GNOME's monitors"
