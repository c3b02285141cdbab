#!/usr/bin/env bash
# Which Zelk.cfg the program uses: the one beside its own file wins over the per-user one;
# without it, the per-user one under $XDG_CONFIG_HOME/Zelk is used.
#   config-location.sh PROGRAM beside | user
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?beside or user}
E2E_CASE+=" ($variant)"
e2e_begin "$1"

beside=$E2E_APP_DIR/Zelk.cfg
user=$E2E_TMP/config/Zelk/Zelk.cfg
e2e_make_task "$E2E_TMP/tasks/beside.sh" beside
e2e_make_task "$E2E_TMP/tasks/user.sh" user
e2e_make_task "$E2E_TMP/tasks/shutdown.sh" shutdown

# write_config FILE NAME: a file whose STARTUP task leaves the mark NAME.
write_config() {
    e2e_write_config "$1" <<CFG
[Scheduler]
Enabled=1

[STARTUP]
Count=1
1=$E2E_TMP/tasks/$2.sh

[SHUTDOWN]
Count=1
1=$E2E_TMP/tasks/shutdown.sh
CFG
}
write_config "$beside" beside
write_config "$user" user
if [[ $variant == beside ]]; then
    used=$beside unused=$user
else
    rm "$beside"
    used=$user unused=$beside
fi
E2E_CONFIG=$used
[[ -f $unused ]] && before=$(md5sum <"$unused")

e2e_start_program
e2e_wait_for_task "$variant"
e2e_open_menu
e2e_menu_keys Up Return
e2e_wait_for_exit 10

# By the time the SHUTDOWN task ran, a STARTUP task of the other file would have run too.
e2e_wait_for_task shutdown
ran=$(e2e_launched_in_order | xargs)
[[ $ran == "$variant shutdown" ]] || e2e_fail "tasks that ran: '$ran', expected '$variant shutdown'"
e2e_config_value Scheduler LastYear >/dev/null || e2e_fail "Exit did not write to $used"
if [[ -f $unused ]]; then
    [[ $(md5sum <"$unused") == "$before" ]] || e2e_fail "the program changed $unused"
fi
e2e_pass
