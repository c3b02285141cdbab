#!/usr/bin/env bash
# A double click flips the switch twice, storing each flip, so it ends as it was; it also
# opens the schedule editor.
#   double-click.sh PROGRAM switch   both flips are stored and the switch is on again
#   double-click.sh PROGRAM editor   the editor opens, and by then the switch is still on
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?switch or editor}
E2E_CASE+=" ($variant)"
e2e_begin "$1"

# LF line ends: once the program has rewritten the file it holds CR LF, so the content
# below tells that both flips were stored, not none.
printf '[Scheduler]\nEnabled=1\n' >"$E2E_CONFIG"
rewritten_on() {
    cmp -s "$E2E_CONFIG" <(printf '[Scheduler]\r\nEnabled=1\r\n\r\n')
}
e2e_start_program
e2e_double_click_icon

if [[ $variant == switch ]]; then
    e2e_wait_until 10 "both flips to be stored, leaving Enabled=1" rewritten_on
else
    # The editor opens on the double click, which comes after both presses.
    e2e_wait_until 10 "the schedule editor (\"zelkTask Manager\") to open" \
        e2e_xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^zelkTask Manager$'
    rewritten_on || e2e_fail "with the editor open, the file does not hold Enabled=1 as rewritten"
fi
e2e_pass
