# The wine label's setup: cross-builds the Windows program and its tests, and makes a fresh
# 64-bit prefix whose programs all run inside one virtual desktop.
set -euo pipefail
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
"$SOURCE_DIR/scripts/build-windows" -DPRESSARK_WERROR=ON
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
wineserver -w
echo "prefix ready: $WINEPREFIX"
