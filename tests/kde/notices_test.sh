# What KDE's Wayland session does not allow, said as on sway: with the hotkeys of a fresh
# start (F7, F8, F9) the window gives one notice, not a failure box per hotkey, keeps the hint
# in its hotkey area and the hotkeys for pressark.ini; advanced capture refuses with its reason.
source "$(dirname "$0")/../lib/session.sh"
start_session kde

refusals_at_first_start "$SESSION_DIR/home/.config/pressark/pressark.ini" "$app/pressark.ini"
! grep -q 'XWayland' "$SESSION_DIR/pressark.log" || fail "the window fell back to XWayland: $(cat "$SESSION_DIR/pressark.log")"
