# The Debian package: built by CPack, its metadata valid, unpacked into a scratch root and
# started from there on Xvfb by a user who may not write to the program's folder.
source "$TESTS_DIR/session.sh"
source "$TESTS_DIR/package_helpers.sh"

build_package
check_package_contents
install_package_as_user
start_installed_pressark

win=$(wait_window "Ombrix Pressark") || fail "the installed program opened no window: $(cat "$SESSION_DIR/installed.log")"
owner=$(ps -o user= -p "$(xprop -id "$win" _NET_WM_PID | awk '{print $NF}')")
[ "$owner" = "$RUN_USER" ] || fail "the window belongs to a process of $owner, not $RUN_USER"
close_window "$win"
wait_until eval '! kill -0 "$PRESSARK_PID" 2>/dev/null' || fail "closing the window did not end the program"
echo "PASS package"
