#!/usr/bin/env bash
# A double click flips the switch twice, storing each flip, so it ends as it was, and it
# opens the schedule editor.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"

# LF line ends: once the program has rewritten the file it holds CR LF, so the content
# below tells that both flips were stored, not none.
printf '[Scheduler]\nEnabled=1\n' >"$E2E_CONFIG"
e2e_start_program
e2e_double_click_icon

e2e_wait_until 10 "the schedule editor to open" e2e_xdotool search --all --onlyvisible \
    --pid "$E2E_PID" --name '^zelkTask Manager$'
cmp -s "$E2E_CONFIG" <(printf '[Scheduler]\r\nEnabled=1\r\n\r\n') ||
    e2e_fail "after a double click the file does not hold Enabled=1 as rewritten by the program"
e2e_pass
