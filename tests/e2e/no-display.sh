#!/usr/bin/env bash
# Started with no display and no QT_QPA_PLATFORM, the program says so in one line and ends
# with code 1 instead of Qt's abort.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"

mapfile -t environment < <(e2e_program_environment)
code=0
output=$(cd "$E2E_TMP/home" && timeout 20 env -i "${environment[@]}" "$E2E_PROGRAM" 2>&1) ||
    code=$?
((code == 1)) || e2e_fail "ended with code $code, expected 1; it printed: $output"
[[ -n $output && $output != *$'\n'* ]] || e2e_fail "expected one line, it printed: '$output'"
e2e_pass "$output"
