# The core's unit tests and Windows' own file tests, cross-built, under Wine. Where a file
# system can be mounted (as root), a tiny one is the full disk of the file tests.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
full=$SESSION_DIR/full
mkdir "$full"
if mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
    PRESSARK_FULL_FOLDER=$(winpath "$full")
    export PRESSARK_FULL_FOLDER
fi
code=0
ctest --test-dir "$BUILD_WINDOWS" --output-on-failure || code=$?
umount "$full" 2>/dev/null || true
exit $code
