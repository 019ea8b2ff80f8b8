# Sourced by the tray tests after start_session x11: reading a window's state and finding the
# tray icon.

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

# Window ids of the direct children of a window.
child_windows() { xwininfo -id "$1" -children 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'; }

# The program's icon as the tray embedded it, or nothing. Trayer keeps one socket window per
# icon in its panel and reparents the icon into it (XEMBED); only a window found there counts,
# never a top-level of the program that merely looks like an icon, and only once the program
# has mapped it (the XEMBED_MAPPED flag) and it is viewable, so that it can take a click.
tray_icon() {
    local panel socket w pid
    panel=$(tray_panel)
    [ -n "$panel" ] || return 0
    for socket in $(child_windows "$panel"); do
        for w in $(child_windows "$socket"); do
            xprop -id "$w" WM_CLASS 2>/dev/null | grep '= "pressark", "pressark"$' >/dev/null || continue
            pid=$(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{ print $NF }')
            [ -z "${PRESSARK_PID:-}" ] || [ "$pid" = "$PRESSARK_PID" ] || continue
            xprop -id "$w" _XEMBED_INFO 2>/dev/null | grep -E '= 0x[0-9a-f]+, 0x[0-9a-f]*[13579bdf]$' >/dev/null ||
                continue
            [ "$(map_state "$w")" = IsViewable ] || continue
            echo "$w"
            return 0
        done
    done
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

# A long run with "Minimize on Start" from the window $win: one press at the start, then a long
# wait (a press while the tray menu is open would close it); returns once it has minimised
# the window.
start_minimising_run() {
    type_into X_FIELD 5; type_into Y_FIELD 5; type_into DELAY_FIELD 30000
    click_on ADD_BUTTON
    type_into REPEATS_FIELD 100
    click_on MINIMIZE_ON_START_CHECK
    click_on START_BUTTON
    wait_until is_state "$win" Iconic IsUnMapped || fail "the run did not minimise the window"
}
