#!/usr/bin/env bash
# Measures zelkTask at rest against its floor: a minimal Qt tray program built in this tree
# (tools/idle-reference: one tray icon with the same picture, one 500 ms timer). Both run at
# the same time on one private Xvfb with a tray host, zelkTask switched on with an empty
# schedule, and are left alone for ten minutes (or SECONDS). WATCHED (0 by default) puts that
# many watched files, none of which changes, into the file watch. Prints, for both, the
# processor time used in that span as CPU seconds per hour, how often it woke up, resident
# memory (VmRSS) and proportional memory (Pss from smaps_rollup) at the end, and zelkTask's
# ratio to the reference, with the goals: CPU time at most 0.3 of the reference's, at most
# 0.05 wake-ups a second with an empty file watch (0.2 with watched files), Pss at most 1.1 of
# the reference's. Idle figures of one program alone swing from run to run on a shared
# machine; side by side, both see the same machine.
#   scripts/measure-idle.sh [PROGRAM] [SECONDS] [WATCHED]
# PROGRAM defaults to the release build (scripts/run.sh builds it); the reference is built in
# the same release tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
seconds=${2:-600}
watched=${3:-0}
reference=$root/build/release/tools/idle-reference/zelk_idle_reference
(cd "$root" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target zelk_idle_reference >/dev/null)
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"

{
    printf '[Scheduler]\nEnabled=1\n\n'
    if ((watched > 0)); then
        mkdir -p "$E2E_TMP/watched"
        printf '[FileWatch]\nCount=%d\n' "$watched"
        for ((i = 1; i <= watched; i++)); do
            file=$E2E_TMP/watched/file$i.txt
            echo "$i" >"$file"
            printf '%d=%s|%d|%s|||||\n' "$i" "$file" "$(e2e_stamp_of "$file")" "$E2E_TMP/no-action.sh"
        done
        printf '\n'
    fi
} | e2e_write_config
# The stored stamps are taken in UTC.
E2E_ENV+=(TZ=UTC)
e2e_start_program
e2e_launch_other "$reference" "$E2E_TMP/reference.log"
reference_pid=$E2E_OTHER_PID
reference_docked() {
    e2e_process_alive "$reference_pid" || e2e_fail "the reference ended: $(cat "$E2E_TMP/reference.log")"
    e2e_xdotool search --all --pid "$reference_pid" --classname zelk_idle_reference >/dev/null 2>&1
}
e2e_wait_until 15 "the reference program's icon" reference_docked

# cpu_ns PID: the processor time of all the process's threads so far, in nanoseconds.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'
}
# sleeps PID: how often the process's threads have gone to sleep so far (each sleep ends in a
# wake-up).
sleeps() {
    cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ {sum += $2} END {print sum}'
}
# memory_kb PID: VmRSS and Pss in kB.
memory_kb() {
    echo "$(awk '/^VmRSS:/ {print $2}' "/proc/$1/status") $(awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup")"
}

# Start-up is not idling: measure from once both have settled.
sleep 6
zelk_before=$(cpu_ns "$E2E_PID")
reference_before=$(cpu_ns "$reference_pid")
zelk_sleeps_before=$(sleeps "$E2E_PID")
reference_sleeps_before=$(sleeps "$reference_pid")
began=$EPOCHREALTIME
sleep "$seconds"
ended=$EPOCHREALTIME
e2e_process_alive "$E2E_PID" || e2e_fail "zelkTask ended while idle"
e2e_process_alive "$reference_pid" || e2e_fail "the reference ended while idle"
zelk_after=$(cpu_ns "$E2E_PID")
reference_after=$(cpu_ns "$reference_pid")
zelk_sleeps=$(($(sleeps "$E2E_PID") - zelk_sleeps_before))
reference_sleeps=$(($(sleeps "$reference_pid") - reference_sleeps_before))
read -r zelk_rss zelk_pss < <(memory_kb "$E2E_PID")
read -r reference_rss reference_pss < <(memory_kb "$reference_pid")

awk -v span="$(awk -v a="$began" -v b="$ended" 'BEGIN {print b - a}')" \
    -v zcpu="$((zelk_after - zelk_before))" -v rcpu="$((reference_after - reference_before))" \
    -v watched="$watched" -v zwake="$zelk_sleeps" -v rwake="$reference_sleeps" \
    -v zrss="$zelk_rss" -v zpss="$zelk_pss" -v rrss="$reference_rss" -v rpss="$reference_pss" 'BEGIN {
    zh = zcpu / 1e9 * 3600 / span
    rh = rcpu / 1e9 * 3600 / span
    printf "idle span: %.0f s, both programs side by side, %d watched files\n\n", span, watched
    printf "%-22s %12s %12s %8s %6s\n", "", "zelkTask", "reference", "ratio", "goal"
    wake_goal = watched > 0 ? 0.2 : 0.05
    printf "%-22s %12.2f %12.2f %8.2f %6s\n", "CPU seconds per hour", zh, rh, (rh > 0 ? zh / rh : 0), "0.3"
    printf "%-22s %12.3f %12.2f %8.3f %6s\n", "wake-ups per second", zwake / span, rwake / span,
        zwake / rwake, sprintf("%.2f/s", wake_goal)
    printf "%-22s %12.1f %12.1f %8.2f %6s\n", "VmRSS (MB)", zrss / 1024, rrss / 1024, zrss / rrss, ""
    printf "%-22s %12.1f %12.1f %8.2f %6s\n", "Pss (MB)", zpss / 1024, rpss / 1024, zpss / rpss, "1.1"
    cpu_ok = rh > 0 && zh / rh <= 0.3
    wake_ok = zwake / span <= wake_goal
    pss_ok = zpss / rpss <= 1.1
    printf "\nwithin the goals: CPU %s, wake-ups %s, Pss %s\n", cpu_ok ? "yes" : "no",
        wake_ok ? "yes" : "no", pss_ok ? "yes" : "no"
}'
