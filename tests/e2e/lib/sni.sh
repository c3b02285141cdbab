# shellcheck shell=bash
# A StatusNotifierItem tray, as KDE Plasma, GNOME with AppIndicator and the Wayland desktops
# have it: a private session bus, a watcher on it and a standalone tray host that draws the
# items at the top left of the screen. Qt registers the icon over D-Bus when a watcher is on
# the bus at its start; the icon then has no X window of its own, and the host calls the
# program back over D-Bus for clicks and shows the program's menu itself.

E2E_BUS_PID=""
E2E_BUS_ADDRESS=""
E2E_WATCHER_PID=""
E2E_SNI_HOST_PID=""
# Where the host draws the first item, and the bar's empty pixels there before any item.
E2E_SNI_ICON_GEOMETRY=28x28+1+1
E2E_SNI_ICON_X=15
E2E_SNI_ICON_Y=15

e2e_start_sni_desktop() {
    e2e_require dbus-daemon gdbus status-notifier-watcher gtk-sni-tray-standalone
    e2e_start_x_server
    e2e_start_session_bus
    e2e_start_sni_watcher
    e2e_sni_tool gtk-sni-tray-standalone --top --beginning >"$E2E_TMP/sni-host.log" 2>&1 &
    E2E_SNI_HOST_PID=$!
    e2e_wait_until 10 "the tray host to register with the watcher" e2e_sni_host_ready
    e2e_screenshot "$E2E_TMP/sni-empty.png" "$E2E_SNI_ICON_GEOMETRY"
}

# e2e_start_sni_watcher: the StatusNotifierItem watcher alone, on the case's bus.
e2e_start_sni_watcher() {
    e2e_sni_tool status-notifier-watcher >"$E2E_TMP/watcher.log" 2>&1 &
    E2E_WATCHER_PID=$!
    e2e_wait_until 10 "the StatusNotifierItem watcher on the bus" e2e_sni_watcher_ready
}

# e2e_start_blind_sni_host: a tray host that draws nothing (no X server needed), registered
# with the watcher, so that the watcher reports a host as a desktop's tray does.
e2e_start_blind_sni_host() {
    # Debian's own interpreter, which has the D-Bus bindings the fake host uses.
    local python=/usr/bin/python3
    [[ -x $python ]] || e2e_fail "missing $python (run scripts/setup.sh test)"
    DBUS_SESSION_BUS_ADDRESS=$E2E_BUS_ADDRESS "$python" "$E2E_LIB_DIR/fake-sni-host.py" \
        >"$E2E_TMP/sni-host.log" 2>&1 &
    E2E_SNI_HOST_PID=$!
    e2e_wait_until 10 "the tray host to register with the watcher" e2e_sni_host_ready
}

# e2e_start_session_bus: a private session bus for the case; the program is given its address.
e2e_start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --print-address=3 \
        3>"$E2E_TMP/bus-address" >"$E2E_TMP/bus.log" 2>&1 &
    E2E_BUS_PID=$!
    e2e_wait_until 10 "the private session bus to report its address" e2e_bus_known
    E2E_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus-address")
}

e2e_sni_tool() {
    env DISPLAY="$E2E_DISPLAY" DBUS_SESSION_BUS_ADDRESS="$E2E_BUS_ADDRESS" "$@"
}

e2e_bus_known() {
    kill -0 "$E2E_BUS_PID" 2>/dev/null || e2e_fail "dbus-daemon ended: $(cat "$E2E_TMP/bus.log")"
    [[ -s $E2E_TMP/bus-address ]]
}

# e2e_watcher_property NAME: the watcher's property as gdbus prints it.
e2e_watcher_property() {
    e2e_sni_tool gdbus call --session --dest org.kde.StatusNotifierWatcher \
        --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierWatcher "$1" 2>/dev/null
}

e2e_sni_watcher_ready() {
    kill -0 "$E2E_WATCHER_PID" 2>/dev/null || e2e_fail "the watcher ended: $(cat "$E2E_TMP/watcher.log")"
    [[ -n $(e2e_watcher_property ProtocolVersion) ]]
}

e2e_sni_host_ready() {
    kill -0 "$E2E_SNI_HOST_PID" 2>/dev/null || e2e_fail "the tray host ended: $(cat "$E2E_TMP/sni-host.log")"
    [[ $(e2e_watcher_property IsStatusNotifierHostRegistered) == *true* ]]
}

# True once the program's item is registered with the watcher.
e2e_sni_item_registered() {
    e2e_process_alive "$E2E_PID" || e2e_fail "the program ended before its icon showed"
    local owner
    owner=$(e2e_sni_tool gdbus call --session --dest org.freedesktop.DBus \
        --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.GetConnectionUnixProcessID \
        "$(e2e_sni_item_service)" 2>/dev/null) || return 1
    [[ $owner == "(uint32 $E2E_PID,)" ]]
}

# The bus name of the first item registered with the watcher.
e2e_sni_item_service() {
    e2e_watcher_property RegisteredStatusNotifierItems | grep -o ":[0-9.]*" | head -n 1
}

# True once the program's item is registered with the watcher and the host has drawn it.
e2e_sni_icon_shown() {
    e2e_sni_item_registered || return 1
    e2e_screenshot "$E2E_TMP/sni-now.png" "$E2E_SNI_ICON_GEOMETRY"
    ! e2e_same_pixels "$E2E_TMP/sni-empty.png" "$E2E_TMP/sni-now.png"
}

# e2e_press_sni_icon XDOTOOL-CLICK-ARGS...: a press on the item the host drew.
e2e_press_sni_icon() {
    e2e_action_gap
    e2e_xdotool mousemove "$E2E_SNI_ICON_X" "$E2E_SNI_ICON_Y" click "$@"
    E2E_LAST_ACTION_MS=$(e2e_now_ms)
}

# e2e_capture_sni_icon FILE: the item's pixels once two captures in a row agree.
e2e_capture_sni_icon() {
    local file=$1 previous="" current
    local deadline=$(($(e2e_now_ms) + 5000))
    while :; do
        e2e_screenshot "$file.new.png" "$E2E_SNI_ICON_GEOMETRY"
        current=$(identify -format '%#' "$file.new.png")
        [[ $current == "$previous" ]] && break
        (($(e2e_now_ms) < deadline)) || e2e_fail "the item's picture did not settle within 5 s"
        previous=$current
        sleep 0.1
    done
    mv "$file.new.png" "$file"
}

# Visible windows of the tray host: its bar, and its menu while one is open. The menu is a
# pop-up without a process id, so the host's windows are found by their class.
e2e_sni_host_windows() {
    { e2e_xdotool search --onlyvisible --classname gtk-sni-tray-standalone 2>/dev/null || true; } |
        wc -l
}

# e2e_sni_menu_click LABEL: the item's menu command LABEL, clicked as a tray host does it
# over D-Bus (the host shows the menu it read from the program and reports the click back).
e2e_sni_menu_click() {
    local service menu id
    service=$(e2e_sni_item_service)
    menu=$(e2e_sni_tool gdbus call --session --dest "$service" --object-path /StatusNotifierItem \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu |
        grep -o "'/[^']*'" | tr -d "'")
    id=$(e2e_sni_tool gdbus call --session --dest "$service" --object-path "$menu" \
        --method com.canonical.dbusmenu.GetLayout -- 0 -1 "['label']" |
        grep -oP "\(\K[0-9]+(?=, \{[^}]*'label': <'$1'>)") ||
        e2e_fail "no '$1' in the item's menu"
    e2e_sni_tool gdbus call --session --dest "$service" --object-path "$menu" \
        --method com.canonical.dbusmenu.Event -- "$id" clicked '<int32 0>' 0 >/dev/null ||
        e2e_fail "the click on '$1' did not reach the program"
}

e2e_stop_sni_tray() {
    e2e_end_process "$E2E_SNI_HOST_PID"
    E2E_SNI_HOST_PID=""
    e2e_end_process "$E2E_WATCHER_PID"
    E2E_WATCHER_PID=""
    e2e_end_process "$E2E_BUS_PID"
    E2E_BUS_PID=""
    E2E_BUS_ADDRESS=""
}
