# Two virtual monitors of different sizes on headless GNOME, through the real RemoteDesktop
# portal with both shared in its dialog: mutter lays them out side by side, the primary (the
# first) at the layout's 0,0 and the smaller one right of it and shorter, so that the desktop
# has a gap below the smaller one. --play clicks the corners of both and a position in the gap
# or beyond the desktop lands on the nearest pixel of a monitor. A full-screen target on each
# monitor logs what it gets in its own pixels.
export GNOME_MONITORS="1280x800 1024x768"
source "$(dirname "$0")/../lib/session.sh"
start_session gnome

other_log=$SESSION_DIR/other.log
"$app/pressark_wayland_target" --fullscreen 1 >"$other_log" 2>&1 &
PIDS+=($!)
wait_until grep -q '^size 1024 768' "$other_log" ||
    fail "the second target did not fill the second monitor: $(cat "$other_log")"

# The primary 0..1279 x 0..799, the other one 1280..2303 x 0..767.
cases="0 0 R 0 0
1279 0 R 1279 0
0 799 R 0 799
1279 799 R 1279 799
1280 0 L 0 0
2303 0 L 1023 0
1280 767 L 0 767
2303 767 L 1023 767
2000 790 L 720 767
-50 400 R 0 400
9000 -9000 L 1023 0"
answer_dialog share-all
play_on_two_targets "$cases" "$other_log" "1792 384 512 384"
dialog_answered
screenshot "/tmp/pressark-gnome-every-monitor.png" || true
echo "PASS clicks reach both of GNOME's monitors"
