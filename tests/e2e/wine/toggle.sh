#!/usr/bin/env bash
# The tray icon under Wine: it docks showing the on picture (green), a click flips the switch
# and stores it at once with the off picture shown, a second click brings both back.
#   toggle.sh PROGRAM-FOLDER PREFIX
source "$(dirname "$0")/lib/harness.sh"
wine_begin "$@"

# green_picture FILE: true when a tenth or more of the capture is clearly green (the on
# picture).
green_picture() {
    (($(e2e_green_percent "$1") >= 10))
}

e2e_write_config <<'CFG'
[Scheduler]
Enabled=1
CFG
e2e_start_program
e2e_capture_icon "$E2E_TMP/on.png"
green_picture "$E2E_TMP/on.png" || e2e_fail "the icon does not show the green on picture"

e2e_click_icon
e2e_wait_for_value Scheduler Enabled 0
e2e_capture_icon "$E2E_TMP/off.png"
green_picture "$E2E_TMP/off.png" && e2e_fail "the icon still shows the on picture after switching off"

e2e_click_icon
e2e_wait_for_value Scheduler Enabled 1
e2e_capture_icon "$E2E_TMP/on-again.png"
green_picture "$E2E_TMP/on-again.png" ||
    e2e_fail "switching on again did not bring back the on picture"
e2e_pass
