#!/usr/bin/env bash
# One running copy per configuration file. A second start on the same file hands its request
# to the running copy and ends at once with code 0 and one line on standard error, before it
# runs STARTUP, launches or writes anything; so does one after the file was moved into another
# folder and linked in its old place while the copy runs;
# a copy with a configuration file of its own runs beside the first. After the first copy is
# killed outright, its lock is stale and a new start runs.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"

e2e_make_task "$E2E_TMP/tasks/startup.sh" startup
config() {
    printf '[Scheduler]\nEnabled=1\n\n[STARTUP]\nCount=1\n1=%s\n' "$E2E_TMP/tasks/startup.sh"
}
config | e2e_write_config
launched_count_is() { (($(e2e_launched_in_order | wc -l) == $1)); }
e2e_start_program
e2e_wait_for_task startup
first=$E2E_PID

# second_start PROGRAM: runs a copy in the foreground; sets code and output (its stderr).
second_start() {
    local -a environment
    mapfile -t environment < <(e2e_program_environment)
    code=0
    output=$(cd "$E2E_TMP/home" && timeout 20 env -i "${environment[@]}" "$1" 2>&1 >/dev/null) ||
        code=$?
}

saved=$(stat -c '%y %s' "$E2E_CONFIG")
second_start "$E2E_PROGRAM"
((code == 0)) || e2e_fail "the second start ended with code $code: $output"
[[ -n $output && $output != *$'\n'* ]] || e2e_fail "expected one line from the second start: '$output'"
[[ $output == *"$first"* ]] || e2e_fail "the line does not name the running copy $first: '$output'"
e2e_sleep_ms 500 # room for a second STARTUP run to show
[[ $(e2e_launched_in_order | xargs) == startup ]] ||
    e2e_fail "tasks that ran: '$(e2e_launched_in_order | xargs)', expected STARTUP once"
[[ $(stat -c '%y %s' "$E2E_CONFIG") == "$saved" ]] || e2e_fail "the second start wrote the file"
e2e_process_alive "$first" || e2e_fail "the first copy ended"

# The file moved into a folder of dotfiles and linked in its place, as `stow --adopt` does.
mkdir -p "$E2E_TMP/dotfiles"
mv "$E2E_CONFIG" "$E2E_TMP/dotfiles/Zelk.cfg"
ln -s "$E2E_TMP/dotfiles/Zelk.cfg" "$E2E_CONFIG"
second_start "$E2E_PROGRAM"
((code == 0)) || e2e_fail "the start through the link ended with code $code: $output"
[[ $output == *"already running"*"$first"* ]] ||
    e2e_fail "the start through the link did not meet the running copy: '$output'"
e2e_sleep_ms 500 # room for a second STARTUP run to show
[[ $(e2e_launched_in_order | xargs) == startup ]] ||
    e2e_fail "tasks that ran after the move: '$(e2e_launched_in_order | xargs)', expected STARTUP once"

# A copy in another folder has its own Zelk.cfg, and so its own lock.
other=$E2E_TMP/other
mkdir -p "$other"
cp "$E2E_PROGRAM" "$other/zelktask"
config | e2e_write_config "$other/Zelk.cfg"
e2e_launch_other "$other/zelktask" "$E2E_TMP/other.log"
other_pid=$E2E_OTHER_PID
e2e_wait_until 10 "the copy with its own file to run STARTUP" launched_count_is 2
e2e_process_alive "$other_pid" || e2e_fail "the copy with its own file ended: $(cat "$E2E_TMP/other.log")"
e2e_end_process "$other_pid"

kill -KILL "$first"
e2e_wait_for_exit 10
e2e_start_program
e2e_wait_until 10 "STARTUP to run after the stale lock was taken over" launched_count_is 3
e2e_pass "$output"
