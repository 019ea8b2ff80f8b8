# The tray on a real desktop: minimising withdraws the window into trayer, a double click on
# the icon brings it back at the same place and in front.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
source "$TESTS_DIR/tray_helpers.sh"
start_pressark_in_tray

# Somewhere else than where it opened, so "the same place" means something.
move_window "$win" 200 150
before=$(client_pos "$win")

xdotool windowminimize "$win"
wait_until is_state "$win" Withdrawn IsUnMapped ||
    fail "minimised window is $(wm_state "$win")/$(map_state "$win"), not withdrawn"
xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$win")" &&
    fail "the hidden window is still in the window manager's client list"

# Double click on the icon in the tray.
xdotool mousemove --window "$icon" 11 11 click --repeat 2 --delay 80 1
wait_until is_state "$win" Normal IsViewable ||
    fail "double click left the window $(wm_state "$win")/$(map_state "$win")"
[ "$(client_pos "$win")" = "$before" ] || fail "restored at $(client_pos "$win"), was at $before"
wait_until eval '[ "$(xprop -root _NET_ACTIVE_WINDOW | awk "{print \$NF}")" = "$(printf 0x%x "$win")" ]' ||
    fail "the restored window is not the active one"

# Shown but covered by another window: a double click brings it to the front.
xmessage -geometry 600x400+150+120 "covering window" &
PIDS+=($!)
cover=$(wait_window xmessage) || fail "the covering window did not appear"
wait_until above "$cover" "$win" || fail "the covering window is not above the main window"
xdotool mousemove --window "$icon" 11 11 click --repeat 2 --delay 80 1
wait_until above "$win" "$cover" || fail "a double click did not bring the shown window to the front"
kill "${PIDS[-1]}"

echo "PASS tray"
