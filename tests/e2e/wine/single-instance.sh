#!/usr/bin/env bash
# A second start of the program under Wine, with the same configuration, ends at once and
# leaves the first copy running alone; the STARTUP list has run once.
#   single-instance.sh PROGRAM-FOLDER PREFIX
source "$(dirname "$0")/lib/harness.sh"
wine_begin "$@"

wine_make_task "$WINEPREFIX/drive_c/zelk/tasks/startup.cmd" startup
e2e_write_config <<CFG
[Scheduler]
Enabled=1

[STARTUP]
Count=1
1=$(wine_windows_path "$WINEPREFIX/drive_c/zelk/tasks/startup.cmd")
CFG
e2e_start_program
e2e_wait_for_task startup
first=$E2E_PID
saved=$(stat -c '%y %s' "$E2E_CONFIG")

code=0
wine_run "$WINE_APP_DIR\\zelktask.exe" || code=$?
((code == 0)) || e2e_fail "the second start ended with code $code"
e2e_sleep_ms 1000 # room for a second STARTUP run to show
[[ $(wine_task_runs startup) == 1 ]] ||
    e2e_fail "STARTUP ran $(wine_task_runs startup) times, expected once"
[[ $(stat -c '%y %s' "$E2E_CONFIG") == "$saved" ]] || e2e_fail "the second start wrote the file"
e2e_process_alive "$first" || e2e_fail "the first copy ended"
copies=$(e2e_xdotool search --all --classname '^zelktask\.exe$' getwindowpid %@ 2>/dev/null |
    sort -u | grep -c . || true)
((copies == 1)) || e2e_fail "$copies copies of the program own windows, expected one"
e2e_pass
