#!/usr/bin/env bash
# Measures zelkTask at rest: switched on, an empty schedule, its icon in a tray, left alone
# for ten minutes (or SECONDS). Prints the processor time it used in that span, as CPU
# seconds per hour, and its resident memory (VmRSS) at the end.
#   scripts/measure-idle.sh [PROGRAM] [SECONDS]
# PROGRAM defaults to the release build (scripts/run.sh builds it).
# A measurement, not a test: it runs on its own Xvfb and tray host like the end-to-end cases.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
seconds=${2:-600}
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"

printf '[Scheduler]\nEnabled=1\n\n' | e2e_write_config
e2e_start_program

resident_kb() {
    awk '/^VmRSS:/ {print $2}' "/proc/$E2E_PID/status"
}

# Start-up is not idling: measure from once the program has settled, which includes giving
# back the pages start-up brought in, five seconds after it.
sleep 6
cpu_before=$(e2e_program_cpu_ns)
rss_before=$(resident_kb)
began=$EPOCHREALTIME
sleep "$seconds"
ended=$EPOCHREALTIME
e2e_process_alive "$E2E_PID" || e2e_fail "the program ended while idle"
cpu_after=$(e2e_program_cpu_ns)
rss_after=$(resident_kb)

awk -v before="$cpu_before" -v after="$cpu_after" \
    -v began="$began" -v ended="$ended" -v rss0="$rss_before" -v rss1="$rss_after" 'BEGIN {
    span = ended - began
    cpu = (after - before) / 1e9
    printf "idle span:                 %.0f s\n", span
    printf "CPU time in the span:      %.3f s\n", cpu
    printf "CPU seconds per hour:      %.2f (%.4f %% of one core)\n", cpu * 3600 / span,
        cpu * 100 / span
    printf "resident memory at start:  %.1f MB (VmRSS %d kB)\n", rss0 / 1024, rss0
    printf "resident memory at end:    %.1f MB (VmRSS %d kB)\n", rss1 / 1024, rss1
}'
