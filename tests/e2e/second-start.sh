#!/usr/bin/env bash
# A desktop without a tray: a later start hands its request to the running copy and ends
# with code 0, and the running copy carries it out without running STARTUP again.
#   second-start.sh PROGRAM editor       a plain start opens the schedule editor there
#   second-start.sh PROGRAM toggle       --toggle flips the stored switch, twice
#   second-start.sh PROGRAM exit         --exit ends it through Exit: marks stored, SHUTDOWN once
#   second-start.sh PROGRAM not-running  --toggle and --exit without a running copy say so,
#                                        end with 1 and start nothing
#   second-start.sh PROGRAM first-start  a first start with --editor runs and opens the editor;
#                                        --file-watch then opens the file watch editor there
#   second-start.sh PROGRAM restart      "zelktask --exit; zelktask": --exit returns once the copy
#                                        has ended, and the plain start runs: one copy runs
#   second-start.sh PROGRAM restart-overlap  a plain start while the copy runs SHUTDOWN waits
#                                        for its end and runs: one copy runs
#   second-start.sh PROGRAM stopped      with the copy stopped (SIGSTOP), more --toggle starts
#                                        than its queue holds each give up within their time,
#                                        and none is carried out once it goes on (SIGCONT)
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?editor, toggle, exit, not-running, first-start, restart, restart-overlap or stopped}
E2E_CASE+=" ($variant)"
e2e_begin "$1"

tasks=$E2E_TMP/tasks
e2e_make_task "$tasks/startup.sh" startup
e2e_make_task "$tasks/shutdown.sh" shutdown
e2e_write_config <<CFG
[Scheduler]
Enabled=1

[STARTUP]
Count=1
1=$tasks/startup.sh

[SHUTDOWN]
Count=1
1=$tasks/shutdown.sh
CFG
ran() { e2e_launched_in_order | xargs; }
ran_is() { [[ $(ran) == "$1" ]]; }
process_gone() { ! e2e_process_alive "$1"; }
# The copies of the program that run in this case's environment (one whose main thread has
# ended is on its last way out, whatever its other threads still do).
copies_running() {
    local pid
    for pid in $(pgrep -x zelktask); do
        e2e_process_alive "$pid" && [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$E2E_PROGRAM" ]] &&
            tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$E2E_TMP/home" &&
            echo "$pid"
    done
    return 0
}
# After a restart: the new copy ran STARTUP and is the one copy that runs.
expect_one_new_copy() {
    e2e_wait_until 20 "STARTUP of the new copy" ran_is "startup shutdown startup"
    e2e_sleep_ms 500 # room for another copy's STARTUP to show
    [[ $(ran) == "startup shutdown startup" ]] || e2e_fail "tasks that ran: '$(ran)'"
    local copies
    copies=$(copies_running | xargs)
    [[ $copies == "$E2E_PID" ]] || e2e_fail "copies running: '$copies', expected the new one, $E2E_PID"
}
expect_again() {
    local code=$1
    ((E2E_AGAIN_CODE == code)) ||
        e2e_fail "zelktask $2 ended with code $E2E_AGAIN_CODE, expected $code: $E2E_AGAIN_OUTPUT"
}

e2e_start_x_server
if [[ $variant == not-running ]]; then
    for word in --toggle --exit; do
        e2e_start_again "$word"
        expect_again 1 "$word"
        [[ $E2E_AGAIN_OUTPUT == *"not running"* ]] ||
            e2e_fail "zelktask $word did not say that no copy runs: '$E2E_AGAIN_OUTPUT'"
    done
    [[ -z $(ran) ]] || e2e_fail "tasks ran: '$(ran)'"
    e2e_config_has Scheduler Enabled 1 || e2e_fail "the switch changed"
    e2e_pass
    exit 0
fi

[[ $variant != first-start ]] || E2E_ARGS=(--editor)
e2e_launch
e2e_wait_for_task startup
running=$E2E_PID

case $variant in
editor)
    e2e_editor_closed || e2e_fail "the editor was open before the second start"
    e2e_start_again
    expect_again 0 "(no word)"
    e2e_wait_for_editor
    e2e_start_again --editor
    expect_again 0 --editor
    e2e_sleep_ms 500 # room for a second editor window to show
    (($(e2e_editor_count) == 1)) || e2e_fail "$(e2e_editor_count) editor windows after two requests"
    e2e_sleep_ms 500 # room for a second STARTUP run to show
    [[ $(ran) == startup ]] || e2e_fail "tasks that ran: '$(ran)', expected STARTUP once"
    ;;
first-start)
    e2e_wait_for_editor
    e2e_start_again --file-watch
    expect_again 0 --file-watch
    e2e_wait_for_window "File Watch Editor"
    e2e_sleep_ms 500 # room for a second STARTUP run to show
    [[ $(ran) == startup ]] || e2e_fail "tasks that ran: '$(ran)', expected STARTUP once"
    ;;
toggle)
    e2e_start_again --toggle
    expect_again 0 --toggle
    e2e_wait_for_value Scheduler Enabled 0
    e2e_start_again --toggle
    expect_again 0 --toggle
    e2e_wait_for_value Scheduler Enabled 1
    ;;
exit)
    marks_before=$(date '+%-m %-V %Y')
    e2e_start_again --exit
    expect_again 0 --exit
    e2e_wait_for_exit 10
    ((E2E_EXIT_CODE == 0)) || e2e_fail "the running copy ended with code $E2E_EXIT_CODE"
    marks_after=$(date '+%-m %-V %Y')
    marks=$(for key in LastMonth LastWeek LastYear; do e2e_config_value Scheduler $key; done | xargs)
    [[ $marks == "$marks_before" || $marks == "$marks_after" ]] ||
        e2e_fail "stored month, week, year: '$marks', expected '$marks_before'"
    e2e_wait_for_task shutdown
    e2e_sleep_ms 500 # room for a second SHUTDOWN run to show
    [[ $(ran) == "startup shutdown" ]] || e2e_fail "tasks that ran: '$(ran)'"
    e2e_pass
    exit 0
    ;;
restart)
    old_launch=$E2E_LAUNCH_PID
    e2e_start_again --exit
    expect_again 0 --exit
    [[ $E2E_AGAIN_OUTPUT == *"has ended"* ]] ||
        e2e_fail "zelktask --exit did not say that the copy ended: '$E2E_AGAIN_OUTPUT'"
    # At once, as in a script.
    e2e_launch
    # The old copy had let go of its lock, the last thing it does.
    e2e_wait_until 5 "the old copy's process to go" process_gone "$running"
    e2e_reap "$old_launch"
    ((E2E_REAPED_CODE == 0)) || e2e_fail "the old copy ended with code $E2E_REAPED_CODE"
    expect_one_new_copy
    e2e_pass
    exit 0
    ;;
restart-overlap)
    mapfile -t environment < <(e2e_program_environment)
    (cd "$E2E_TMP/home" && exec env -i "${environment[@]}" "$E2E_PROGRAM" --exit) \
        >"$E2E_TMP/exit.log" 2>&1 &
    exiting=$!
    E2E_OTHER_PIDS+=("$exiting")
    # The copy is on its way out: its SHUTDOWN list is launched, its pause follows.
    e2e_wait_until 10 "the running copy to launch SHUTDOWN" e2e_task_ran shutdown
    e2e_launch
    e2e_wait_until 40 "zelktask --exit to return" process_gone "$exiting"
    code=0
    wait "$exiting" || code=$?
    ((code == 0)) || e2e_fail "zelktask --exit ended with code $code: $(cat "$E2E_TMP/exit.log")"
    [[ $(cat "$E2E_TMP/exit.log") == *"has ended"* ]] ||
        e2e_fail "zelktask --exit did not say that the copy ended: $(cat "$E2E_TMP/exit.log")"
    expect_one_new_copy
    e2e_pass
    exit 0
    ;;
stopped)
    mapfile -t environment < <(e2e_program_environment)
    # A failure lets the copy go on, so that it can be ended.
    fail_stopped() {
        kill -CONT "$running"
        e2e_fail "$1"
    }
    kill -STOP "$running"
    toggles=()
    for ((i = 0; i < 11; i++)); do
        (cd "$E2E_TMP/home" &&
            exec timeout 30 env -i "${environment[@]}" "$E2E_PROGRAM" --toggle) \
            >"$E2E_TMP/toggle-$i.log" 2>&1 &
        toggles+=("$!")
        E2E_OTHER_PIDS+=("$!")
    done
    for ((i = 0; i < 11; i++)); do
        code=0
        wait "${toggles[i]}" || code=$?
        # 124: timeout had to end a caller that waited for the stopped copy.
        ((code == 1)) || fail_stopped "--toggle $i ended with code $code: $(<"$E2E_TMP/toggle-$i.log")"
        grep -q "cannot be reached" "$E2E_TMP/toggle-$i.log" ||
            fail_stopped "--toggle $i did not say so: $(<"$E2E_TMP/toggle-$i.log")"
    done
    saved=$(stat -c '%y %s' "$E2E_CONFIG")
    kill -CONT "$running"
    e2e_sleep_ms 3000 # room for the copy to take up the requests its callers gave up on
    # Every switch is saved at once: an even number of them leaves the value, not the file.
    [[ $(stat -c '%y %s' "$E2E_CONFIG") == "$saved" ]] ||
        e2e_fail "a switch that its caller gave up on was carried out"
    e2e_start_again --toggle
    expect_again 0 "--toggle after the copy went on"
    e2e_wait_for_value Scheduler Enabled 0
    ;;
*) e2e_fail "unknown variant $variant" ;;
esac
e2e_process_alive "$running" || e2e_fail "the running copy ended"
e2e_pass
