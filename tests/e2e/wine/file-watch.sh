#!/usr/bin/env bash
# The file watch under Wine: a watched file stored with its stamp is changed; its action runs
# once within the next six-second check, and not again at the check after.
#   file-watch.sh PROGRAM-FOLDER PREFIX
source "$(dirname "$0")/lib/harness.sh"
wine_begin "$@"

# UTC for the program too, so this script packs the same stamps as the program.
export TZ=UTC
watched="$WINEPREFIX/drive_c/zelk/watched/in put.csv"
action=$WINEPREFIX/drive_c/zelk/tasks/import.cmd
mkdir -p "$(dirname "$watched")"
wine_make_task "$action" import
first_write=$(($(date +%s) - 3600))
touch -d "@$first_write" "$watched"
e2e_write_config <<CFG
[Scheduler]
Enabled=1

[FileWatch]
Count=1
1=$(wine_windows_path "$watched")|$(e2e_stamp_of "$watched")|$(wine_windows_path "$action")|||||
CFG
e2e_start_program
e2e_sleep_ms 6500
[[ $(wine_task_runs import) == 0 ]] || e2e_fail "the action ran before the file changed"

touch -d "@$((first_write + 60))" "$watched"
e2e_wait_until 8 "the action to run after the change" e2e_task_ran import
e2e_sleep_ms 6500
[[ $(wine_task_runs import) == 1 ]] ||
    e2e_fail "the action ran $(wine_task_runs import) times for one change"
e2e_pass
