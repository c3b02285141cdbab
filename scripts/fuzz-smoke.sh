#!/usr/bin/env bash
# Builds the INI round-trip fuzzer with the fuzz preset (clang, libFuzzer, ASan, UBSan) and
# runs it from the seed corpus for a short time. Exits non-zero when an input crashes the
# engine or fails one of the fuzzer's checks; the input is kept as build/fuzz/crash-*.
#
#   FUZZ_SECONDS  how long to fuzz (default 60)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target zelk_ini_roundtrip_fuzzer -j 2

# Every input is written, saved (with fsync) and read back: on a tmpfs that costs no disk
# flush, which triples the rate of inputs.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/zelk-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/tmp"

# New inputs go to a scratch corpus, so the seeds in tests/fuzz/corpus stay as committed; the
# fuzzer's own scratch files go to $work/tmp, which is removed even after a crash.
TMPDIR="$work/tmp" build/fuzz/tests/fuzz/zelk_ini_roundtrip_fuzzer \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$root/build/fuzz/" \
    "$work/corpus" tests/fuzz/corpus
