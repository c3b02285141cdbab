#!/usr/bin/env bash
# A double click flips the switch twice, storing each flip, so it ends as it was.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"

# LF line ends: once the program has rewritten the file it holds CR LF, so the content
# below tells that both flips were stored, not none.
printf '[Scheduler]\nEnabled=1\n' >"$E2E_CONFIG"
rewritten_on() {
    cmp -s "$E2E_CONFIG" <(printf '[Scheduler]\r\nEnabled=1\r\n\r\n')
}
e2e_start_program
e2e_double_click_icon
e2e_wait_until 10 "both flips to be stored, leaving Enabled=1" rewritten_on
e2e_pass
