#!/usr/bin/env bash
# Task lists of the real program, launched at start-up and at Exit.
#   tasks.sh PROGRAM VARIANT, VARIANT one of:
#   order         three scripts run in the order of their keys
#   odd-paths     paths with blanks, quotes and shell characters are run as they are
#   document      a .txt task goes to the desktop's default handler, which gets its path
#   missing       a task whose file is missing is skipped and the next one runs
#   count-gap     Count=2 with key 2 missing runs only the first task
#   shutdown-on   the SHUTDOWN list runs at Exit while the switch is on
#   shutdown-off  with the switch off at Exit no SHUTDOWN task runs, yet the marks are stored
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?variant}
E2E_CASE+=" ($variant)"
e2e_begin "$1"

tasks=$E2E_TMP/tasks
e2e_make_task "$tasks/shutdown.sh" shutdown

# config LINE...: a file, switch on, whose STARTUP section holds LINEs and whose SHUTDOWN
# list holds the one shutdown task.
config() {
    {
        printf '[Scheduler]\nEnabled=1\n\n[STARTUP]\n'
        printf '%s\n' "$@"
        printf '\n[SHUTDOWN]\nCount=1\n1=%s\n' "$tasks/shutdown.sh"
    } | e2e_write_config
}

# exit_by_menu: Exit from the tray menu; returns once the program has ended with code 0.
exit_by_menu() {
    e2e_open_menu
    e2e_menu_keys Up Return
    e2e_wait_for_exit 10
    ((E2E_EXIT_CODE == 0)) || e2e_fail "the program ended with code $E2E_EXIT_CODE"
}

launched_count_is() {
    (($(e2e_launched_in_order | wc -l) == $1))
}

expect_launched() {
    local ran
    ran=$(e2e_launched_in_order | xargs)
    [[ $ran == "$*" ]] || e2e_fail "tasks that ran, in launch order: '$ran', expected '$*'"
}

case $variant in
order)
    for name in first second third; do
        e2e_make_task "$tasks/$name.sh" "$name"
    done
    config Count=3 "1=$tasks/first.sh" "2=$tasks/second.sh" "3=$tasks/third.sh"
    e2e_start_program
    e2e_wait_until 10 "three STARTUP tasks to run" launched_count_is 3
    expect_launched first second third
    ;;
odd-paths)
    blanks="$tasks/folder with spaces/task one.sh"
    # Run through a shell, this name would create the file "pwned" and break at the ";".
    shelly="$tasks/it's \"odd\"; \$HOME & \$(touch pwned) \`touch pwned\`/task.sh"
    e2e_make_task "$blanks" blanks
    e2e_make_task "$shelly" shelly
    config Count=2 "1=$blanks" "2=$shelly"
    e2e_start_program
    e2e_wait_for_task shelly
    expect_launched blanks shelly
    [[ ! -e $E2E_TMP/home/pwned ]] || e2e_fail "a task path was read by a shell"
    ;;
document)
    e2e_register_fake_handler
    document="$E2E_TMP/documents/read me.txt"
    mkdir -p "$(dirname "$document")"
    echo "plain text" >"$document"
    config Count=1 "1=$document"
    e2e_start_program
    e2e_wait_until 10 "the default handler to receive the document" test -s "$E2E_TMP/handled"
    [[ $(cat "$E2E_TMP/handled") == "$document" ]] ||
        e2e_fail "the handler received '$(cat "$E2E_TMP/handled")', expected '$document'"
    ;;
missing)
    e2e_make_task "$tasks/next.sh" next
    config Count=2 "1=$tasks/not-there.sh" "2=$tasks/next.sh"
    e2e_start_program
    e2e_wait_for_task next
    expect_launched next
    ;;
count-gap)
    e2e_make_task "$tasks/first.sh" first
    e2e_make_task "$tasks/beyond.sh" beyond
    # Key 3, beyond the count, is no entry either.
    config Count=2 "1=$tasks/first.sh" "3=$tasks/beyond.sh"
    e2e_start_program
    e2e_wait_for_task first
    exit_by_menu
    e2e_wait_for_task shutdown
    expect_launched first shutdown
    ;;
shutdown-on | shutdown-off)
    e2e_make_task "$tasks/startup.sh" startup
    config Count=1 "1=$tasks/startup.sh"
    e2e_start_program
    e2e_wait_for_task startup
    enabled=1
    if [[ $variant == shutdown-off ]]; then
        e2e_click_icon
        e2e_wait_for_value Scheduler Enabled 0
        enabled=0
    fi
    exit_by_menu
    if ((enabled)); then
        e2e_wait_for_task shutdown
        expect_launched startup shutdown
    else
        # The program launches its SHUTDOWN list before its one-second pause, so a task
        # launched by mistake has had that second to leave its mark.
        expect_launched startup
    fi
    for key in LastMonth LastWeek LastYear; do
        e2e_config_value Scheduler $key >/dev/null || e2e_fail "Exit did not store $key"
    done
    e2e_config_has Scheduler Enabled $enabled || e2e_fail "Exit did not store Enabled=$enabled"
    ;;
*)
    e2e_fail "unknown variant '$variant'"
    ;;
esac
e2e_pass
