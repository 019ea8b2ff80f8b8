# The Windows window in the system's colours: with a high-contrast scheme (white text on
# black windows and buttons) in the prefix, the window's background and the captions' backgrounds are
# black and the captions' text is white, and the capture button's blue is
# lightened to read on the black buttons. The prefix's own scheme comes back at the end.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
start_wine_display

COLOURS='HKCU\Control Panel\Colors'
saved=$SESSION_DIR/colours.reg
wine reg export "$COLOURS" "$(winpath "$saved")" /y >/dev/null 2>&1 || fail "the prefix's colours could not be saved"
set_colour() { wine reg add "$COLOURS" /v "$1" /d "$2" /f >/dev/null 2>&1; }
restore() {
    wineserver -k 2>/dev/null || true  # the window first: the server then writes the registry
    wine reg import "$(winpath "$saved")" >/dev/null 2>&1
    wine reg delete "$THEME" /v ThemeActive /f >/dev/null 2>&1
    wine reg delete "$HIGH" /v Flags /f >/dev/null 2>&1
    wineserver -w
}
trap 'restore; cleanup_wine' EXIT
# High Contrast Black's main colours.
for name in Window ButtonFace; do set_colour $name "0 0 0"; done
for name in WindowText ButtonText; do set_colour $name "255 255 255"; done
# Controls in the scheme's colours, as Windows draws them in high contrast, not in Wine's
# own visual style; and the high-contrast switch on.
THEME='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
HIGH='HKCU\Control Panel\Accessibility\HighContrast'
wine reg add "$THEME" /v ThemeActive /d 0 /f >/dev/null 2>&1
wine reg add "$HIGH" /v Flags /d 127 /f >/dev/null 2>&1
wineserver -w  # read again when Wine next starts

start_window
sleep 1  # painted
shot=/tmp/pressark-wine-high-contrast.png
import -window root "$shot"
echo "screenshot: $shot"
# The commonest colour of a rectangle of the screen, and how many of its pixels are white.
commonest() { convert "$shot" -crop "$3x$4+$1+$2" +repage -format %c histogram:info:- | sort -rn | head -1; }
whites() { convert "$shot" -crop "$3x$4+$1+$2" +repage -format %c histogram:info:- |
    awk '/#FFFFFF/ { sub(":", "", $1); print $1 }'; }

# Between the window's edge and the first group: the window's own background.
commonest $((OX + 2)) $((OY + 150)) 4 40 | grep -q '#000000' ||
    fail "the window's background is not the scheme's: $(commonest $((OX + 2)) $((OY + 150)) 4 40)"
# The "X Coordinate:" caption: black beneath white text.
caption=($((OX + X_CAPTION_LEFT)) $((OY + X_CAPTION_TOP)) 60 12)
commonest "${caption[@]}" | grep -q '#000000' ||
    fail "the caption's background is not the scheme's: $(commonest "${caption[@]}")"
[ "$(whites "${caption[@]}")" -ge 20 ] 2>/dev/null ||
    fail "the caption's text is not the scheme's white ($(whites "${caption[@]}") white pixels)"
# The capture button's blue, lightened to read on the black face: no pure blue is left.
button=($((OX + CAPTURE_BUTTON_LEFT)) $((OY + CAPTURE_BUTTON_TOP)) $CAPTURE_BUTTON_WIDTH $CAPTURE_BUTTON_HEIGHT)
! convert "$shot" -crop "${button[2]}x${button[3]}+${button[0]}+${button[1]}" +repage -format %c histogram:info:- |
    grep -q '#0000FF' || fail "the capture button's text is pure blue on the black face"
echo "PASS wine system colours"
