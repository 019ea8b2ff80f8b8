# The wine label's setup: a fresh 64-bit prefix whose programs all run inside one virtual
# desktop. The Windows program itself comes from scripts/build-windows, run before the tests.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
wineserver -w
echo "prefix ready: $WINEPREFIX"
