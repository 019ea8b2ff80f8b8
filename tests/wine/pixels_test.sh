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
expected=$(wc -l <"$SESSION_DIR/expected")
for _ in $(seq 1200); do
    [ "$(downs)" -ge "$expected" ] && break
    sleep 0.1
done
tr -d '\r' <"$SESSION_DIR/clicks.log" | awk '$1 == "down" { print $3, $4 }' >"$SESSION_DIR/arrived"
if ! cmp -s "$SESSION_DIR/expected" "$SESSION_DIR/arrived"; then
    short=$(paste -d' ' "$SESSION_DIR/expected" "$SESSION_DIR/arrived" | awk '$1 != $3 || $2 != $4' | wc -l)
    fail "$(wc -l <"$SESSION_DIR/arrived") of $expected clicks arrived, $short of them elsewhere; first differences (expected, arrived):
$(paste -d' ' "$SESSION_DIR/expected" "$SESSION_DIR/arrived" | awk '$1 != $3 || $2 != $4' | head -5)"
fi
echo "PASS wine pixels: $expected clicks, each on its pixel"
