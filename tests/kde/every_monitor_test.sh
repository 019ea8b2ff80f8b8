# Two outputs of different sizes on KWin, the smaller one left of and above KWin's primary (the
# first in its output order, not the one at the layout's 0,0): --play clicks the corners of
# both (positions count from the primary's top-left), and a position in a gap or beyond the
# desktop lands on the nearest pixel of an output. A full-screen target on each output logs
# what it gets in its own pixels (KWin pushes a pointer at a screen's edge back by a pixel,
# unless a full-screen window holds that edge).
export KDE_OUTPUTS=2
source "$(dirname "$0")/../lib/session.sh"
start_session kde

# Layout: Virtual-1 at 0,0, 1024x640 (scale 1.25); the primary Virtual-0 at 1024,100, 1280x800.
# In entries' coordinates: the primary 0..1279 x 0..799, Virtual-1 -1024..-1 x -100..539.
as_user kscreen-doctor output.Virtual-1.scale.1.25 output.Virtual-1.position.0,0 \
    output.Virtual-0.position.1024,100 >"$SESSION_DIR/kscreen.log" 2>&1 ||
    fail "kscreen-doctor did not lay out the outputs: $(tail -3 "$SESSION_DIR/kscreen.log")"
wait_until eval '[ "$(window_rect target)" = "1024 100 1280 800" ]' ||
    fail "the target did not follow the primary: $(windows)"
left_log=$SESSION_DIR/left.log
as_user_exec "$app/pressark_wayland_target" --fullscreen >"$left_log" 2>&1 &
PIDS+=($!)
wait_until grep -q '^size' "$left_log" || fail "the second target did not start"
# The newest target to the other output.
kwin_script 'const ts = workspace.clientList().filter(w => w.resourceClass == "target");
    workspace.sendClientToScreen(ts[ts.length - 1], 1);' >/dev/null
wait_until grep -q '^size 1024 640' "$left_log" ||
    fail "the second target did not fill the left output: $(cat "$left_log"; windows)"
# KWin pushes a pointer at its corner (the layout's 0,0) back by a pixel unless the active
# window is full screen there: the left target is activated once it covers its output, and
# the clicks at that corner come while it is still the one clicked last.
kwin_script 'const ts = workspace.clientList().filter(w => w.resourceClass == "target");
    workspace.activeClient = ts[0];
    workspace.activeClient = ts[ts.length - 1];' >/dev/null

# Each position as the entry gives it, and the output (L left, R primary) and pixel it must
# reach there.
cases="-1024 -100 L 0 0
-1 -100 L 1023 0
-1024 539 L 0 639
-1 539 L 1023 639
-500 700 L 524 639
-9000 -9000 L 0 0
0 0 R 0 0
1279 0 R 1279 0
0 799 R 0 799
1279 799 R 1279 799
600 -50 R 600 0
2000 400 R 1279 400"
play_on_two_targets "$cases" "$left_log"
screenshot "/tmp/pressark-kde-every-monitor.png" || true
echo "PASS clicks reach both of KWin's outputs"
