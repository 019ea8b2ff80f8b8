# Sourced by the tray tests after session.sh: reading a window's state and finding the tray icon.

# ICCCM state of a client window: Normal, Iconic, or Withdrawn (openbox deletes WM_STATE when
# it lets a window go, which means the same).
wm_state() {
    local s
    s=$(xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/{print $3}')
    echo "${s:-Withdrawn}"
}

map_state() { xwininfo -id "$1" | awk '/Map State:/{print $3}'; }

# Top-left corner of the client area on the screen, as "X,Y".
client_pos() { xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x "," y}'; }

is_state() { [ "$(wm_state "$1")" = "$2" ] && [ "$(map_state "$1")" = "$3" ]; }

# True when window $1 is stacked above window $2 (the window manager's stacking order).
above() {
    local list
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g')
    local a b
    a=$(grep -nix "$(printf '0x%x' "$1")" <<<"$list" | cut -d: -f1)
    b=$(grep -nix "$(printf '0x%x' "$2")" <<<"$list" | cut -d: -f1)
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}

# The program's icon window embedded in trayer's panel, or nothing.
tray_icon() {
    xwininfo -root -tree | awk '
        /"panel": \("panel" "trayer"\)/ { inpanel = 1; next }
        inpanel && /"pressark": \("pressark" "pressark"\)/ { print $1; exit }'
}

# The open pop-up menu of the tray icon: a mapped override-redirect top-level of this program.
tray_menu() {
    local w
    for w in $(xwininfo -root -children | awk '/"pressark": \("pressark" "pressark"\)/{print $1}'); do
        if xwininfo -id "$w" | grep -q 'Override Redirect State: yes' &&
            [ "$(map_state "$w")" = IsViewable ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Starts trayer and the program; sets $win (the main window) and $icon (its tray icon).
start_pressark_in_tray() {
    start_tray
    start_pressark
    win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
    icon=""
    wait_until eval 'icon=$(tray_icon); [ -n "$icon" ]' || fail "no pressark icon in trayer's panel"
}
