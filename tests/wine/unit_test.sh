# The core's unit tests and Windows' own file tests, cross-built, under Wine.
source "$TESTS_DIR/wine_session.sh"
ctest --test-dir "$BUILD_WINDOWS" --output-on-failure
