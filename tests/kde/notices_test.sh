# What KDE's Wayland session does not allow, said as on sway: with the hotkeys of a fresh
# start (F7, F8, F9) the window gives one notice, not a failure box per hotkey, keeps the hint
# in its hotkey area and the hotkeys for pressark.ini; advanced capture refuses with its reason.
# The notice comes at the first start of a fresh install only.
source "$(dirname "$0")/../lib/session.sh"
start_session kde

refusals_at_first_start "$SESSION_DIR/home/.config/pressark/pressark.ini" "$app/pressark.ini"
! grep -q 'XWayland' "$SESSION_DIR/pressark.log" || fail "the window fell back to XWayland: $(cat "$SESSION_DIR/pressark.log")"

# The installed copy keeps its settings in ~/.config/pressark, which a fresh install does not
# have at its first start: the notice's note made it, so the next start shows no box.
ini=$SESSION_DIR/home/.config/pressark/pressark.ini
grep -q '^HotkeysUnavailable=1' "$ini" || fail "the notice was not remembered: $(cat "$ini" 2>&1)"
start_pressark
window_origin
holds_for 1.5 eval '[ "$(warnings)" -eq 0 ]' || fail "the notice came again at the next start"
