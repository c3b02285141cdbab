#!/usr/bin/env bash
# The end of the program under Wine stores the period marks and runs the SHUTDOWN list once:
#   exit.sh PROGRAM-FOLDER PREFIX WAY, WAY one of:
#   menu         Exit from the tray menu
#   session-end  the end of the Windows session (wineboot --end-session sends the
#                end-session messages to every program)
source "$(dirname "$0")/lib/harness.sh"
way=${3:?menu or session-end}
E2E_CASE+=" ($way)"
wine_begin "$1" "$2"

tasks=$WINEPREFIX/drive_c/zelk/tasks
wine_make_task "$tasks/week.cmd" week
wine_make_task "$tasks/shutdown.cmd" shutdown
e2e_write_config <<CFG
[Scheduler]
Enabled=1
LastWeek=1
LastMonth=1
LastYear=2000

[WEEK]
Count=1
1=$(wine_windows_path "$tasks/week.cmd")

[SHUTDOWN]
Count=1
1=$(wine_windows_path "$tasks/shutdown.cmd")
CFG
marks_before=$(date '+%-m %-V %Y')
e2e_start_program
e2e_wait_for_task week

case $way in
menu)
    e2e_open_menu
    e2e_menu_keys Up Return
    ;;
session-end)
    wine_run wineboot --end-session
    ;;
*)
    e2e_fail "unknown way '$way'"
    ;;
esac
e2e_wait_for_exit 20
marks_after=$(date '+%-m %-V %Y')

marks=$(for key in LastMonth LastWeek LastYear; do e2e_config_value Scheduler $key; done | xargs)
[[ $marks == "$marks_before" || $marks == "$marks_after" ]] ||
    e2e_fail "stored month, week, year: '$marks', expected '$marks_before'"
e2e_config_has Scheduler Enabled 1 || e2e_fail "Enabled is not 1"
e2e_wait_for_task shutdown
e2e_sleep_ms 1000 # room for a second SHUTDOWN run to show
ran=$(wine_launched | xargs)
[[ $ran == "week shutdown" ]] || e2e_fail "tasks that ran: '$ran', expected 'week shutdown'"
e2e_pass
