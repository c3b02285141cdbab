#!/usr/bin/env bash
# Builds the release build and starts zelkTask on the current desktop, detached from the
# terminal: the prompt comes back, and the program's output goes to build/release/zelktask.log.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release
cmake --build --preset release --parallel "$(nproc)"
program=$PWD/build/release/src/zelktask
log=$PWD/build/release/zelktask.log

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "zelkTask was built but not started: there is no desktop here (DISPLAY and WAYLAND_DISPLAY are unset)."
    exit 1
fi
for running in $(pgrep -u "$(id -u)" -x zelktask || true); do
    if [[ $(readlink "/proc/$running/exe") == "$program" ]]; then
        echo "zelkTask is already running (process $running); its icon is in the notification area."
        exit 0
    fi
done

setsid "$program" >"$log" 2>&1 </dev/null &
pid=$!
# A program that cannot start (no display connection) ends within moments; one that finds
# another copy running on its configuration file ends at once with code 0.
for _ in $(seq 30); do
    if ! kill -0 "$pid" 2>/dev/null || [[ $(ps -o stat= -p "$pid") == Z* ]]; then
        code=0
        wait "$pid" || code=$?
        # Code 0: another copy already runs on the same configuration file, and said so.
        if ((code == 0)); then
            cat "$log"
            exit 0
        fi
        echo "zelkTask ended at once with code $code:" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done
echo "zelkTask is running (process $pid); its icon is in the notification area. Output: $log"
