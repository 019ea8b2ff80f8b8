# The portal backend against a stand-in portal on a private session bus (fake_portal.py),
# through the real program's --play: clicks arrive whole and in order although the stand-in
# answers Notify calls out of order, a layout point reaches the stream that holds it, the
# restore token of a version 2 portal is kept and used once, version 1 gets no persistence,
# and a refused pointer, a cancelled request and a session the desktop closes each end with
# their message and exit 1; a stop or a signal during the dialog withdraws it and ends the run
# with its own exit code.
source "$(dirname "$0")/../lib/session.sh"
start_session portal
ini=$app/pressark.ini
LOG=$SESSION_DIR/portal.log

# The stand-in with the given settings (FAKE_VERSION=2 FAKE_START=grant ...), fresh log.
start_portal() {
    [ -z "${PORTAL_PID:-}" ] || { kill "$PORTAL_PID"; wait "$PORTAL_PID" 2>/dev/null || true; }
    : >"$LOG"
    coproc PORTAL { exec env FAKE_LOG="$LOG" "$@" /usr/bin/python3 "$TESTS_DIR/fake_portal.py" 2>"$SESSION_DIR/fake.log"; }
    PORTAL_PID=$PORTAL_PID
    PIDS+=("$PORTAL_PID")
    read -r -t 10 -u "${PORTAL[0]}" answer && [ "$answer" = ready ] || fail "the stand-in portal did not start"
}
# --play through the portal with no display: the offscreen platform stands in for Wayland.
play() {
    code=0
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$SESSION_DIR/runtime "$app/pressark" --backend portal --play "$SESSION_DIR/list.csv" \
        2>"$SESSION_DIR/play.log" || code=$?
}
clicks() { grep -E '^(move|button|closed)' "$LOG" || true; }
token() { sed -n 's/^RestoreToken=//p' "$ini" 2>/dev/null | tr -d '\r'; }

# Entries: the primary's top left and bottom right corners, a double right click on the
# second monitor (right of the primary), a point no monitor holds (at the nearest point of a
# monitor: the second one's bottom right corner).
printf '0;0;Single left click;0\r\n1279;799;Single right click;0\r\n1300;10;Double right click;0\r\n5000;900;Single left click;0\r\n' \
    >"$SESSION_DIR/list.csv"
expected="move 44 0 0
button 272 1
button 272 0
move 44 1279 799
button 273 1
button 273 0
move 45 20 10
button 273 1
button 273 0
button 273 1
button 273 0
move 45 1023 767
button 272 1
button 272 0"

# --- version 2: asked with persistence, the token kept, used once at the next start
start_portal FAKE_VERSION=2
play
[ "$code" -eq 0 ] || fail "--play ended with $code: $(cat "$SESSION_DIR/play.log")"
[ "$(clicks)" = "$expected" ] || fail "the clicks arrived as:
$(clicks)
expected:
$expected"
grep -qx 'select-devices types=2 persist_mode=2 restore_token=-' "$LOG" ||
    fail "the first session did not ask to persist: $(grep select "$LOG")"
[ "$(token)" = token-1 ] || fail "the restore token was not kept: $(cat "$ini" 2>&1)"
# Three runs more: each uses the last token and keeps the new one; every click still in order.
for n in 2 3 4; do
    : >"$LOG"
    play
    [ "$code" -eq 0 ] || fail "run $n ended with $code: $(cat "$SESSION_DIR/play.log")"
    grep -qx "select-devices types=2 persist_mode=2 restore_token=token-$((n - 1))" "$LOG" ||
        fail "run $n did not restore with token-$((n - 1)): $(grep select "$LOG")"
    [ "$(token)" = "token-$n" ] || fail "run $n did not keep token-$n: $(token)"
    [ "$(clicks)" = "$expected" ] || fail "run $n clicked:
$(clicks)"
done

# --- version 1 refuses persistence: none is asked for, and no token is kept
rm -f "$ini"
start_portal FAKE_VERSION=1
play
[ "$code" -eq 0 ] || fail "--play on version 1 ended with $code: $(cat "$SESSION_DIR/play.log")"
grep -qx 'select-devices types=2 persist_mode=- restore_token=-' "$LOG" ||
    fail "version 1 was asked to persist: $(grep select "$LOG")"
[ "$(clicks)" = "$expected" ] || fail "version 1 clicked:
$(clicks)"
[ -z "$(token)" ] || fail "a token was kept from version 1"

# --- KDE's single stream has no position: it covers the whole layout from its origin, so the
# second monitor's point lies in it and only the point beyond it is kept at its edge
start_portal FAKE_STREAMS=workspace
play
[ "$code" -eq 0 ] || fail "--play on one stream without a position ended with $code: $(cat "$SESSION_DIR/play.log")"
[ "$(clicks | grep '^move')" = "move 46 0 0
move 46 1279 799
move 46 1300 10
move 46 2303 799" ] || fail "one stream without a position was given:
$(clicks | grep '^move')"

# --- streams given out of order, none at the layout's origin: the leftmost is the primary
# whatever the portal's order, and every point reaches the stream that holds it (a point in
# the gap above the primary, at the nearest pixel of one)
start_portal FAKE_STREAMS=unordered
: >"$SESSION_DIR/list.csv"
for at in "0 0" "1023 767" "1024 -200" "2303 599" "2304 -300" "3103 299" "500 -100"; do
    printf '%s;%s;Single left click;0\r\n' ${at} >>"$SESSION_DIR/list.csv"
done
play
[ "$code" -eq 0 ] || fail "--play on streams out of order ended with $code: $(cat "$SESSION_DIR/play.log")"
[ "$(clicks | grep '^move')" = "move 45 0 0
move 45 1023 767
move 44 0 0
move 44 1279 799
move 47 0 0
move 47 799 599
move 45 500 0" ] || fail "streams out of order were given:
$(clicks | grep '^move')"

# --- refusals: each says what happened and what to do; nothing is clicked; exit 1
check_refusal() {
    local start=$1 words=$2
    start_portal FAKE_START="$start"
    play
    [ "$code" -eq 1 ] || fail "$start: --play ended with $code"
    grep -q "$words" "$SESSION_DIR/play.log" || fail "$start: no message with '$words': $(cat "$SESSION_DIR/play.log")"
    [ -z "$(clicks)" ] || fail "$start: clicked: $(clicks)"
}
check_refusal no-pointer '"Allow remote interaction" was left off'
check_refusal cancel 'request was cancelled'

# --- a stop during the dialog: pressark --stop or a signal ends the run at once with its exit
# code, without waiting for the answer; the request is withdrawn and the session closed;
# nothing is clicked or said
stop_during_dialog() {
    local how=$1 expected=$2 pid
    start_portal FAKE_START=hold
    # A background job starts with SIGINT ignored, which the program keeps so: as at a terminal.
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$SESSION_DIR/runtime env --default-signal=INT "$app/pressark" --backend portal \
        --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.log" &
    pid=$!
    PIDS+=("$pid")
    wait_until grep -qx asking "$LOG" || fail "$how: the stand-in's dialog did not open"
    ends_by "$how" "$pid" "$expected" env XDG_RUNTIME_DIR="$SESSION_DIR/runtime" "$app/pressark" --stop
    grep -qx withdrawn "$LOG" || fail "$how: the request was not withdrawn: $(cat "$LOG")"
    grep -qx close "$LOG" || fail "$how: the session was not closed: $(cat "$LOG")"
    [ -z "$(clicks)" ] || fail "$how: clicked: $(clicks)"
    [ ! -s "$SESSION_DIR/play.log" ] || fail "$how: the run said: $(cat "$SESSION_DIR/play.log")"
}
stop_during_dialog --stop 3
stop_during_dialog TERM 143
stop_during_dialog INT 130
stop_during_dialog HUP 129

# --- the desktop closes the session in the middle of a double click: the run stops at once
# with its message, nothing is sent after, exit 1
start_portal FAKE_CLOSE_AFTER=7
play
[ "$code" -eq 1 ] || fail "--play went on or ended with $code after the session closed"
grep -q "ended Pressark's remote desktop session" "$SESSION_DIR/play.log" ||
    fail "no message about the closed session: $(cat "$SESSION_DIR/play.log")"
[ "$(clicks | tail -1)" = closed ] || fail "calls were made after the session closed: $(clicks)"
[ "$(clicks | grep -c '^button')" -eq 7 ] || fail "the clicks before the close: $(clicks)"
echo "PASS"
