# What Wayland does not allow, said plainly: with the hotkeys of a fresh start (F7, F8, F9)
# the window gives one notice, not a failure box per hotkey, and keeps them for pressark.ini;
# advanced capture refuses with its reason and does not look as if it were recording.
source "$(dirname "$0")/../lib/session.sh"
start_session wayland

refusals_at_first_start "$app/pressark.ini"

# The notice came once for good: the next start shows the window and no box, and the hint in
# the hotkey area still says how to bind keys.
grep -q '^HotkeysUnavailable=1' "$app/pressark.ini" || fail "the notice was not remembered: $(cat "$app/pressark.ini")"
start_pressark
window_origin
holds_for 1.5 eval '[ "$(warnings)" -eq 0 ]' || fail "the notice came again at the next start"
shot second-start
