# The Windows ZIP as cpack makes it from this build: one folder holding pressark.exe (this
# build's), README.txt (the README's Windows section) and LICENSE.txt (LICENSE), both with
# Windows line ends; the program file's icon has 256, 48, 32, 24 and 16 px, and its version
# resource the project's version and LICENSE's copyright line.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
repo=$(cd "$(dirname "$0")/../.." && pwd)
for tool in wrestool icotool unzip; do
    command -v "$tool" >/dev/null || fail "no $tool (scripts/deps installs icoutils and unzip)"
done

(cd "$BUILD_WINDOWS" && cpack -G ZIP -B "$SESSION_DIR/pkg") >"$SESSION_DIR/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -20 "$SESSION_DIR/cpack.log")"
zip=$SESSION_DIR/pkg/pressark-$PRESSARK_VERSION-win64.zip
[ -f "$zip" ] || fail "cpack made no $(basename "$zip"): $(ls "$SESSION_DIR/pkg")"
top=pressark-$PRESSARK_VERSION-win64
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$listed" = "$top/LICENSE.txt
$top/README.txt
$top/pressark.exe" ] || fail "the ZIP holds:
$listed"
unzip -q "$zip" -d "$SESSION_DIR/unzipped"
got=$SESSION_DIR/unzipped/$top
cmp -s "$got/pressark.exe" "$BUILD_WINDOWS/pressark.exe" || fail "the ZIP's pressark.exe is not this build's"

# --- the texts: every line ends in CR LF; the licence is LICENSE's
for text in README.txt LICENSE.txt; do
    [ "$(tail -c 2 "$got/$text" | od -An -c | tr -d ' ')" = '\r\n' ] &&
        [ "$(grep -c $'\r$' "$got/$text")" = "$(wc -l <"$got/$text")" ] ||
        fail "$text has lines without CR LF: $(od -c "$got/$text" | head -5)"
done
tr -d '\r' <"$got/LICENSE.txt" | cmp -s - "$repo/LICENSE" || fail "LICENSE.txt is not LICENSE"
head -1 "$got/README.txt" | grep -q '^Ombrix Pressark on Windows' &&
    grep -q 'pressark.ini' "$got/README.txt" && grep -q 'SmartScreen' "$got/README.txt" ||
    fail "README.txt is not the README's Windows section: $(head -20 "$got/README.txt")"
! grep -q '```' "$got/README.txt" || fail "README.txt keeps Markdown's code fences"

# --- the program file's resources
wrestool -x --type=14 "$got/pressark.exe" >"$SESSION_DIR/icon.ico" || fail "pressark.exe has no icon"
sizes=$(icotool -l "$SESSION_DIR/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 256 " ] || fail "the icon has the sizes $sizes($(icotool -l "$SESSION_DIR/icon.ico"))"
# The version resource's strings, UTF-16: each name, its NULs (padding), its value.
version_value() {
    wrestool -x --raw --type=16 "$got/pressark.exe" | python3 -c '
import re, sys
text = sys.stdin.buffer.read().decode("utf-16-le", "replace")
found = re.search(sys.argv[1] + "\0+([^\0]+)", text)
print(found.group(1) if found else "(none)")' "$1"
}
copyright=$(grep -m1 '^Copyright ' "$repo/LICENSE")
[ "$(version_value LegalCopyright)" = "$copyright" ] ||
    fail "LegalCopyright is \"$(version_value LegalCopyright)\", not LICENSE's \"$copyright\""
[ "$(version_value FileVersion)" = "$PRESSARK_VERSION" ] ||
    fail "FileVersion is \"$(version_value FileVersion)\", not $PRESSARK_VERSION"
echo "PASS wine package"
