#!/usr/bin/env bash
# Exit from the tray menu, chosen by keyboard: the marks and the switch are stored in their
# order, and the program ends with code 0 after its one-second pause.
#   exit.sh PROGRAM fresh   no file yet: Exit creates it with the four keys
#   exit.sh PROGRAM toggled the first click creates the file with Enabled=0; Exit then adds
#                           the marks after that line, which keeps its place
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?fresh or toggled}
E2E_CASE+=" ($variant)"
e2e_begin "$1"

# No file beside the program: the per-user one is used, its folder already there.
E2E_CONFIG=$E2E_TMP/config/Zelk/Zelk.cfg
mkdir -p "$(dirname "$E2E_CONFIG")"
marks_before=$(date '+%-m %-V %Y')
e2e_start_program

expected_keys="LastMonth LastWeek LastYear Enabled"
enabled=1
if [[ $variant == toggled ]]; then
    e2e_click_icon
    e2e_wait_for_value Scheduler Enabled 0
    [[ $(tr -d '\r' <"$E2E_CONFIG") == $'[Scheduler]\nEnabled=0' ]] ||
        e2e_fail "the first switch did not write a file holding only [Scheduler] Enabled=0"
    expected_keys="Enabled LastMonth LastWeek LastYear"
    enabled=0
fi

e2e_open_menu
e2e_menu_keys Up # from no selection, Up goes to the last item: Exit
chosen_ms=$(e2e_now_ms)
e2e_menu_keys Return
e2e_wait_for_exit 10
marks_after=$(date '+%-m %-V %Y')

((E2E_EXIT_CODE == 0)) || e2e_fail "the program ended with code $E2E_EXIT_CODE"
took=$((E2E_EXIT_MS - chosen_ms))
((took >= 1000)) || e2e_fail "the program ended ${took} ms after Exit, before its 1 s pause"
((took < 5000)) || e2e_fail "the program took ${took} ms to end after Exit"

[[ -f $E2E_CONFIG ]] || e2e_fail "Exit wrote no $E2E_CONFIG"
keys=$(e2e_config_keys Scheduler | xargs)
[[ $keys == "$expected_keys" ]] || e2e_fail "keys in [Scheduler]: '$keys', expected '$expected_keys'"
marks=$(for key in LastMonth LastWeek LastYear; do e2e_config_value Scheduler $key; done | xargs)
[[ $marks == "$marks_before" || $marks == "$marks_after" ]] ||
    e2e_fail "stored month, week, year: '$marks', expected '$marks_before'"
e2e_config_has Scheduler Enabled "$enabled" || e2e_fail "Enabled is not $enabled"
# CR LF line ends, and one empty line after the section.
[[ $(tail -c 4 "$E2E_CONFIG" | od -An -tx1 | tr -d ' \n') == 0d0a0d0a ]] ||
    e2e_fail "the file does not end with CR LF and an empty CR LF line"
grep -qv $'\r$' "$E2E_CONFIG" && e2e_fail "a line of the file does not end with CR LF"
e2e_pass "ended ${took} ms after Exit"
