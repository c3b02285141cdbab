#!/usr/bin/env bash
# A single click on the tray icon flips the switch and stores it at once; the picture
# follows the switch.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"

e2e_write_config <<'CFG'
[Scheduler]
Enabled=1
CFG
e2e_start_program
e2e_capture_icon "$E2E_TMP/on.png"

e2e_click_icon
e2e_wait_for_value Scheduler Enabled 0
e2e_capture_icon "$E2E_TMP/off.png"
e2e_same_pixels "$E2E_TMP/on.png" "$E2E_TMP/off.png" &&
    e2e_fail "the picture stayed the same after switching off"

e2e_click_icon
e2e_wait_for_value Scheduler Enabled 1
e2e_capture_icon "$E2E_TMP/on-again.png"
e2e_same_pixels "$E2E_TMP/on.png" "$E2E_TMP/on-again.png" ||
    e2e_fail "switching on again did not bring back the on picture"
e2e_pass
