#!/usr/bin/env bash
# Measures the file watch check with ENTRIES watched files that do not change (100 by
# default), TICKS times (5 by default): the length of each check, whether it read the
# configuration file (only the first should), the longest stretch in which the program handled
# no event meanwhile (a timer that asks to run every millisecond sees it), and whether the
# checks wrote the configuration file (its inode, write time and bytes before and after).
#   scripts/measure-filewatch.sh [ENTRIES] [TICKS]
# Builds the measuring program with the ci preset. The same check beside the event clock over
# faked hours: scripts/measure-day.sh PROGRAM 10 3 100 (100 watched files, x10, three hours).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
log=build/ci/measure-filewatch-build.log
mkdir -p build/ci
if ! { cmake --preset ci && cmake --build --preset ci --target file_watch_tick_measure -j 2; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "measure-filewatch.sh: building the measuring program failed" >&2
    exit 1
fi
build/ci/tests/filewatch/file_watch_tick_measure "${1:-100}" "${2:-5}"
