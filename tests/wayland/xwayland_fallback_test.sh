# A Wayland desktop without the virtual pointer (weston): Pressark runs through XWayland with
# the X11 backend and says once, in a warning box, that only X applications can be clicked;
# --play says it on its error output; --backend wayland there explains why nothing can be
# clicked instead of pretending to play.
COMPOSITOR=weston
source "$(dirname "$0")/../lib/session.sh"
start_session wayland

x_windows() { as_user xwininfo -root -tree 2>/dev/null | grep -c "\"$1\":" || true; }
start_pressark() {
    as_user_exec "$app/pressark" >"$SESSION_DIR/pressark.log" 2>&1 &
    PIDS+=($!)
}
start_pressark
wait_until eval '[ "$(x_windows "Ombrix Pressark")" -eq 1 ]' ||
    fail "the window did not come up through XWayland"
wait_until eval '[ "$(x_windows Warning)" -eq 1 ]' || fail "no warning about XWayland"
holds_for 1 eval '[ "$(x_windows Warning)" -eq 1 ]' || fail "more than one warning"
box=$(as_user xwininfo -root -tree | awk '/"Warning":/ {print $1; exit}')
as_user import -window "$box" "$SESSION_DIR/home/box.png" &&
    cp "$SESSION_DIR/home/box.png" /tmp/pressark-wayland-xwayland-warning.png &&
    echo "screenshot: /tmp/pressark-wayland-xwayland-warning.png"

printf '5;5;Single left click;0\r\n' >"$SESSION_DIR/list.csv"
chmod 644 "$SESSION_DIR/list.csv"
as_user "$app/pressark" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.log" ||
    fail "--play through XWayland ended with $?"
grep -q 'it can click only X' "$SESSION_DIR/play.log" || fail "--play did not say it runs through XWayland"
code=0
as_user "$app/pressark" --backend wayland --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/forced.log" || code=$?
[ "$code" -ne 0 ] || fail "--backend wayland played on a compositor without the virtual pointer"
grep -q 'offers no virtual pointer' "$SESSION_DIR/forced.log" || fail "--backend wayland did not say why"
