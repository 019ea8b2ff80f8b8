# Where KWin refuses fake input (no desktop entry names the program's file), Pressark says why
# once, with the path KWin looked for and what the entry needs, and clicks nothing in the
# native windows; --backend kde refuses with its reason. The program is a copy outside the
# installed prefix, which no entry names. It goes on through the RemoteDesktop portal, which
# this session does not offer (its bus starts KDE's portal without the display), and says that
# too; portal_test.sh gives the session the portal and plays through it.
source "$(dirname "$0")/../lib/session.sh"
start_session kde

other=$SESSION_DIR/other
mkdir "$other"
cp "$app/pressark" "$other/"
printf '20;30;Single left click;0\r\n' >"$SESSION_DIR/list.csv"
chown -R nobody:nogroup "$other"
chmod 644 "$SESSION_DIR/list.csv"

status=0
as_user "$other/pressark" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/fallback.log" || status=$?
[ "$status" -eq 1 ] || fail "--play without fake input or a portal ended with $status, not 1"
said=$(cat "$SESSION_DIR/fallback.log")
for words in "KWin did not offer this program its fake input" "(here $other/pressark)" \
    "X-KDE-Wayland-Interfaces" "RemoteDesktop portal instead"; do
    grep -qF -- "$words" <<<"$said" || fail "the fallback did not say \"$words\": $said"
done
[ "$(grep -c 'KWin did not offer' <<<"$said")" -eq 1 ] || fail "the reason came more than once: $said"

status=0
as_user "$other/pressark" --backend kde --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/refused.log" || status=$?
[ "$status" -eq 1 ] || fail "--backend kde without fake input ended with $status, not 1"
grep -qF "KWin does not offer fake input to this program" "$SESSION_DIR/refused.log" ||
    fail "--backend kde did not say why: $(cat "$SESSION_DIR/refused.log")"

# The installed copy, which its entry names, clicks in the same session.
as_user "$app/pressark" --play "$SESSION_DIR/list.csv" 2>"$SESSION_DIR/play.log" ||
    fail "the installed program's --play ended with $?"
wait_until eval '[ "$(releases)" -ge 1 ]' || fail "the installed program clicked nothing"
expect_buttons "the installed program" "press 1 20 30
release 1 20 30"
