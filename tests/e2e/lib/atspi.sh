# shellcheck shell=bash
# The accessibility bus (AT-SPI) that screen readers read, on the case's private session bus:
# the bus launcher of at-spi2-core starts its own bus and the registry on it. A program
# started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 puts its windows there.

E2E_ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher
E2E_ATSPI_PID=""
# Debian's own interpreter, which the Python bindings of the system's packages serve.
E2E_ATSPI_PYTHON=/usr/bin/python3

e2e_start_accessibility_bus() {
    [[ -n $E2E_BUS_ADDRESS ]] || e2e_start_session_bus
    # Its socket goes into the case's own runtime folder, not the user's.
    e2e_sni_tool env HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP/runtime" \
        "$E2E_ATSPI_LAUNCHER" --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
    E2E_ATSPI_PID=$!
    e2e_wait_until 30 "the accessibility bus to be ready" e2e_accessibility_bus_ready
}

e2e_accessibility_bus_ready() {
    kill -0 "$E2E_ATSPI_PID" 2>/dev/null ||
        e2e_fail "the accessibility bus launcher ended: $(cat "$E2E_TMP/atspi.log")"
    [[ $(e2e_sni_tool gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress 2>/dev/null) == *unix:* ]]
}

# e2e_atspi_tool COMMAND...: runs a client of the accessibility bus in the case's desktop.
e2e_atspi_tool() {
    (cd "$E2E_TMP/home" && timeout 600 env -i PATH="$PATH" HOME="$E2E_TMP/home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$E2E_TMP/runtime" DISPLAY="$E2E_DISPLAY" \
        DBUS_SESSION_BUS_ADDRESS="$E2E_BUS_ADDRESS" "$E2E_ATSPI_PYTHON" "$@")
}

# The launcher ends its bus and the registry with it.
e2e_stop_accessibility_bus() {
    e2e_end_process "$E2E_ATSPI_PID"
    E2E_ATSPI_PID=""
}
