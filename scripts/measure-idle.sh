#!/usr/bin/env bash
# Measures zelkTask at rest against its floor: a minimal Qt tray program built in this tree
# (tools/idle-reference: one tray icon with the same picture, one 500 ms timer). Both run at
# the same time on one private Xvfb with a tray host, zelkTask switched on with an empty
# schedule, and are left alone for ten minutes (or SECONDS). Prints, for both, the processor
# time used in that span as CPU seconds per hour, how often it woke up, resident memory (VmRSS) and proportional
# memory (Pss from smaps_rollup) at the end, and zelkTask's ratio to the reference, with the
# goals of 1.15 for CPU time and 1.2 for Pss. Idle figures of one program alone swing from run
# to run on a shared machine; side by side, both see the same machine.
#   scripts/measure-idle.sh [PROGRAM] [SECONDS]
# PROGRAM defaults to the release build (scripts/run.sh builds it); the reference is built in
# the same release tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
seconds=${2:-600}
reference=$root/build/release/tools/idle-reference/zelk_idle_reference
(cd "$root" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target zelk_idle_reference >/dev/null)
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"

printf '[Scheduler]\nEnabled=1\n\n' | e2e_write_config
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
    -v zwake="$zelk_sleeps" -v rwake="$reference_sleeps" \
    -v zrss="$zelk_rss" -v zpss="$zelk_pss" -v rrss="$reference_rss" -v rpss="$reference_pss" 'BEGIN {
    zh = zcpu / 1e9 * 3600 / span
    rh = rcpu / 1e9 * 3600 / span
    printf "idle span: %.0f s, both programs side by side\n\n", span
    printf "%-22s %12s %12s %8s %6s\n", "", "zelkTask", "reference", "ratio", "goal"
    printf "%-22s %12.2f %12.2f %8.2f %6s\n", "CPU seconds per hour", zh, rh, (rh > 0 ? zh / rh : 0), "1.15"
    printf "%-22s %12.2f %12.2f %8.2f %6s\n", "wake-ups per second", zwake / span, rwake / span,
        zwake / rwake, ""
    printf "%-22s %12.1f %12.1f %8.2f %6s\n", "VmRSS (MB)", zrss / 1024, rrss / 1024, zrss / rrss, ""
    printf "%-22s %12.1f %12.1f %8.2f %6s\n", "Pss (MB)", zpss / 1024, rpss / 1024, zpss / rpss, "1.2"
    cpu_ok = rh > 0 && zh / rh <= 1.15
    pss_ok = zpss / rpss <= 1.2
    printf "\nCPU within its goal: %s; Pss within its goal: %s\n", cpu_ok ? "yes" : "no", pss_ok ? "yes" : "no"
}'
