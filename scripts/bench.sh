#!/usr/bin/env bash
# Builds the INI benchmarks with the bench preset, runs them and prints one table: TBigIniFile
# against inih, SimpleIni, QSettings, Boost.PropertyTree and a plain-I/O floor, followed by
# the engine's goals. Every run's details go to build/bench/ini-bench.log.
#
#   BENCH_REPETITIONS  repetitions of each benchmark; the table shows the median (default 3)
#   Further arguments go to the benchmark program (e.g. --benchmark_filter=large).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
log=build/bench/ini-bench.log
mkdir -p build/bench

if ! { cmake --preset bench && cmake --build --preset bench --target zelk_ini_bench -j 2; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "bench.sh: building the benchmarks failed" >&2
    exit 1
fi

# The generated files live under build/bench, on the same disk as the project, so the save
# figures include a real fsync (a tmpfs /tmp would make it free).
if ! build/bench/bench/zelk_ini_bench --scratch="$root/build/bench" \
    --benchmark_repetitions="${BENCH_REPETITIONS:-3}" "$@" 2>>"$log"; then
    tail -n 20 "$log" >&2
    echo "bench.sh: the benchmark program failed; details in $log" >&2
    exit 1
fi
echo
echo "Details of every run: $log"
