# shellcheck shell=bash
# Starting, watching and ending the program under test.

E2E_LAUNCH_PID=""  # what this harness started: the program, or a wrapper such as faketime
E2E_PID=""         # the program itself
E2E_EXIT_CODE=""
E2E_EXIT_MS=""
# Processes started beside the program (another copy, a reference program); ended by their
# ids with everything else.
E2E_OTHER_PIDS=()
# Extra NAME=VALUE pairs for the program's environment (a case adds TZ, FAKETIME_... here).
E2E_ENV=()
# Words for the program's command line at e2e_launch.
E2E_ARGS=()

# The program sees a clean environment: only the private desktop and folders of this case,
# so neither the user's settings nor a session bus of the machine leak in; a case with a
# StatusNotifierItem tray gives it the case's own bus.
e2e_program_environment() {
    printf '%s\n' \
        "PATH=$PATH" \
        "HOME=$E2E_TMP/home" \
        "LANG=C.UTF-8" \
        "XDG_RUNTIME_DIR=$E2E_TMP/runtime" \
        "XDG_CONFIG_HOME=$E2E_TMP/config" \
        "XDG_DATA_HOME=$E2E_TMP/data" \
        "DBUS_SESSION_BUS_ADDRESS=${E2E_BUS_ADDRESS:-disabled:}"
    [[ -z ${TZ:-} ]] || echo "TZ=$TZ"
    [[ -z $E2E_DISPLAY ]] || echo "DISPLAY=$E2E_DISPLAY"
    ((${#E2E_ENV[@]} == 0)) || printf '%s\n' "${E2E_ENV[@]}"
}

# e2e_start_program [WRAPPER ARGS...]: starts the program (through WRAPPER when given, e.g.
# faketime) and waits until its icon sits in the tray; E2E_PID and E2E_ICON are set then.
e2e_start_program() {
    [[ -n $E2E_DISPLAY ]] || e2e_start_desktop
    e2e_launch "$@"
    e2e_wait_for_icon
}

# e2e_launch [WRAPPER ARGS...]: starts the program and waits only for its process.
e2e_launch() {
    local -a environment
    mapfile -t environment < <(e2e_program_environment)
    (cd "$E2E_TMP/home" && exec env -i "${environment[@]}" "$@" "$E2E_PROGRAM" "${E2E_ARGS[@]}") \
        >>"$E2E_TMP/program.log" 2>&1 &
    E2E_LAUNCH_PID=$!
    E2E_PID=""
    E2E_EXIT_CODE=""
    e2e_wait_until 10 "the program's process to start" e2e_find_program_process
}

# e2e_launch_other PROGRAM LOG: starts another program in the program's environment, its
# output going to LOG; E2E_OTHER_PID is its process.
E2E_OTHER_PID=""
e2e_launch_other() {
    local -a environment
    mapfile -t environment < <(e2e_program_environment)
    (cd "$E2E_TMP/home" && exec env -i "${environment[@]}" "$1") >>"$2" 2>&1 &
    E2E_OTHER_PID=$!
    E2E_OTHER_PIDS+=("$E2E_OTHER_PID")
}

# e2e_start_again [WORD...]: starts another copy of the program in the foreground with the
# given words, as a user starting it from the applications menu; sets E2E_AGAIN_CODE and
# E2E_AGAIN_OUTPUT (what it printed on standard error).
E2E_AGAIN_CODE=""
E2E_AGAIN_OUTPUT=""
e2e_start_again() {
    local -a environment
    mapfile -t environment < <(e2e_program_environment)
    E2E_AGAIN_CODE=0
    E2E_AGAIN_OUTPUT=$(cd "$E2E_TMP/home" &&
        timeout 20 env -i "${environment[@]}" "$E2E_PROGRAM" "$@" 2>&1 >/dev/null) ||
        E2E_AGAIN_CODE=$?
}

e2e_find_program_process() {
    local pid
    for pid in "$E2E_LAUNCH_PID" $(pgrep -P "$E2E_LAUNCH_PID" || true); do
        if [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$E2E_PROGRAM" ]]; then
            E2E_PID=$pid
            return 0
        fi
    done
    e2e_process_alive "$E2E_LAUNCH_PID" ||
        { e2e_reap "$E2E_LAUNCH_PID"; e2e_fail "the program ended at once, code $E2E_REAPED_CODE"; }
    return 1
}

e2e_stop_program() {
    local other
    for other in "${E2E_OTHER_PIDS[@]}"; do
        e2e_end_process "$other"
    done
    E2E_OTHER_PIDS=()
    [[ -z $E2E_PID || $E2E_PID == "$E2E_LAUNCH_PID" ]] || e2e_end_process "$E2E_PID"
    e2e_end_process "$E2E_LAUNCH_PID"
    E2E_PID=""
    E2E_LAUNCH_PID=""
}

# e2e_program_cpu_ns: the processor time the program's threads have used so far, in
# nanoseconds, as the scheduler counts it.
e2e_program_cpu_ns() {
    cat /proc/"$E2E_PID"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'
}
