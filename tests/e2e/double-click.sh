#!/usr/bin/env bash
# A double click opens the schedule editor, and as its two presses are two clicks it flips the
# switch twice, storing each flip, so the switch ends as it was.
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
e2e_wait_for_editor
e2e_wait_until 10 "both flips to be stored, leaving Enabled=1" rewritten_on
(($(e2e_editor_count) == 1)) || e2e_fail "$(e2e_editor_count) editors are open"

# Escape closes the editor, and nothing was saved by opening and closing it.
e2e_keys Escape
e2e_wait_until 10 "the editor to close" e2e_editor_closed
rewritten_on || e2e_fail "opening and closing the editor changed the file"
e2e_pass
