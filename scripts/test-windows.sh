#!/usr/bin/env bash
# The Windows program stage: cross-builds zelktask.exe and its suites (preset windows) against
# the Qt for MinGW beside the repository (../shared/qt-mingw-6.4.2, or ZELK_QT_MINGW_DIR), runs
# the suites, the end-to-end cases and the package tests under Wine, and reports its time.
# Without that Qt the stage says so in one line and passes.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_mingw=${ZELK_QT_MINGW_DIR:-../shared/qt-mingw-6.4.2}
if [[ ! -f $qt_mingw/lib/cmake/Qt6/Qt6Config.cmake ]]; then
    echo "test-windows: skipped the Windows program stage: no Qt for MinGW at $qt_mingw (scripts/build-qt-mingw.sh makes one)"
    exit 0
fi
started=$SECONDS

# The suites share one prefix of their own (the build lists their cases by running them);
# each end-to-end case copies a prepared one.
export WINEPREFIX=$PWD/build/windows/wine-suites WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p build/windows
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    DISPLAY='' wineboot -i
    # The server that made the prefix ends by itself shortly; the one kept running starts then.
    wineserver -w
fi
# A server left running for this prefix (by an earlier run or by hand) serves as well.
wineserver -p 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
# The first program in the prefix starts Wine's own services; the suites then start fast.
wine cmd.exe /c exit
cmake --preset windows -DCMAKE_PREFIX_PATH="$(realpath "$qt_mingw")"
cmake --build --preset windows --parallel "$(nproc)"
status=0
ctest --preset windows --parallel "$(nproc)" || status=$?
echo "test-windows: the Windows program stage took $((SECONDS - started)) s"
exit "$status"
