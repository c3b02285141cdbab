#!/usr/bin/env bash
# Builds the ci preset (warnings are errors) and runs every test: the unit, widget,
# end-to-end, install and package suites through CTest (the package suite makes the Debian
# package with cpack and checks it); then the unit and widget suites again, built
# with AddressSanitizer and UndefinedBehaviorSanitizer (preset sanitize); then the fuzz smoke
# run of every fuzz target; then, cross-built with MinGW-w64 and run under Wine, the Windows
# program stage (scripts/test-windows.sh: the program, its suites, end-to-end cases and
# packages) when a Qt for MinGW is there, else the Windows core (preset windows-core); then
# the ci preset's suites once more on the other Debian release (12 or 13), in a fresh root of
# it (scripts/test-release.sh), whose packages are installed while the stages above run.
# Each stage says how long it took.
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

# The other release's root is made and set up in the background: fetching and unpacking its
# packages waits mostly on the network and the disk, while the builds below use the processors.
this_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
other_release=$([[ $this_release == trixie ]] && echo bookworm || echo trixie)
mkdir -p build/roots
release_log=build/roots/$other_release-prepare.log
bash scripts/test-release.sh prepare "$other_release" >"$release_log" 2>&1 &
release_prepare=$!
trap 'kill "$release_prepare" 2>/dev/null || true' EXIT

# stage NAME COMMAND...: runs a stage and tells how long it took.
stage() {
    local name=$1 started=$SECONDS
    shift
    "$@"
    echo "test: the $name stage took $((SECONDS - started)) s"
}

ci_stage() {
    cmake --preset ci
    cmake --build --preset ci --parallel "$(nproc)"
    ctest --preset ci --parallel "$(nproc)"
}
sanitize_stage() {
    cmake --preset sanitize
    cmake --build --preset sanitize --parallel "$(nproc)"
    ctest --preset sanitize --parallel "$(nproc)"
}
stage "ci ($this_release)" ci_stage
stage "sanitize" sanitize_stage
stage "fuzz smoke" bash scripts/fuzz-smoke.sh

# With a Qt for MinGW the program's stage runs, and its preset holds the core's suites too;
# without one the core's stage runs and the program's says in one line that it was skipped.
if [[ -f ${ZELK_QT_MINGW_DIR:-../shared/qt-mingw-6.4.2}/lib/cmake/Qt6/Qt6Config.cmake ]]; then
    bash scripts/test-windows.sh
else
    windows_stage
    bash scripts/test-windows.sh
fi

started=$SECONDS
wait "$release_prepare" || {
    tail -n 20 "$release_log" >&2
    echo "test: setting up the $other_release root failed (the whole log: $release_log)" >&2
    exit 1
}
trap - EXIT
tail -n 1 "$release_log"
echo "test: waited $((SECONDS - started)) s for the $other_release root"
stage "ci ($other_release)" bash scripts/test-release.sh test "$other_release"
