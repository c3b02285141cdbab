#!/usr/bin/env bash
# No tray when the program starts (a bare X session, GNOME without its tray extension): it
# says so once on standard error and runs its schedule all the same. A tray that starts ten
# seconds later gets the icon, and a click on it flips the switch.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"

e2e_make_task "$E2E_TMP/tasks/startup.sh" startup
printf '[Scheduler]\nEnabled=1\n\n[STARTUP]\nCount=1\n1=%s\n' "$E2E_TMP/tasks/startup.sh" |
    e2e_write_config
e2e_start_x_server
e2e_launch
e2e_wait_for_task startup
no_tray_lines() { grep -c 'no notification area' "$E2E_TMP/program.log" || true; }
told_no_tray() { (($(no_tray_lines) > 0)); }
e2e_wait_until 10 "the program to say that there is no tray" told_no_tray

sleep 10
e2e_process_alive "$E2E_PID" || e2e_fail "the program ended without a tray"
e2e_start_tray_host
e2e_wait_for_icon
e2e_click_icon
e2e_wait_for_value Scheduler Enabled 0
(($(no_tray_lines) == 1)) || e2e_fail "the program said $(no_tray_lines) times that there is no tray"
e2e_pass
