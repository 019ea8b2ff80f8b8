# The Debian package: built by CPack, its metadata, manual page, copyright and changelog valid,
# clean under lintian --pedantic (no error, no warning), unpacked into a scratch root and
# started from there on Xvfb by a user who may not write to the program's folder; closing the
# window writes the settings into that user's configuration folder.
source "$(dirname "$0")/../lib/session.sh"
start_session x11
source "$TESTS_DIR/package_helpers.sh"

build_package
check_package_contents
check_lintian

# A copy installed elsewhere names its own file in its desktop entry; a prefix with a space is
# quoted as the entry format requires.
for prefix in "$SESSION_DIR/local" "$SESSION_DIR/my apps"; do
    cmake --install "$BUILD_DIR" --prefix "$prefix" >"$SESSION_DIR/install.log" 2>&1 ||
        fail "cmake --install --prefix failed: $(tail -5 "$SESSION_DIR/install.log")"
    entry="$prefix/share/applications/$APP_ID.desktop"
    desktop-file-validate "$entry" || fail "the entry installed under $prefix does not validate"
    case $prefix in
        *" "*) want="Exec=\"$prefix/bin/pressark\"" ;;
        *) want="Exec=$prefix/bin/pressark" ;;
    esac
    # The entry's own Exec and those of its actions.
    while read -r exec_line; do
        [[ "$exec_line" == "$want" || "$exec_line" == "$want "* ]] ||
            fail "the entry installed under $prefix has $exec_line, not $want"
    done < <(grep '^Exec=' "$entry")
    [ "$(grep -c '^Exec=' "$entry")" = 4 ] || fail "the entry under $prefix lacks its actions' Exec lines"
done
install_package_as_user
start_installed_pressark

win=$(wait_window "Ombrix Pressark") || fail "the installed program opened no window: $(cat "$SESSION_DIR/installed.log")"
owner=$(ps -o user= -p "$(xprop -id "$win" _NET_WM_PID | awk '{print $NF}')")
[ "$owner" = "$RUN_USER" ] || fail "the window belongs to a process of $owner, not $RUN_USER"
move_window "$win" 210 140
close_window "$win"
wait_until eval '! kill -0 "$PRESSARK_PID" 2>/dev/null' ||
    fail "closing the window did not end the program (a failure report?)"

ini="$USER_HOME/.config/pressark/pressark.ini"
[ -f "$ini" ] || fail "no $ini; files in the home: $(cd "$USER_HOME" && find . -type f | tr '\n' ' ')"
[ "$(stat -c %U "$ini")" = "$RUN_USER" ] || fail "the settings file is not the user's own"
grep -qx 'StartX=210' "$ini" && grep -qx 'StartY=140' "$ini" ||
    fail "the settings file does not hold the window's place: $(tr '\n' ' ' <"$ini")"
grep -qx 'Start=F7' "$ini" || fail "the settings file lacks the start hotkey: $(tr '\n' ' ' <"$ini")"
[ -z "$(find "$ROOT" -name pressark.ini)" ] || fail "a settings file appeared in the program's folder"
echo "PASS package"
