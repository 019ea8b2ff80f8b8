# A StatusNotifierItem tray (KDE Plasma, GNOME's AppIndicator extension, waybar) sends a click
# on the icon as the item's Activate, never a double click: one Activate brings the window
# back from the tray, and the tooltip shows a run's progress.
if [ -z "${PRESSARK_SNI_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
    /usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || { echo "SKIP: python3-dbus is not installed"; exit 77; }
    exec env PRESSARK_SNI_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../lib/session.sh"
start_session x11
source "$TESTS_DIR/tray_helpers.sh"

log=$SESSION_DIR/watcher.log
/usr/bin/python3 "$TESTS_DIR/status_notifier_watcher.py" "$log" 2>"$log.err" &
PIDS+=($!)
wait_until grep -q '^ready' "$log" || fail "the stand-in tray did not start: $(cat "$log.err")"

start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
wait_until grep -q '^item ' "$log" || fail "the program registered no StatusNotifierItem"
read -r _ service path < <(grep '^item ' "$log" | tail -1)
item() {
    dbus-send --session --print-reply --dest="$service" "$path" "$@"
}
tooltip() {
    item org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:ToolTip |
        grep -o 'string "[^"]*"' | sed -n 2p
}

xdotool windowminimize "$win"
wait_until is_state "$win" Withdrawn IsUnMapped ||
    fail "minimised window is $(wm_state "$win")/$(map_state "$win"), not hidden into the tray"
item org.kde.StatusNotifierItem.Activate int32:0 int32:0 >/dev/null
wait_until is_state "$win" Normal IsViewable ||
    fail "one Activate left the window $(wm_state "$win")/$(map_state "$win")"

# The tooltip: the title alone, then the run's progress while a run plays.
[ "$(tooltip)" = 'string "Ombrix Pressark"' ] || fail "the tooltip at rest: $(tooltip)"
xdotool windowactivate --sync "$win" 2>/dev/null || true
type_into X_FIELD 5; type_into Y_FIELD 5; type_into DELAY_FIELD 30000
click_on ADD_BUTTON
type_into REPEATS_FIELD 4
click_on START_BUTTON
wait_until eval '[ "$(tooltip)" = "string \"Ombrix Pressark – 1/4\"" ]' ||
    fail "the tooltip during the run: $(tooltip)"
echo "PASS tray_status_notifier"
