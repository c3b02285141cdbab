#!/usr/bin/env bash
# Builds the ci preset (warnings are errors) and runs every test: the unit, widget,
# end-to-end, install and package suites through CTest (the package suite makes the Debian
# package with cpack and checks it); then the unit and widget suites again, built
# with AddressSanitizer and UndefinedBehaviorSanitizer (preset sanitize); then the fuzz smoke
# run of every fuzz target; then, cross-built with MinGW-w64 and run under Wine, the Windows
# program stage (scripts/test-windows.sh: the program, its suites, end-to-end cases and
# packages) when a Qt for MinGW is there, else the Windows core (preset windows-core).
set -euo pipefail
cd "$(dirname "$0")/.."

# A Wine prefix of its own, one Wine server kept running for all suites (each suite then
# starts in a tenth of a second instead of seconds), and both gone afterwards.
windows_stage() (
    local started=$SECONDS
    local wine_home
    wine_home=$(mktemp -d)
    export WINEPREFIX=$wine_home/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$wine_home"' EXIT
    /usr/lib/wine/wine64 wineboot --init
    # The server that made the prefix ends by itself shortly; the one kept running starts then.
    /usr/lib/wine/wineserver -w
    /usr/lib/wine/wineserver -p
    # The first program in the prefix starts Wine's own services; the suites then start fast.
    /usr/lib/wine/wine64 cmd.exe /c exit
    cmake --preset windows-core
    cmake --build --preset windows-core --parallel "$(nproc)"
    ctest --preset windows-core --parallel "$(nproc)"
    /usr/lib/wine/wineserver -k
    echo "test: the Windows stage took $((SECONDS - started)) s"
)

cmake --preset ci
cmake --build --preset ci --parallel "$(nproc)"
ctest --preset ci --parallel "$(nproc)"

cmake --preset sanitize
cmake --build --preset sanitize --parallel "$(nproc)"
ctest --preset sanitize --parallel "$(nproc)"
bash scripts/fuzz-smoke.sh

# With a Qt for MinGW the program's stage runs, and its preset holds the core's suites too;
# without one the core's stage runs and the program's says in one line that it was skipped.
if [[ -f ${ZELK_QT_MINGW_DIR:-../shared/qt-mingw-6.4.2}/lib/cmake/Qt6/Qt6Config.cmake ]]; then
    bash scripts/test-windows.sh
else
    windows_stage
    bash scripts/test-windows.sh
fi
