#!/usr/bin/env bash
# Builds the libFuzzer targets with the fuzz preset (clang, libFuzzer, ASan, UBSan) and runs
# each from its seed corpus for a short time: the INI round trip (seeds in tests/fuzz/corpus)
# and the version resource reader (seeds in tests/fuzz/version-corpus). Exits non-zero when
# an input crashes a target or fails one of its checks; the input is kept as
# build/fuzz/crash-*.
#
#   scripts/fuzz-smoke.sh [ini|version]...   the targets to run, by default both
#   FUZZ_SECONDS  how long to fuzz each target (default 60)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
((${#targets[@]} > 0)) || targets=(ini version)
for target in "${targets[@]}"; do
    [[ $target == ini || $target == version ]] || {
        echo "usage: $0 [ini|version]..." >&2
        exit 2
    }
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target zelk_ini_roundtrip_fuzzer zelk_version_block_fuzzer -j 2

# Every input is written to a file (and the INI target saves it with fsync): on a tmpfs that
# costs no disk flush, which triples the rate of inputs.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/zelk-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"

# fuzz NAME FUZZER MAX-LEN SEEDS: new inputs go to a scratch corpus, so the seeds stay as
# committed; the fuzzer's own scratch files go to $work/tmp, which is removed even after a
# crash.
fuzz() {
    local name=$1 fuzzer=$2 max_len=$3 seeds=$4
    mkdir "$work/$name"
    echo "fuzzing $name for $seconds s"
    TMPDIR="$work/tmp" "build/fuzz/tests/fuzz/$fuzzer" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$root/build/fuzz/" \
        "$work/$name" "$seeds"
}

for target in "${targets[@]}"; do
    case $target in
    ini) fuzz ini zelk_ini_roundtrip_fuzzer 4096 tests/fuzz/corpus ;;
    version) fuzz version zelk_version_block_fuzzer 8192 tests/fuzz/version-corpus ;;
    esac
done
