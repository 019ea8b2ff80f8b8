# Every column of one row and every row of one column of the 1280x800 desktop, played by the
# Windows program under Wine onto a target covering the whole desktop: each click must arrive
# at the very pixel of its entry, the edges included.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

start_window

ROW=417 COLUMN=641  # neither is a half or a quarter of the screen
list=$SESSION_DIR/sweep.csv
{
    printf 'Number of repeats;1\r\n'
    for ((x = 0; x < 1280; x++)); do printf '%d;%d;Single left click;0\r\n' $x $ROW; done
    for ((y = 0; y < 800; y++)); do printf '%d;%d;Single left click;0\r\n' $COLUMN $y; done
} >"$list"
tail -n +2 "$list" | tr -d '\r' | cut -d';' -f1,2 | tr ';' ' ' >"$SESSION_DIR/expected"
click_on LOAD_BUTTON
wait_until find_window "Open" || fail "no Open dialog"
xdotool type --delay 10 "$(winpath "$list")"
xdotool key Return
wait_until eval 'find_window "Ombrix Pressark" && ! find_window Open' || fail "the list did not load"

# The target goes over everything, Pressark's window too; F7 starts the run.
start_target --whole
xdotool key F7
WAIT_SECONDS=120 expect_presses_at "$SESSION_DIR/expected"
echo "PASS wine pixels: $(wc -l <"$SESSION_DIR/expected") clicks, each on its pixel"
