# The Windows window's list keys under Wine, typed with xdotool as a person would: Delete on the
# list, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, Ctrl+D, Ctrl+Down, Enter in a field and Ctrl+S, and the
# Alt letters (a screenshot with Alt held shows them); the list is read back from the files
# Ctrl+S saves.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

start_window
# The texts as they read: the mark of a control's Alt letter is not shown.
field_shows() { find_window "Ombrix Pressark" && tr -d '&' <"$SESSION_DIR/found" | grep -qx "$1"; }
shows_entry() { field_shows "$1" && field_shows "$2"; }
# Into the list from the field before it in the Tab order; the keys then go to the list.
into_list() {
    click_on TIME_LIMIT_FIELD
    xdotool key Tab
}
# The list as Ctrl+S saves it, one "X;Y" per entry, space-separated, against $1 (what $2 left).
saved=0
expect_rows() {
    saved=$((saved + 1))
    local file=$SESSION_DIR/keys$saved rows
    xdotool key ctrl+s
    wait_until find_window "Save As" || fail "$2: Ctrl+S opened no Save As dialog"
    xdotool type --delay 10 "$(winpath "$file")"
    xdotool key Return
    wait_until test -s "$file.csv" || fail "$2: Ctrl+S wrote no $file.csv"
    wait_until eval '! find_window "Save As"' || fail "the Save As dialog stayed open"
    rows=$(tail -n +2 "$file.csv" | tr -d '\r' | cut -d';' -f1,2 | tr '\n' ' ' | sed 's/ $//')
    [ "$rows" = "$1" ] || fail "$2: the list holds $rows, not $1"
}

add_entry 10 20 0 30
add_entry 40 50 0 60
add_entry 70 80 0 90

# --- Delete on the second row, undone and redone
into_list
xdotool key Home Down
wait_until shows_entry 40 50 || fail "Down did not select the second row"
xdotool key Delete
wait_until shows_entry 70 80 || fail "Delete did not remove the second row and select the next"
wait_until field_shows "rows 2" || fail "the list does not show 2 rows after Delete"
expect_rows "10;20 70;80" "after Delete"
xdotool key ctrl+z
wait_until shows_entry 40 50 || fail "Ctrl+Z did not bring the deleted row back selected"
wait_until field_shows "rows 3" || fail "the list does not show the row Ctrl+Z brought back"
expect_rows "10;20 40;50 70;80" "after Ctrl+Z"
xdotool key ctrl+y
expect_rows "10;20 70;80" "after Ctrl+Y"
xdotool key ctrl+z

# --- Ctrl+D duplicates the selected entry below it; Ctrl+Down moves it; Ctrl+Shift+Z redoes
into_list
xdotool key ctrl+d
wait_until field_shows "rows 4" || fail "the list does not show the row Ctrl+D made"
expect_rows "10;20 40;50 40;50 70;80" "after Ctrl+D"
into_list
xdotool key ctrl+Down
expect_rows "10;20 40;50 70;80 40;50" "after Ctrl+Down"
xdotool key ctrl+z ctrl+z
expect_rows "10;20 40;50 70;80" "after two Ctrl+Z"
xdotool key ctrl+shift+z
expect_rows "10;20 40;50 40;50 70;80" "after Ctrl+Shift+Z"
xdotool key ctrl+z

# --- Enter in a field adds as Add does; Delete there edits the field, not the list
type_into X_FIELD 15
xdotool key Return
expect_rows "10;20 40;50 70;80 15;50" "after Enter in the X field"
type_into X_FIELD 16
xdotool key Home Delete
wait_until field_shows 6 || fail "Delete in the X field did not edit it"
expect_rows "10;20 40;50 70;80 15;50" "after Delete in a field"

# --- Alt letters: Alt+X focuses the X field (its text selected), Alt+A adds, Alt+E deletes
# the selected entry; the window with Alt held shows them
xdotool keydown alt
sleep 0.5
import -window root /tmp/pressark-wine-mnemonics.png
xdotool keyup alt
into_list
xdotool key Home
xdotool key alt+x
xdotool type --delay 20 25
xdotool key alt+a
expect_rows "10;20 40;50 70;80 15;50 25;20" "after Alt+X, 25 and Alt+A"
into_list
xdotool key Home alt+e
expect_rows "40;50 70;80 15;50 25;20" "after Alt+E"
