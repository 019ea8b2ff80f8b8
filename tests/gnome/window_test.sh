# The window on headless GNOME: the portal's dialog comes at the first run, not at start-up;
# Cancel gives a box that says what to do and plays nothing; the next Start asks again and,
# shared with the switch on, clicks the target at the entries' exact pixels with both buttons
# and double clicks; pressark --stop ends a run, and during the dialog withdraws it; capture
# refuses with its reason; a list at the pointer is refused before the dialog; SIGTERM during
# the dialog ends the program. The window is worked through AT-SPI.
source "$(dirname "$0")/../lib/session.sh"
start_session gnome

ui() { /usr/bin/python3 "$SESSION_LIB/qtui.py" "$@" 2>>"$SESSION_DIR/qtui.log" || fail "qtui $* failed: $(tail -1 "$SESSION_DIR/qtui.log")"; }
# The click type by the wheel over its drop-down (Qt's bridge cannot pick an entry of one):
# up to the first entry, then down to the one asked.
TYPES=("Single left click" "Single right click" "Double left click" "Double right click")
choose() {
    local i
    for i in "${!TYPES[@]}"; do [ "${TYPES[i]}" = "$1" ] && break; done
    hand move $((wx + tx)) $((wy + ty))
    local step
    for step in 1 2 3; do hand wheel -1; done
    for ((step = 0; step < i; step++)); do hand wheel 1; done
    ui type-is "$1"
}
# No hotkeys set: nothing to say about them at start.
printf '[Hotkeys]\r\nStart=\r\nStop=\r\nCapture=\r\n' >"$app/pressark.ini"
start_pressark
# Where the window is: its client area found on a screenshot, the controls' places in it
# from AT-SPI.
read -r ww wh <<<"$(ui size)"
origin=$(/usr/bin/python3 "$SESSION_LIB/mutter_shot.py" --origin "$ww" "$wh" 2>>"$SESSION_DIR/shot.log") ||
    fail "the window was not found on the screen"
read -r wx wy _ <<<"$origin"
read -r tx ty <<<"$(ui type-centre)"
ui set "X coordinate" 20 set "Y coordinate" 30 set "Delay after click in milliseconds" 0 press Add
ui set "X coordinate" 640 set "Y coordinate" 500
choose "Double right click"
ui press Add
ui set "X coordinate" 1279 set "Y coordinate" 799
choose "Double left click"
ui press Add
ui set "X coordinate" 0 set "Y coordinate" 0
choose "Single right click"
ui press Add rows 4
# No dialog came while the window started and the list was made.
! /usr/bin/python3 "$SESSION_LIB/dialog.py" present || fail "the portal asked before the first run"
shot window

answer_dialog cancel
ui press Start
dialog_answered
message=$(ui text)
echo "$message" | grep -q 'request was cancelled' || fail "Cancel gave no message: $message"
shot cancelled
ui ok
holds_for 0.5 eval '[ "$(presses)" -eq 0 ]' || fail "a cancelled run clicked: $(buttons)"

# --- pressark --stop while the dialog is unanswered: the run withdraws it and ends, nothing
# is clicked
dialog() { /usr/bin/python3 "$SESSION_LIB/dialog.py" "$@" >>"$SESSION_DIR/dialog.log" 2>&1; }
ui press Start
dialog wait || fail "the next Start did not ask again"
"$app/pressark" --stop || fail "--stop during the dialog was not delivered"
WAIT_SECONDS=5 wait_until eval '! dialog present' || fail "--stop left the dialog on the screen"
holds_for 1 eval '[ "$(presses)" -eq 0 ]' || fail "the run stopped during the dialog clicked: $(buttons)"

ui press Start
dialog wait || fail "the Start after the stop did not ask again"
shot remote-desktop-dialog
answer_dialog share-on
dialog_answered
wait_until eval '[ "$(releases)" -ge 6 ]' || fail "the window's run made $(releases) of its 6 releases: $(buttons)"
expect_buttons "the window's run" "$CORNERS_CLICKS"
shot window-after-run

# --- pressark --stop during a run with 1000 ms delays: the session stays, no dialog
# The target is above the window now (mutter raises what is clicked): the click type stays
# as the last entry left it.
ui press "Clear list" set "X coordinate" 300 set "Y coordinate" 200 \
    set "Delay after click in milliseconds" 1000 press Add press Add press Add rows 3
stop_during_run
expect_buttons "the stopped run" "press 3 300 200
release 3 300 200"

# --- capture: refused with its reason, as on any Wayland desktop
ui press "Start advanced capture"
message=$(ui text)
echo "$message" | grep -q 'Advanced capture cannot record clicks in this Wayland session' ||
    fail "capture gave no reason: $message"
ui ok

# --- a new window with a list at the pointer (the portal cannot read where it is) refuses at
# Start before the desktop asks; then a SIGTERM while the dialog is unanswered takes it down
# and ends the program with the signal's code, nothing clicked
kill "$PRESSARK_PID"
wait "$PRESSARK_PID" || true
printf 'pointer;pointer;Single left click;0\r\n' >"$SESSION_DIR/pointer.csv"
clear_target
start_pressark "$SESSION_DIR/pointer.csv"
ui rows 1 press Start
message=$(ui text)
echo "$message" | grep -q 'cannot read where it is' || fail "a list at the pointer gave no message: $message"
! dialog present || fail "the desktop was asked for the pointer of a list it cannot play"
ui ok
ui press "Clear list" set "X coordinate" 300 set "Y coordinate" 200 press Add rows 1 press Start
dialog wait || fail "Start did not ask for the pointer"
ends_by TERM "$PRESSARK_PID" 143
WAIT_SECONDS=5 wait_until eval '! dialog present' || fail "SIGTERM left the dialog on the screen"
holds_for 0.5 eval '[ "$(presses)" -eq 0 ]' || fail "the window clicked after SIGTERM: $(buttons)"
echo PASS
