# Two outputs of different sizes on sway, the smaller one left of the primary and higher, so
# that the desktop has gaps above the primary and below the left one: --play clicks the
# corners of both (positions count from the output at the layout's 0,0), and a position in a
# gap or beyond the desktop lands on the nearest pixel of an output. A target window fills
# each output and logs what it gets in its own pixels.
source "$(dirname "$0")/../lib/session.sh"
start_session wayland

# Layout: the primary HEADLESS-1 0..1279 x 0..799, HEADLESS-2 -1024..-1 x -100..667.
as_user swaymsg create_output >/dev/null || fail "sway made no second output"
as_user swaymsg output HEADLESS-2 resolution 1024x768 >/dev/null &&
    as_user swaymsg -- output HEADLESS-2 position -1024 -100 >/dev/null ||
    fail "sway did not place the second output"
as_user swaymsg focus output HEADLESS-2 >/dev/null
left_log=$SESSION_DIR/left.log
as_user_exec "$app/pressark_wayland_target" >"$left_log" 2>&1 &
PIDS+=($!)
wait_until grep -q '^size 1024 768' "$left_log" || fail "the second target did not fill its output"

# Each position as the entry gives it, and the output (L left, R primary) and pixel it must
# reach there.
cases="0 0 R 0 0
1279 0 R 1279 0
0 799 R 0 799
1279 799 R 1279 799
-1024 -100 L 0 0
-1 -100 L 1023 0
-1024 667 L 0 767
-1 667 L 1023 767
-500 750 L 524 767
600 -50 R 600 0
2000 400 R 1279 400
-9000 -9000 L 0 0"
play_on_two_targets "$cases" "$left_log"
screenshot "/tmp/pressark-wayland-every-monitor.png" || true
echo "PASS clicks reach both of sway's outputs"
