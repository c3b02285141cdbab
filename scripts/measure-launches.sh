#!/usr/bin/env bash
# Measures a long task list: zelkTask starts with 200 executable scripts in its STARTUP
# list, each appending its name and the time it started to a marker file. While they are
# being launched the tray icon is clicked once. Prints the time from the program's start to
# the first and to the last task's start, whether the click was stored while the launches
# were still going on, and whether the program left any zombie child behind.
#   scripts/measure-launches.sh [PROGRAM] [COUNT]
# PROGRAM defaults to the release build (scripts/run.sh builds it).
# A measurement, not a test: it runs on its own Xvfb and tray host like the end-to-end cases.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
count=${2:-200}
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"

marker=$E2E_TMP/marker
{
    printf '[Scheduler]\nEnabled=1\n\n[STARTUP]\nCount=%d\n' "$count"
    for ((i = 1; i <= count; i++)); do
        task=$E2E_TMP/tasks/task$i.sh
        mkdir -p "$(dirname "$task")"
        printf '#!/bin/sh\necho "task%d $(date +%%s.%%N)" >>"%s"\n' "$i" "$marker" >"$task"
        chmod +x "$task"
        printf '%d=%s\n' "$i" "$task"
    done
} | e2e_write_config

# The program runs STARTUP before its message loop, handling queued events between
# launches, so the icon docks while the list is under way; it is clicked as soon as it does.
e2e_start_desktop
start=$EPOCHREALTIME
e2e_launch
e2e_wait_for_icon
e2e_click_icon
clicked=$EPOCHREALTIME

stored=""
launched() { [[ -f $marker ]] && (($(wc -l <"$marker") >= count)); }
deadline=$(($(e2e_now_ms) + 120000))
until launched; do
    if [[ -z $stored ]] && e2e_config_has Scheduler Enabled 0; then
        stored=$EPOCHREALTIME
    fi
    (($(e2e_now_ms) < deadline)) || e2e_fail "only $(wc -l <"$marker") of $count tasks ran in 120 s"
    sleep 0.02
done
e2e_wait_for_value Scheduler Enabled 0
[[ -n $stored ]] || stored=$EPOCHREALTIME

# Tasks still finishing are the program's children for a moment; zombies stay.
children_running() {
    ps -o stat= --ppid "$E2E_PID" | grep -qv '^Z'
}
e2e_wait_until 30 "the program's children to finish" eval '! children_running'
zombies=$({ ps -o pid=,stat= --ppid "$E2E_PID" || true; } | awk '$2 ~ /^Z/' | wc -l)

first=$(awk '{print $2}' "$marker" | sort -n | head -n 1)
last=$(awk '{print $2}' "$marker" | sort -n | tail -n 1)
awk -v start="$start" -v first="$first" -v last="$last" -v clicked="$clicked" \
    -v stored="$stored" -v count="$count" -v zombies="$zombies" 'BEGIN {
    ms = 1000
    printf "tasks launched:                 %d\n", count
    printf "start -> first task started:    %.0f ms\n", (first - start) * ms
    printf "start -> last task started:     %.0f ms\n", (last - start) * ms
    printf "first -> last task:             %.0f ms (%.2f ms a task)\n", (last - first) * ms,
        (last - first) * ms / (count - 1)
    printf "start -> icon clicked:          %.0f ms\n", (clicked - start) * ms
    printf "start -> Enabled=0 seen stored: %.0f ms (%s the last task started)\n",
        (stored - start) * ms, stored < last ? "before" : "after"
    printf "zombie children of the program: %d\n", zombies
}'
