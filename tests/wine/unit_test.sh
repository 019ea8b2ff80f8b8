# The core's unit tests and Windows' own file tests, cross-built, under Wine.
source "$(dirname "$0")/../lib/session.sh"
start_session wine
ctest --test-dir "$BUILD_WINDOWS" --output-on-failure
