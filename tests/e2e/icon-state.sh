#!/usr/bin/env bash
# A file holding only [Scheduler] Enabled=0 starts the program with the off picture: its
# icon differs from a start with Enabled=1 and matches a second start with Enabled=0.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"

# capture_start ENABLED NAME: starts the program with the switch stored as ENABLED and
# keeps its settled icon as NAME.png.
capture_start() {
    printf '[Scheduler]\nEnabled=%s\n' "$1" | e2e_write_config
    e2e_start_program
    e2e_capture_icon "$E2E_TMP/$2.png"
    e2e_stop_program
}

capture_start 1 on
capture_start 0 off
capture_start 0 off-again

e2e_same_pixels "$E2E_TMP/on.png" "$E2E_TMP/off.png" &&
    e2e_fail "a start with Enabled=0 shows the same picture as a start with Enabled=1"
e2e_same_pixels "$E2E_TMP/off.png" "$E2E_TMP/off-again.png" ||
    e2e_fail "two starts with Enabled=0 show different pictures"
e2e_pass
