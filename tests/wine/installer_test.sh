# The per-user installer under Wine: a silent install (/S) puts the program, its read-me and
# licence in the user's own programs folder, a Start-menu shortcut and an entry in Apps &
# features (HKCU) with the project's version; the shortcut starts the installed program, which
# keeps its settings under %APPDATA%\Pressark and writes nothing beside itself; the silent
# uninstall removes the files, their folder, the shortcut and the entry, and keeps the
# settings.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display
# Wine's menu builder would copy the shortcut into this machine's own desktop menu.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe="

setup=$BUILD_WINDOWS/pressark-$PRESSARK_VERSION-win64-setup.exe
[ -f "$setup" ] && ! [ "$BUILD_WINDOWS/pressark.exe" -nt "$setup" ] ||
    fail "no installer of this build: scripts/build-windows --installer makes it"

windows_of() { wine cmd /c echo "%$1%" | tr -d '\r'; }
unix_of() { winepath -u "$(windows_of "$1")" 2>/dev/null; }
appdata=$(unix_of APPDATA)
local_appdata=$(unix_of LOCALAPPDATA)
[ -d "$appdata" ] && [ -d "$local_appdata" ] || fail "no %APPDATA% ($appdata) or %LOCALAPPDATA% ($local_appdata)"
installed="$local_appdata/Programs/Ombrix Pressark"
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/Ombrix Pressark.lnk"
settings=$appdata/Pressark
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\OmbrixPressark'
rm -rf "$settings"

# --- the silent install
wine "$setup" /S || fail "the silent install ended with $?"
for file in pressark.exe README.txt LICENSE.txt Uninstall.exe pressark-installed.txt; do
    [ -f "$installed/$file" ] || fail "the install left no $file in $installed: $(ls "$installed" 2>&1)"
done
for file in pressark.exe packaging/windows/README.txt packaging/windows/LICENSE.txt; do
    cmp -s "$installed/$(basename "$file")" "$BUILD_WINDOWS/$file" || fail "the installed $(basename "$file") is not this build's"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut: $(ls "$(dirname "$shortcut")" 2>&1)"
wine reg query "$key" >"$SESSION_DIR/entry" 2>&1 || fail "no Apps & features entry: $(cat "$SESSION_DIR/entry")"
tr -d '\r' <"$SESSION_DIR/entry" | sed 's/^ *//; s/  */ /g' >"$SESSION_DIR/values"
winstalled="$(windows_of LOCALAPPDATA)\Programs\Ombrix Pressark"
for value in "DisplayName REG_SZ Ombrix Pressark" "DisplayVersion REG_SZ $PRESSARK_VERSION" \
    "Publisher REG_SZ Ombrix" "UninstallString REG_SZ \"$winstalled\\Uninstall.exe\"" \
    "DisplayIcon REG_SZ \"$winstalled\\pressark.exe\",0" "NoModify REG_DWORD 0x1" \
    "NoRepair REG_DWORD 0x1"; do
    grep -qxF "$value" "$SESSION_DIR/values" || fail "the entry lacks \"$value\": $(cat "$SESSION_DIR/values")"
done

# --- the shortcut starts the installed program, which keeps its settings under %APPDATA%:
# Exit from the tray saves them
wine start "$(windows_of APPDATA)\Microsoft\Windows\Start Menu\Programs\Ombrix Pressark.lnk" \
    >>"$SESSION_DIR/pressark.log" 2>&1 || fail "the shortcut did not start: $(cat "$SESSION_DIR/pressark.log")"
wait_until find_window "Ombrix Pressark" || fail "the shortcut started no window"
import -window root /tmp/pressark-wine-installed.png
choose_tray_exit
wait_until eval '! find_window "Ombrix Pressark"' || fail "Exit did not end the program started from the shortcut"
wait_until test -f "$settings/pressark.ini" || fail "the installed program kept no settings in $settings"
[ ! -e "$installed/pressark.ini" ] || fail "the installed program wrote pressark.ini beside itself"

# --- the silent uninstall: nothing of the program stays; the user's settings do
# It goes on as a copy of itself in %TEMP%, and removes the entry last.
wine "$installed/Uninstall.exe" /S || fail "the silent uninstall ended with $?"
wait_until eval '! wine reg query "$key" >/dev/null 2>&1' || fail "the uninstall left the Apps & features entry"
[ ! -e "$installed" ] || fail "the uninstall left $(ls -A "$installed")"
[ ! -e "$shortcut" ] || fail "the uninstall left the shortcut"
[ -f "$settings/pressark.ini" ] || fail "the uninstall removed the user's settings"
rm -rf "$settings"
echo "PASS wine installer"
