# The Windows program's command line under Wine, as the Linux one's: --help and --version
# print and end with 0, also through cmd; --play refuses a bad file (its lines named, exit 2,
# nothing clicked), plays a list onto the target program at its pixels, from a file and from
# standard input (--play -), and ends a long run at Ctrl+C typed in a terminal with no button
# left down (exit 130), but not one started with Ctrl+C ignored; Ctrl+C, --stop and F8 during
# a long hold let the button up and end the run at once; --start with no window running ends
# with 1 and says why; --start, --stop and --capture reach the running window; --stop reaches
# a --play run too, and a second --play beside it is refused.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

# --- texts on standard output, exit 0; the version is the program file's
pressark --help >"$SESSION_DIR/help.out" || fail "--help ended with $?"
grep -q '^Usage: pressark \[options\] \[FILE\]$' "$SESSION_DIR/help.out" &&
    grep -q '^  --play FILE ' "$SESSION_DIR/help.out" ||
    fail "--help printed: $(cat "$SESSION_DIR/help.out")"
grep -q -- --backend "$SESSION_DIR/help.out" && fail "--help offers --backend on Windows"
[ "$(pressark --version)" = "pressark $PRESSARK_VERSION" ] || fail "--version printed: $(pressark --version)"
[ "$(wine cmd /c "$(winpath "$APP/pressark.exe")" --version | tr -d '\r')" = "pressark $PRESSARK_VERSION" ] ||
    fail "--version through cmd printed something else"
[ "$(pressark -V)" = "pressark $PRESSARK_VERSION" ] || fail "-V printed: $(pressark -V)"
# Windows programs give their help for /?; it is no file for the window to open.
wine cmd /c "$(winpath "$APP/pressark.exe")" "/?" >"$SESSION_DIR/slash.out" 2>"$SESSION_DIR/slash.err" ||
    fail "/? ended with $?: $(cat "$SESSION_DIR/slash.err")"
grep -q '^Usage: pressark \[options\] \[FILE\]' "$SESSION_DIR/slash.out" || fail "/? printed: $(cat "$SESSION_DIR/slash.out")"
code=0
wine cmd /c "$(winpath "$APP/pressark.exe")" --repeats 2 2>"$SESSION_DIR/mistake.err" || code=$?
[ "$code" = 64 ] && grep -qx 'pressark: --repeats and --from go with --play.' "$SESSION_DIR/mistake.err" ||
    fail "a mistake through cmd ended with $code: $(cat "$SESSION_DIR/mistake.err")"

# Started with no output and no console (Wine's start passes neither), it says it in a box.
wine cmd /c start /wait "$(winpath "$APP/pressark.exe")" --frob >/dev/null 2>&1 &
starter=$!
PIDS+=($starter)
wait_until find_window "Ombrix Pressark" || fail "no box for a mistake with nowhere to print it"
grep -qx 'pressark: unknown option "--frob" (pressark --help lists the options).' "$SESSION_DIR/found" ||
    fail "the box says: $(cat "$SESSION_DIR/found")"
xdotool key Return
wait_until eval '! kill -0 $starter 2>/dev/null' || fail "the box did not end the program"

# --- --start and --stop with no Pressark running: what each needs, in this session
for said in 'start:no Pressark window is open for this user in this session: --start needs its window open.' \
    "stop:no Pressark window or --play run is running for this user in this session: --stop stops the window's run or a --play run."; do
    code=0
    pressark "--${said%%:*}" 2>"$SESSION_DIR/none.err" || code=$?
    [ "$code" = 1 ] && grep -qxF "pressark: ${said#*:}" "$SESSION_DIR/none.err" ||
        fail "--${said%%:*} with none running ended with $code: $(cat "$SESSION_DIR/none.err")"
done

start_target

# --- a bad file plays nothing: each bad line named, exit 2. Its clicks, were there any,
# would reach the target before those of the good run after it.
printf '100;100;Single left click;0\r\nbroken\r\n110;110;Single left click;0\r\nalso broken\r\n' \
    >"$SESSION_DIR/bad.csv"
code=0
pressark --play "$(winpath "$SESSION_DIR/bad.csv")" 2>"$SESSION_DIR/bad.err" || code=$?
[ "$code" = 2 ] && grep -qx 'pressark: CSV Line 2 is invalid!' "$SESSION_DIR/bad.err" &&
    grep -qx 'pressark: CSV Line 4 is invalid!' "$SESSION_DIR/bad.err" ||
    fail "a bad file ended with $code: $(cat "$SESSION_DIR/bad.err")"

# --- a good one, from its second row, the file's two repeats: at its pixels, in order
printf 'Number of repeats;2\r\n100;200;Single left click;0\r\n150;250;Double right click;0\r\n' \
    >"$SESSION_DIR/good.csv"
pressark --play "$(winpath "$SESSION_DIR/good.csv")" --from 2 2>"$SESSION_DIR/good.err" ||
    fail "--play ended with $?: $(cat "$SESSION_DIR/good.err")"
double='down right 150 250
up right 150 250
down right 150 250
up right 150 250'
expected="$double
down left 100 200
up left 100 200
$double"
seen() { tail -n +2 "$SESSION_DIR/clicks.log" | tr -d '\r' | cut -d' ' -f1-4; }
wait_until eval '[ "$(seen | wc -l)" -ge 10 ]' || true
[ "$(seen)" = "$expected" ] || fail "--play made:
$(seen)
expected:
$expected"

# --- the list from standard input (--play -), through a pipe: its clicks, in order
before=$(grep -c . "$SESSION_DIR/clicks.log")
printf '160;260;Single left click;0\r\n170;270;Single right click;0\r\n' |
    pressark --play - 2>"$SESSION_DIR/stdin.err" || fail "--play - ended with $?: $(cat "$SESSION_DIR/stdin.err")"
piped() { tail -n +$((before + 1)) "$SESSION_DIR/clicks.log" | tr -d '\r' | cut -d' ' -f1-4; }
wait_until eval '[ "$(piped | wc -l)" -ge 4 ]' || true
[ "$(piped)" = "down left 160 260
up left 160 260
down right 170 270
up right 170 270" ] || fail "--play - made:
$(piped)"

# --- runs of a long list, each its own process ($player)
printf 'Number of repeats;1000\r\n120;225;Single left click;300\r\n' >"$SESSION_DIR/long.csv"
mkfifo "$SESSION_DIR/keys"
# Plays the long list in the background, its errors into the file $1.
play_long() {
    pressark --play "$(winpath "$SESSION_DIR/long.csv")" 2>"$1" &
    player=$!
    PIDS+=($player)
}
# Runs the command line $2 at a terminal (Wine's console on a pseudo-terminal) whose keys are
# written to descriptor 7, its output into the file $1.
at_terminal() {
    script -qefc "$2" /dev/null <"$SESSION_DIR/keys" >"$1" 2>&1 &
    player=$!
    PIDS+=($player)
    exec 7>"$SESSION_DIR/keys"
}
# True once the target has logged $1 more presses than it has now.
presses_go_on() {
    local before more=$1
    before=$(downs)
    wait_until eval '[ "$(downs)" -ge $((before + more)) ]'
}
# Waits until the run ends, or fails saying that $1 did not end it; sets code to its exit code.
run_ends() {
    wait_until eval '! kill -0 $player 2>/dev/null' || fail "$1 did not end the run"
    code=0
    wait "$player" || code=$?
    exec 7>&-
}

# --- Ctrl+C typed in a terminal ends a long run at its next pump, with the button released:
# exit 130
at_terminal "$SESSION_DIR/terminal.log" "wine '$APP/pressark.exe' --play '$(winpath "$SESSION_DIR/long.csv")'"
presses_go_on 2 || fail "the long run did not start"
printf '\003' >&7
run_ends "Ctrl+C"
[ "$code" = 130 ] || fail "Ctrl+C ended the run with $code, not 130"
[ "$(downs)" = "$(ups)" ] || fail "a button was left down: $(downs) presses, $(ups) releases"
# At a terminal the run shows its progress.
grep -q '2/1000' "$SESSION_DIR/terminal.log" || fail "no progress at the terminal: $(cat -v "$SESSION_DIR/terminal.log")"

# --- a run started with Ctrl+C ignored (by a console program that ignores it) keeps it
# ignored: it plays on after a Ctrl+C, and --stop ends it (exit 3)
trigger=$SESSION_DIR/ctrl-c
at_terminal "$SESSION_DIR/ignoring.log" "wine '$BUILD_WINDOWS/ignoring_launcher.exe' '$(winpath "$trigger")' \
'$(winpath "$APP/pressark.exe")' --play '$(winpath "$SESSION_DIR/long.csv")'"
presses_go_on 2 || fail "the run started with Ctrl+C ignored did not start"
touch "$trigger"
wait_until test -s "$trigger.sent" || fail "the launcher sent no Ctrl+C"
grep -qx 'console 1, group 1' "$trigger.sent" || fail "the Ctrl+C was not sent: $(cat "$trigger.sent")"
presses_go_on 2 && kill -0 "$player" 2>/dev/null || fail "Ctrl+C ended a run started with it ignored"
pressark --stop || fail "--stop was not delivered to the run started with Ctrl+C ignored ($?)"
run_ends "--stop, after a Ctrl+C ignored,"
[ "$code" = 3 ] || fail "the run started with Ctrl+C ignored ended with $code, not 3 (--stop)"
[ "$(downs)" = "$(ups)" ] || fail "a button was left down: $(downs) presses, $(ups) releases"

# --- the settings' stop hotkey (F8) ends a run before its end: exit 3
play_long /dev/null
presses_go_on 1 || fail "the long run did not start"
xdotool key F8
run_ends F8
[ "$code" = 3 ] || fail "F8 ended the run with $code, not 3"
[ "$(downs)" = "$(ups)" ] || fail "a button was left down after F8"

# --- a 60 s hold answers Ctrl+C, --stop and F8 as a delay does: the button comes up and the
# run ends with the stop's exit code long before the hold would be over
for way in Ctrl+C:130 --stop:3 F8:3; do
    want=${way#*:} way=${way%:*}
    before=$(downs)
    at_terminal "$SESSION_DIR/hold.log" "wine '$APP/pressark.exe' --play '$(winpath "$SESSION_DIR/long.csv")' --hold 60000"
    wait_until eval '[ "$(downs)" -gt $before ]' || fail "the run with a 60 s hold did not press"
    case $way in
        Ctrl+C) printf '\003' >&7 ;;
        --stop) pressark --stop || fail "--stop was not delivered during the hold ($?)" ;;
        F8) xdotool key F8 ;;
    esac
    wait_until eval '[ "$(downs)" = "$(ups)" ]' || fail "$way during a 60 s hold left the button down"
    run_ends "$way during a 60 s hold"
    [ "$code" = "$want" ] || fail "$way during a 60 s hold ended the run with $code, not $want"
    [ "$(downs)" = $((before + 1)) ] || fail "the run went on after $way during its hold"
    echo "$way during a 60 s hold: released, exit $code"
done

# --- commands for the running window, opened with a file (pressark.exe FILE) that has one
# entry, 50 repeats, 400 ms apart: the clicks of --start are the file's
printf 'Number of repeats;50\r\n130;275;Single left click;400\r\n' >"$SESSION_DIR/window.csv"
start_window "$(winpath "$SESSION_DIR/window.csv")"
field_shows() { find_window "Ombrix Pressark" && tr -d "&" <"$SESSION_DIR/found" | grep -qx "$1"; }
wait_until field_shows 50 || fail "the repeats field does not show the file's 50"
xdotool mousemove 700 700
before=$(downs)
pressark --start || fail "--start was not delivered ($?)"
wait_until eval '[ "$(downs)" -gt $before ]' || fail "--start played nothing"
pressark --stop || fail "--stop was not delivered ($?)"
# No press for longer than the entries' delay; a press already under way as the command
# arrived may still come once.
quiet() { local count; count=$(downs); holds_for 1 eval "[ \"\$(downs)\" = $count ]"; }
quiet || quiet || fail "the run went on after --stop"
[ "$(downs)" = "$(ups)" ] || fail "a button was left down after --stop"
tail -1 "$SESSION_DIR/clicks.log" | grep -q '^up left 130 275 ' ||
    fail "the run clicked elsewhere: $(tail -1 "$SESSION_DIR/clicks.log")"
pressark --capture || fail "--capture was not delivered ($?)"
wait_until field_shows "Stop advanced capture" || fail "--capture did not start a capture"
pressark --capture || fail "the second --capture was not delivered ($?)"
wait_until field_shows "Start advanced capture" || fail "--capture did not stop the capture"

# --- one run at a time in the session: a --play beside another is refused, and --stop ends
# a --play run too
play_long "$SESSION_DIR/first-play.err"
presses_go_on 1 || fail "the --play run did not start: $(cat "$SESSION_DIR/first-play.err")"
code=0
pressark --play "$(winpath "$SESSION_DIR/long.csv")" 2>"$SESSION_DIR/second-play.err" || code=$?
[ "$code" = 1 ] && grep -q 'Another Pressark run is playing in this session' "$SESSION_DIR/second-play.err" ||
    fail "a second --play ended with $code: $(cat "$SESSION_DIR/second-play.err")"
pressark --stop || fail "--stop was not delivered to the --play run ($?)"
run_ends "--stop"
[ "$(downs)" = "$(ups)" ] || fail "a button was left down after --stop of --play"
echo "PASS wine command line"
