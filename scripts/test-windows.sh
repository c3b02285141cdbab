#!/usr/bin/env bash
# The Windows program stage: cross-builds zelktask.exe and its suites (preset windows) against
# the Qt for MinGW beside the repository (../shared/qt-mingw-6.4.2, or ZELK_QT_MINGW_DIR), runs
# the suites, the end-to-end cases and the package tests under Wine, and reports its time.
# Without that Qt, or with one of another version than this machine's Qt tools, the stage says
# so in one line and passes.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_mingw=${ZELK_QT_MINGW_DIR:-../shared/qt-mingw-6.4.2}
if [[ ! -f $qt_mingw/lib/cmake/Qt6/Qt6Config.cmake ]]; then
    echo "test-windows: skipped the Windows program stage: no Qt for MinGW at $qt_mingw (scripts/build-qt-mingw.sh makes one)"
    exit 0
fi
# The build runs this machine's moc, rcc and uic on the program's sources and compiles what
# they write against the Qt for MinGW: both must be one version of Qt.
qt_version() { sed -n 's/^set(PACKAGE_VERSION "\([0-9.]*\)")$/\1/p' "$1/Qt6ConfigVersionImpl.cmake" 2>/dev/null || true; }
mingw_qt=$(qt_version "$qt_mingw/lib/cmake/Qt6")
host_qt=$(qt_version "$(dirname "$(find /usr/lib -path '*/cmake/Qt6/Qt6ConfigVersionImpl.cmake' -print -quit)")")
if [[ $mingw_qt != "$host_qt" ]]; then
    echo "test-windows: skipped the Windows program stage: the Qt for MinGW at $qt_mingw is $mingw_qt but this machine's Qt tools (moc, rcc, uic) are ${host_qt:-missing}; run it on a machine with Qt $mingw_qt (Debian 12), or build a Qt for MinGW $host_qt from this release's sources with scripts/build-qt-mingw.sh and give it as ZELK_QT_MINGW_DIR"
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
