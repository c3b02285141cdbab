#!/usr/bin/env bash
# Builds every libFuzzer target with the fuzz preset (clang, libFuzzer, ASan, UBSan) and runs
# each from its seed corpus for a short time, one after the other. The targets, their seeds
# and their largest input come from build/fuzz/fuzz-targets.txt, which tests/fuzz/CMakeLists.txt
# writes, so a new target is fuzzed here as soon as it is declared there. Exits non-zero when
# an input crashes a target or fails one of its checks; the input is kept as
# build/fuzz/crash-*.
#
#   scripts/fuzz-smoke.sh [WORD]...   only the targets whose name holds one of the words
#                                     (e.g. ini, version); by default all of them
#   FUZZ_SECONDS  how long to fuzz each target (default 60)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 2
manifest=build/fuzz/fuzz-targets.txt

# Every input is written to a file (and some targets save it with fsync): on a tmpfs that
# costs no disk flush, which triples the rate of inputs.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/zelk-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"

wanted() {
    local word
    (($# == 1)) && return 0
    for word in "${@:2}"; do
        [[ $1 == *"$word"* ]] && return 0
    done
    return 1
}

# New inputs go to a scratch corpus per target, so the seeds stay as committed; the fuzzers'
# own scratch files go to $work/tmp, which is removed even after a crash.
count=0
while read -r fuzzer seeds max_len; do
    name=$(basename "$fuzzer")
    wanted "$name" "$@" || continue
    mkdir "$work/$name"
    echo "fuzzing $name for $seconds s"
    TMPDIR="$work/tmp" "$fuzzer" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$root/build/fuzz/" \
        "$work/$name" "$seeds" </dev/null
    count=$((count + 1))
done <"$manifest"
((count > 0)) || {
    echo "fuzz-smoke: no fuzz target in $manifest matches: $*" >&2
    exit 1
}
echo "fuzz-smoke: $count targets fuzzed for $seconds s each, none failed"
