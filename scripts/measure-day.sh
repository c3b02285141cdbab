#!/usr/bin/env bash
# Measures the event clock over one whole simulated day: zelkTask runs under libfaketime,
# sped up SPEED times (60 by default: a day in 24 minutes), with one task for each timed
# event of the day that appends "NAME SECONDS.NANOS" (the faked time) to a marker file.
# Prints, for the day 2017-05-11 (UTC), how many times each event ran against the number of
# times the clock allows it, the slots it missed, and how late in its slot it ran. HOURS
# (24 by default) shortens the span to the first hours of that day, for slower speeds.
# WATCHED (0 by default) adds that many watched files to the file watch, none of which
# changes, so the file watch check runs its full length every six seconds beside the clock;
# their action is counted too (it should never run).
#   scripts/measure-day.sh [PROGRAM] [SPEED] [HOURS] [WATCHED]
# PROGRAM defaults to the release build (scripts/run.sh builds it).
# A measurement, not a test: it runs on its own Xvfb and tray host like the end-to-end cases.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
speed=${2:-60}
hours=${3:-24}
watched=${4:-0}
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"
e2e_require faketime

# Five faked minutes before the day, so the program has set its marks from the clock before
# the day begins even when it is slow to start.
start='2017-05-10 23:55:00'
start_s=1494460500 # that instant in UTC
day_s=1494460800   # 2017-05-11 00:00:00 UTC
end_s=$((day_s + hours * 3600))
events=(FIVE TEN QUARTER THIRTY HOURLY DAILY)
marker=$E2E_TMP/day-marker
watch_marker=$E2E_TMP/watch-marker

mkdir -p "$E2E_TMP/tasks"
{
    printf '[Scheduler]\nEnabled=1\n\n'
    for event in "${events[@]}"; do
        task=$E2E_TMP/tasks/$event.sh
        printf '#!/bin/sh\necho "%s $(date +%%s.%%N)" >>"%s"\n' "$event" "$marker" >"$task"
        chmod +x "$task"
        printf '[%s]\nCount=1\n1=%s\n\n' "$event" "$task"
    done
    if ((watched > 0)); then
        action=$E2E_TMP/tasks/watch.sh
        printf '#!/bin/sh\necho "WATCH $(date +%%s.%%N)" >>"%s"\n' "$watch_marker" >"$action"
        chmod +x "$action"
        mkdir -p "$E2E_TMP/watched"
        printf '[FileWatch]\nCount=%d\n' "$watched"
        for ((i = 1; i <= watched; i++)); do
            file=$E2E_TMP/watched/file$i.txt
            echo "$i" >"$file"
            printf '%d=%s|%d|%s|||||\n' "$i" "$file" "$(e2e_stamp_of "$file")" "$action"
        done
        printf '\n'
    fi
} | e2e_write_config

# NO_FAKE_STAT: the program sees the watched files' real write times, from which their stored
# stamps were taken (libfaketime would move them into the faked past).
E2E_ENV+=(TZ=UTC FAKETIME_DONT_RESET=1 NO_FAKE_STAT=1)
e2e_start_program faketime -m -f "@$start x$speed"
echo "running $hours faked hours at x$speed with $watched watched files: about $(((end_s - start_s) / speed / 60 + 1)) minutes" >&2

# The span is over once the HOURLY task of the hour after it has run.
span_over() {
    [[ -f $marker ]] && awk -v end="$end_s" '$1 == "HOURLY" && $2 >= end {found = 1} END {exit !found}' "$marker"
}
e2e_wait_until $((2 * (end_s - start_s) / speed + 120)) "the HOURLY task after the span" span_over
cpu=$(awk -v ns="$(e2e_program_cpu_ns)" 'BEGIN {printf "%.1f", ns / 1e9}')
sleep 2 # tasks of the last second still writing
if ((watched > 0)); then
    watch_runs=0
    [[ ! -f $watch_marker ]] || watch_runs=$(wc -l <"$watch_marker")
    echo "file watch: $watched watched files, none changed; their action ran $watch_runs times"
fi

# A run belongs to the last slot of its event at or before the moment its task ran: the
# program can only launch within second 0 of a slot, so any later stamp is launching delay.
awk -v day="$day_s" -v end="$end_s" -v speed="$speed" -v hours="$hours" -v cpu="$cpu" '
function allowed(event, minute) {
    if (event == "FIVE") return minute % 5 == 0
    if (event == "TEN") return minute % 10 == 0
    if (event == "QUARTER") return minute % 60 == 15 || minute % 60 == 30 || minute % 60 == 45
    if (event == "THIRTY") return minute % 30 == 0
    if (event == "HOURLY") return minute % 60 == 0
    return minute % 1440 == 0
}
$2 >= day && $2 < end {
    minute = int(($2 - day) / 60)
    while (minute >= 0 && !allowed($1, minute)) minute--
    if (minute < 0) { early[$1]++; next }
    runs[$1, minute]++
    count[$1]++
    lag = $2 - day - minute * 60
    if (lag > latest[$1]) latest[$1] = lag
    if (lag >= 1) late[$1]++
}
END {
    printf "faked 2017-05-11 UTC, %d hours from midnight, at x%d; program CPU time: %s s\n",
        hours, speed, cpu
    printf "%-8s %5s %8s %7s %6s %8s %10s\n", "event", "ran", "allowed", "missed", "twice",
        "ran>=1s", "latest run"
    n = split("FIVE TEN QUARTER THIRTY HOURLY DAILY", names, " ")
    for (i = 1; i <= n; i++) {
        e = names[i]; slots = 0; missed = 0; twice = 0; list = ""
        for (m = 0; m < hours * 60; m++) {
            if (!allowed(e, m)) continue
            slots++
            if (!((e, m) in runs)) { missed++; list = list sprintf(" %02d:%02d", m / 60, m % 60) }
            else if (runs[e, m] > 1) twice++
        }
        printf "%-8s %5d %8d %7d %6d %8d %9.3fs\n", e, count[e], slots, missed, twice, late[e] + 0,
            latest[e]
        if (list != "") printf "  missed:%s\n", list
        if (early[e]) printf "  %d runs before the first slot of the day\n", early[e]
    }
}' "$marker"
