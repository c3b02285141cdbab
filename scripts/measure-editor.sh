#!/usr/bin/env bash
# Measures the schedule editor with a task list of 10,000 entries: opening until the list is
# drawn, scrolling to its end a page at a time, leaving the event (storing the list), and
# sorting; and, as the reference, the INI engine reading the same list alone. Builds the bench
# preset (release) and runs Qt offscreen. Details go to build/bench/editor-bench.log.
#
#   BENCH_REPETITIONS  repetitions of each measurement; medians are shown (default 5)
#   Further arguments go to the benchmark program (e.g. --benchmark_filter=Scroll).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
log=build/bench/editor-bench.log
mkdir -p build/bench

if ! { cmake --preset bench && cmake --build --preset bench --target zelk_editor_bench -j 2; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "measure-editor.sh: building the measurement failed" >&2
    exit 1
fi

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime DBUS_SESSION_BUS_ADDRESS=disabled: \
    build/bench/bench/zelk_editor_bench \
    --benchmark_repetitions="${BENCH_REPETITIONS:-5}" --benchmark_report_aggregates_only=true \
    "$@" 2>>"$log" | grep -E '^(Benchmark|-|BM_.*_median)'
echo
echo "Details of the build and of every run: $log"
