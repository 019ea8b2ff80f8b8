# The core's unit tests and Windows' own file tests, cross-built, under Wine.
set -euo pipefail
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
trap 'wineserver -k 2>/dev/null || true' EXIT
ctest --test-dir "$BUILD_WINDOWS" --output-on-failure
