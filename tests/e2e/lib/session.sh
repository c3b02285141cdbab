# shellcheck shell=bash
# The session a real desktop's panel runs in: the case's private home and XDG folders, and a
# session bus started in that environment, so that the services it starts on demand (xfconfd,
# dconf, GNOME's notification service) read and write only there; GNOME also gets a system
# bus of its own. Whatever joined these buses is ended by its id before they end.

E2E_SYSTEM_BUS_PID=""
E2E_SYSTEM_BUS_ADDRESS=""
E2E_PANEL_PID=""  # the desktop's panel, or its shell

# e2e_desktop_exec COMMAND...: becomes COMMAND in the desktop's environment; run it in the
# background (`e2e_desktop_exec ... &`), so that $! is COMMAND's own process id.
e2e_desktop_exec() {
    local -a environment=(
        "PATH=$PATH" "HOME=$E2E_TMP/home" "LANG=C.UTF-8"
        "XDG_RUNTIME_DIR=$E2E_TMP/runtime" "XDG_CONFIG_HOME=$E2E_TMP/config"
        "XDG_DATA_HOME=$E2E_TMP/data" "XDG_CACHE_HOME=$E2E_TMP/cache"
        "DBUS_SESSION_BUS_ADDRESS=${E2E_BUS_ADDRESS:-disabled:}"
        # No accessibility bus: nothing here reads it, and it would be one more process.
        "NO_AT_BRIDGE=1"
    )
    [[ -z $E2E_DISPLAY ]] || environment+=("DISPLAY=$E2E_DISPLAY")
    [[ -z $E2E_SYSTEM_BUS_ADDRESS ]] || environment+=("DBUS_SYSTEM_BUS_ADDRESS=$E2E_SYSTEM_BUS_ADDRESS")
    cd "$E2E_TMP/home" && exec env -i "${environment[@]}" "$@"
}

# e2e_desktop_run COMMAND...: runs COMMAND in the desktop's environment and waits for it.
e2e_desktop_run() {
    (e2e_desktop_exec "$@")
}

# e2e_start_desktop_session [system]: the session bus (and with "system" a system bus first),
# each a dbus-daemon of the case running in the desktop's environment.
e2e_start_desktop_session() {
    mkdir -p "$E2E_TMP/cache"
    if [[ ${1:-} == system ]]; then
        e2e_desktop_exec dbus-daemon --session --nofork --nopidfile --print-address=3 \
            3>"$E2E_TMP/system-bus-address" >"$E2E_TMP/system-bus.log" 2>&1 &
        E2E_SYSTEM_BUS_PID=$!
        e2e_wait_until 10 "the private system bus to report its address" e2e_system_bus_known
        E2E_SYSTEM_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/system-bus-address")
    fi
    e2e_desktop_exec dbus-daemon --session --nofork --nopidfile --print-address=3 \
        3>"$E2E_TMP/bus-address" >"$E2E_TMP/bus.log" 2>&1 &
    E2E_BUS_PID=$!
    e2e_wait_until 10 "the private session bus to report its address" e2e_bus_known
    E2E_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus-address")
}

e2e_system_bus_known() {
    kill -0 "$E2E_SYSTEM_BUS_PID" 2>/dev/null ||
        e2e_fail "the system bus ended: $(cat "$E2E_TMP/system-bus.log")"
    [[ -s $E2E_TMP/system-bus-address ]]
}

# e2e_bus_call METHOD ARG...: a call to the session bus itself.
e2e_bus_call() {
    DBUS_SESSION_BUS_ADDRESS=$E2E_BUS_ADDRESS gdbus call --session --dest org.freedesktop.DBus \
        --object-path /org/freedesktop/DBus --method "org.freedesktop.DBus.$1" "${@:2}" 2>/dev/null
}

# e2e_name_owned NAME: true while NAME has an owner on the session bus.
e2e_name_owned() {
    [[ $(e2e_bus_call NameHasOwner "$1") == "(true,)" ]]
}

# e2e_bus_name_pid NAME: the process that owns NAME (a well-known or a unique name).
e2e_bus_name_pid() {
    local answer
    answer=$(e2e_bus_call GetConnectionUnixProcessID "$1") || return 1
    [[ $answer =~ \(uint32\ ([0-9]+),\) ]] || return 1
    echo "${BASH_REMATCH[1]}"
}

# e2e_end_bus_clients ADDRESS: ends every process connected to the bus at ADDRESS; services
# the bus started on demand are not children of this shell, so their ids come from the bus.
e2e_end_bus_clients() {
    local address=$1 name pid
    [[ -n $address ]] || return 0
    for name in $(DBUS_SESSION_BUS_ADDRESS=$address gdbus call --session \
        --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.ListNames 2>/dev/null | grep -o "':[0-9.]*'" | tr -d "'"); do
        pid=$(DBUS_SESSION_BUS_ADDRESS=$address gdbus call --session --dest org.freedesktop.DBus \
            --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
            grep -o '[0-9]*,' | tr -d ,) || continue
        if [[ -n $pid && $pid != "$$" ]]; then
            e2e_end_process "$pid"
        fi
    done
}

e2e_stop_desktop_session() {
    e2e_end_process "$E2E_PANEL_PID"
    E2E_PANEL_PID=""
    e2e_end_bus_clients "$E2E_BUS_ADDRESS"
    e2e_end_bus_clients "$E2E_SYSTEM_BUS_ADDRESS"
    e2e_end_process "$E2E_SYSTEM_BUS_PID"
    E2E_SYSTEM_BUS_PID=""
    E2E_SYSTEM_BUS_ADDRESS=""
}
