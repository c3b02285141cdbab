#!/usr/bin/env bash
# The event clock of the real program under a faked wall clock (libfaketime). Launched tasks
# share the faked clock, so each one's line "NAME SECONDS.NANOS PID" tells when it ran.
#   clock.sh PROGRAM VARIANT, VARIANT one of:
#   new-year     the night from Sunday 31 December 2017 to Monday 1 January 2018, with the
#                week, month and year of that Sunday stored: WEEK, MONTH, YEAR, HOURLY and
#                DAILY run once each, in that order, within a second of midnight, and Exit
#                stores the new week, month and year
#   top-of-hour  10:59 to 11:00: FIVE, TEN, THIRTY and HOURLY run within second 0 of
#                11:00, QUARTER does not
source "$(dirname "$0")/../lib/harness.sh"
variant=${2:?variant}
E2E_CASE+=" ($variant)"
e2e_begin "$1"
e2e_require faketime

tasks=$E2E_TMP/tasks
marker=$E2E_TMP/clock-marker

# The faked time starts a few seconds before the change, so the program has set its marks
# from the clock before the change comes even when it is slow to start.
case $variant in
new-year)
    start='2017-12-31 23:59:55'
    change=1514764800 # 2018-01-01 00:00:00 UTC
    events=(WEEK MONTH YEAR HOURLY DAILY)
    expected=(WEEK MONTH YEAR HOURLY DAILY)
    launch_order=by-pid # one tick runs the five one after another
    scheduler=$'LastWeek=52\nLastMonth=12\nLastYear=2017'
    ;;
top-of-hour)
    start='2017-05-10 10:59:55'
    change=1494414000 # 2017-05-10 11:00:00 UTC
    events=(FIVE TEN QUARTER THIRTY HOURLY)
    expected=(FIVE TEN THIRTY HOURLY)
    launch_order=by-name # four timers of their own: no order between them
    scheduler=""
    ;;
*)
    e2e_fail "unknown variant '$variant'"
    ;;
esac

mkdir -p "$tasks"
{
    printf '[Scheduler]\n'
    if [[ -n $scheduler ]]; then
        printf '%s\n' "$scheduler"
    fi
    printf 'Enabled=1\n\n'
    for event in "${events[@]}"; do
        task=$tasks/$event.sh
        printf '#!/bin/sh\necho "%s $(date +%%s.%%N) $$" >>"%s"\n' "$event" "$marker" >"$task"
        chmod +x "$task"
        printf '[%s]\nCount=1\n1=%s\n\n' "$event" "$task"
    done
} | e2e_write_config

# UTC, so the faked start and the stamps the tasks write agree on one zone; the tasks keep
# the program's faked clock instead of starting over at the faked start.
E2E_ENV+=(TZ=UTC FAKETIME_DONT_RESET=1)
e2e_start_program faketime -m -f "@$start"

# Every event has run once its task's line is there.
ran_count() {
    [[ -f $marker ]] && (($(wc -l <"$marker") >= $1))
}
e2e_wait_until 30 "${#expected[@]} tasks to run" ran_count "${#expected[@]}"
# A task of an event that should stay silent would run in the same second; give it that
# second and a half more to show itself.
e2e_sleep_ms 1500

if [[ $launch_order == by-pid ]]; then
    ran=$(sort -n -k 3 "$marker" | awk '{print $1}' | xargs)
    wanted="${expected[*]}"
else
    ran=$(awk '{print $1}' "$marker" | sort | xargs)
    wanted=$(printf '%s\n' "${expected[@]}" | sort | xargs)
fi
[[ $ran == "$wanted" ]] || e2e_fail "tasks that ran: '$ran', expected '$wanted'"
late=$(awk -v change="$change" '$2 < change || $2 >= change + 1 {print $1 " at " $2}' "$marker")
[[ -z $late ]] || e2e_fail "tasks outside the second after $(date -u -d "@$change"): $late"

if [[ $variant == new-year ]]; then
    e2e_open_menu
    e2e_menu_keys Up Return # the last item: Exit
    e2e_wait_for_exit 10
    marks=$(for key in LastWeek LastMonth LastYear; do e2e_config_value Scheduler $key; done | xargs)
    [[ $marks == "1 1 2018" ]] || e2e_fail "stored week, month, year: '$marks', expected '1 1 2018'"
fi
e2e_pass "$(awk -v change="$change" '{printf "%s +%.3f s  ", $1, $2 - change}' "$marker")"
