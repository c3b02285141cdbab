#!/usr/bin/env bash
# The desktop ends the program with a signal (SIGTERM at logout, SIGINT from a terminal,
# SIGHUP): it shuts down as Exit does, storing the marks and the switch and running SHUTDOWN
# once, and ends with code 0. A second signal during the shut-down changes nothing.
#   session-end.sh PROGRAM SIGNAL   SIGNAL one of TERM, INT, HUP
source "$(dirname "$0")/lib/harness.sh"
signal=${2:?TERM, INT or HUP}
E2E_CASE+=" ($signal)"
e2e_begin "$1"

tasks=$E2E_TMP/tasks
e2e_make_task "$tasks/week.sh" week
e2e_make_task "$tasks/shutdown.sh" shutdown
# Marks of a week, month and year long past: WEEK runs at the clock's first tick and the clock
# moves on to today's marks, which only a shut-down stores.
e2e_write_config <<CFG
[Scheduler]
Enabled=1
LastWeek=1
LastMonth=1
LastYear=2000

[WEEK]
Count=1
1=$tasks/week.sh

[SHUTDOWN]
Count=1
1=$tasks/shutdown.sh
CFG
marks_before=$(date '+%-m %-V %Y')
e2e_start_program
e2e_wait_for_task week

kill -"$signal" "$E2E_PID"
# Well inside the one-second pause that ends the shut-down.
e2e_sleep_ms 300
kill -"$signal" "$E2E_PID" 2>/dev/null || true
e2e_wait_for_exit 10
marks_after=$(date '+%-m %-V %Y')
((E2E_EXIT_CODE == 0)) || e2e_fail "SIG$signal ended the program with code $E2E_EXIT_CODE"

marks=$(for key in LastMonth LastWeek LastYear; do e2e_config_value Scheduler $key; done | xargs)
[[ $marks == "$marks_before" || $marks == "$marks_after" ]] ||
    e2e_fail "stored month, week, year after SIG$signal: '$marks', expected '$marks_before'"
e2e_config_has Scheduler Enabled 1 || e2e_fail "Enabled is not 1"
e2e_wait_for_task shutdown
e2e_sleep_ms 500 # room for a second SHUTDOWN run to show
ran=$(e2e_launched_in_order | xargs)
[[ $ran == "week shutdown" ]] || e2e_fail "tasks that ran: '$ran', expected 'week shutdown'"
e2e_pass
