# The command line against the real X server: --play plays a file with no window (the exact
# events, seen through the RECORD observer), refuses a bad file, also with a standard stream
# closed; usage mistakes and a run the stop hotkey ended have exit codes of their own; an
# installed copy's --play writes nothing; --start, --stop and --capture reach the running
# window; a second start brings the first window back instead of opening another. Signals:
# signals_test.sh.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
app=$SESSION_DIR/app
mkdir -p "$app"
cp "$PRESSARK" "$app/pressark"
play() { "$app/pressark" --play "$@"; }
presses() { grep -cE '^press' "$1" || true; }

# --- --play: every entry, in order, at its pixel; exit 0
printf 'Number of repeats;2\r\n20;30;Single left click;0\r\n640;790;Double right click;0\r\n' \
    >"$SESSION_DIR/list.csv"
events=$SESSION_DIR/play.events
start_observer "$events" --seconds 60
play "$SESSION_DIR/list.csv" --repeats 1 --from 2 2>"$SESSION_DIR/play.err" ||
    fail "--play ended with $?: $(cat "$SESSION_DIR/play.err")"
play "$SESSION_DIR/list.csv" 2>>"$SESSION_DIR/play.err" || fail "--play ended with $?"
stop_observer
buttons=$(grep -E '^(press|release)' "$events" | awk '{print $1, $2, $3, $4}')
double="press 3 640 790
release 3 640 790
press 3 640 790
release 3 640 790"
expected="$double
press 1 20 30
release 1 20 30
$double
press 1 20 30
release 1 20 30
$double"
[ "$buttons" = "$expected" ] || fail "--play made:
$buttons
expected (--from 2 once, then the file's two repeats):
$expected"

# --- --play - reads the list from standard input
events=$SESSION_DIR/stdin.events
start_observer "$events" --seconds 30
printf '1;1;Single left click;0\r\n5;6;Single middle click;0\r\n' |
    play - --repeats 1 2>"$SESSION_DIR/stdin.err" ||
    fail "--play - ended with $?: $(cat "$SESSION_DIR/stdin.err")"
stop_observer
buttons=$(grep -E '^press' "$events" | awk '{print $2, $3, $4}' | tr '\n' ' ')
[ "$buttons" = "1 1 1 2 5 6 " ] || fail "--play - made presses \"$buttons\": $(cat "$SESSION_DIR/stdin.err")"

# --- a bad file plays nothing: each line's message on standard error, exit 2
printf '1;1;Single left click;0\r\nbroken\r\n2;2;Single left click;0\r\nalso broken\r\n' \
    >"$SESSION_DIR/bad.csv"
events=$SESSION_DIR/bad.events
start_observer "$events" --seconds 30
code=0
play "$SESSION_DIR/bad.csv" 2>"$SESSION_DIR/bad.err" || code=$?
[ "$code" = 2 ] || fail "a bad file ended with $code"
grep -q "CSV Line 2 is invalid!" "$SESSION_DIR/bad.err" &&
    grep -q "CSV Line 4 is invalid!" "$SESSION_DIR/bad.err" ||
    fail "the invalid lines were not named: $(cat "$SESSION_DIR/bad.err")"
code=0
play "$SESSION_DIR/missing.csv" 2>"$SESSION_DIR/missing.err" || code=$?
[ "$code" = 2 ] && grep -q "Cannot open file" "$SESSION_DIR/missing.err" ||
    fail "a missing file ended with $code: $(cat "$SESSION_DIR/missing.err")"
stop_observer
[ "$(presses "$events")" = 0 ] || fail "a bad file made presses: $(cat "$events")"

# --- closed standard streams: the program's own messages never go into the X connection
# (which would take descriptor 2), so a refused file ends at once, as with them open
for closed in '0<&-' '1>&-' '2>&-'; do
    code=0
    eval 'timeout 10 "$app/pressark" --play "$SESSION_DIR/bad.csv" 2>>"$SESSION_DIR/closed.err" '"$closed" || code=$?
    [ "$code" = 2 ] || fail "a bad file with $closed ended with $code (124: it hung)"
done

# --- usage mistakes have their own code, with nothing played; so does a run the stop hotkey
# (F8 by default) ended before its end
printf 'Number of repeats;1000\r\n5;5;Single left click;300\r\n' >"$SESSION_DIR/long.csv"
events=$SESSION_DIR/usage.events
start_observer "$events" --seconds 30
for args in "--bogus" "--play ''" "--play $SESSION_DIR/long.csv extra" "--from 0 --play x.csv" \
    "--start --stop"; do
    code=0
    eval '"$app/pressark" '"$args"' 2>"$SESSION_DIR/usage.err"' || code=$?
    [ "$code" = 64 ] && [ "$(wc -l <"$SESSION_DIR/usage.err")" = 1 ] ||
        fail "pressark $args ended with $code: $(cat "$SESSION_DIR/usage.err")"
done
stop_observer
[ "$(presses "$events")" = 0 ] || fail "a usage mistake played: $(cat "$events")"
events=$SESSION_DIR/stopped.events
start_observer "$events" --seconds 30
"$app/pressark" --play "$SESSION_DIR/long.csv" 2>/dev/null &
player=$!
wait_until eval '[ "$(presses "$events")" -ge 1 ]' || fail "the long run did not start"
xdotool key F8
wait_until eval '! kill -0 "$player" 2>/dev/null' || fail "F8 did not end the run"
code=0
wait "$player" || code=$?
stop_observer
[ "$code" = 3 ] || fail "a run F8 ended ended with $code, not 3"

# --- an installed copy's --play only reads: no settings folder is made for it
prefix=$SESSION_DIR/prefix
mkdir -p "$prefix/bin" "$prefix/share" "$SESSION_DIR/home"
cp "$PRESSARK" "$prefix/bin/pressark"
HOME=$SESSION_DIR/home XDG_CONFIG_HOME='' "$prefix/bin/pressark" --play "$SESSION_DIR/list.csv" \
    --repeats 0 || fail "--play of the installed copy ended with $?"
[ ! -e "$SESSION_DIR/home/.config" ] || fail "--play made $(find "$SESSION_DIR/home")"

# --- commands for the running window, and one window per user
for said in 'start:no Pressark window is open for this user on this display: --start needs its window open.' \
    "stop:no Pressark window or --play run is running for this user on this display: --stop stops the window's run or a --play run."; do
    code=0
    "$app/pressark" "--${said%%:*}" 2>"$SESSION_DIR/none.err" || code=$?
    [ "$code" = 1 ] && grep -qxF "pressark: ${said#*:}" "$SESSION_DIR/none.err" ||
        fail "--${said%%:*} with no Pressark running ended with $code: $(cat "$SESSION_DIR/none.err")"
done

PRESSARK_DIR=$app start_pressark
win=$(wait_window "Ombrix Pressark") || fail "the main window did not appear"
# One entry from the fields as they stand (100, 100, delay 1000), 50 repeats.
xdotool mousemove --window "$win" "$REPEATS_FIELD_X" "$REPEATS_FIELD_Y" click --repeat 3 1
xdotool type --window "$win" 50
click_on ADD_BUTTON
xdotool mousemove 1 1
events=$SESSION_DIR/remote.events
start_observer "$events" --no-motion --seconds 60
"$app/pressark" --start || fail "--start was not delivered"
wait_until eval '[ "$(presses "$events")" -ge 1 ]' || fail "--start played nothing"
"$app/pressark" --stop || fail "--stop was not delivered"
sleep 1.5  # bounded: no further press may come in a second and a half (entries 1 s apart)
count=$(presses "$events")
sleep 1.5
[ "$(presses "$events")" = "$count" ] || fail "--stop did not end the run"
stop_observer
"$app/pressark" --capture || fail "--capture was not delivered"

# A second start raises the first window and ends at once.
xdotool windowminimize "$win"
"$app/pressark" || fail "a second start ended with $?"
wait_until eval 'xdotool search --onlyvisible --name "^Ombrix Pressark\$" >/dev/null' ||
    fail "the first window did not come back"
[ "$(xdotool search --name '^Ombrix Pressark$' | wc -l)" = 1 ] || fail "a second window opened"
echo "PASS command line"
