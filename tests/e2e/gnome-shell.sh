#!/usr/bin/env bash
# GNOME Shell with its AppIndicator extension, on X11 and nested on Wayland:
#   gnome-shell.sh PROGRAM VARIANT, VARIANT one of:
#   x11, wayland, xwayland        the icon shows in the top bar, a click opens its menu there,
#                                 and "Task Scheduler" in it opens the schedule editor
#   x11-no-tray, wayland-no-tray  with the extension off, GNOME's own notification service
#                                 receives the notice that the program runs without a tray
#   x11-gestures                  a middle click flips the switch, a right click opens the
#                                 menu, and a double click, which the extension sends as one
#                                 activation, flips it once and opens neither menu nor editor
# On Wayland the program is a Wayland client (Qt's wayland plugin), or with xwayland an X11
# client of the shell's Xwayland, as where Qt's wayland plugin is not installed; either way it
# is started once the shell and its extension are up.
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?x11, wayland, xwayland, x11-no-tray, wayland-no-tray or x11-gestures}
E2E_CASE+=" ($variant)"
e2e_begin "$1"
e2e_require gdbus dbus-daemon dbus-monitor
backend=${variant%-no-tray}
backend=${backend%-gestures}

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_x_server
e2e_start_desktop_session system

if [[ $variant == *-no-tray ]]; then
    e2e_start_gnome_shell "$backend" off
    # Every Notify call on the bus, and every answer to a call.
    e2e_desktop_exec dbus-monitor --session \
        "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
        "type='method_return'" "type='error'" >"$E2E_TMP/monitor.log" 2>&1 &
    E2E_OTHER_PIDS+=("$!")
    monitoring() { grep -q 'member=NameLost' "$E2E_TMP/monitor.log"; }
    e2e_wait_until 10 "dbus-monitor to watch the bus" monitoring
    e2e_launch

    # answer_to_notice: "SERVICE ID" once the program's Notify call saying it runs without a
    # tray has been answered with a notification id, SERVICE being the answering connection.
    answer_to_notice() {
        awk -v program="$1" '
            function field(name,    i) {
                for (i = 1; i <= NF; i++)
                    if (index($i, name "=") == 1) return substr($i, length(name) + 2)
                return ""
            }
            /^(method call|method return|signal|error) / { call = "" }
            /^method call .*member=Notify$/ && field("sender") == program &&
                field("destination") == "org.freedesktop.Notifications" {
                call = field("serial"); next
            }
            call != "" && /without a tray icon/ { asked[call] = 1 }
            /^method return / && field("destination") == program && (field("reply_serial") in asked) {
                service = field("sender"); answered = 1; next
            }
            answered && $1 == "uint32" { print service, $2; exit }
        ' "$E2E_TMP/monitor.log"
    }
    program_name=""
    noticed() {
        e2e_process_alive "$E2E_PID" || e2e_fail "the program ended"
        [[ -n $program_name ]] || program_name=$(program_connection) || return 1
        [[ -n $(answer_to_notice "$program_name") ]]
    }
    # The program's own connection: the sender of a Notify call that its process made.
    program_connection() {
        local name
        for name in $(awk '/^method call .*member=Notify$/ { for (i = 1; i <= NF; i++)
                if (index($i, "sender=") == 1) print substr($i, 8) }' "$E2E_TMP/monitor.log" | sort -u); do
            [[ $(e2e_bus_name_pid "$name") == "$E2E_PID" ]] && { echo "$name"; return 0; }
        done
        return 1
    }
    e2e_wait_until 60 "GNOME's notification service to answer the notice that there is no tray" noticed
    e2e_name_owned org.kde.StatusNotifierWatcher &&
        e2e_fail "a tray watcher is on the bus with the extension off"
    read -r service id <<<"$(answer_to_notice "$program_name")"
    ((id > 0)) || e2e_fail "the notification service answered with id $id"
    service_pid=$(e2e_bus_name_pid "$service") || e2e_fail "the notification service left the bus"
    service_command=$(tr '\0' ' ' <"/proc/$service_pid/cmdline")
    [[ $service_command == *gnome-shell* || $service_command == *org.gnome.Shell.Notifications* ]] ||
        e2e_fail "the notice was answered by '$service_command', not by GNOME"
    e2e_pass "GNOME's '$service_command' took the notice as notification $id"
    exit 0
fi

e2e_start_gnome_shell "$backend" on
e2e_find_icon_by_colour "$E2E_GNOME_STRIP"
e2e_launch
e2e_wait_for_drawn_icon

if [[ $variant == *-gestures ]]; then
    e2e_press_drawn_icon 2
    e2e_wait_for_value Scheduler Enabled 0
    e2e_screenshot "$E2E_TMP/no-menu.png" "$E2E_GNOME_MENU_STRIP"
    e2e_press_drawn_icon 3
    e2e_wait_until 10 "the right click's menu to open" e2e_gnome_menu_shown
    e2e_config_has Scheduler Enabled 0 || e2e_fail "the right click changed the switch"
    e2e_menu_keys Escape
    menu_closed() { ! e2e_gnome_menu_shown; }
    e2e_wait_until 10 "the menu to close" menu_closed
    # The extension opens the menu a double-click time after a click, unless a second press
    # comes first: then it calls the item's Activate once, as for a click on other trays.
    e2e_press_drawn_icon --repeat 2 --delay 100 1
    e2e_wait_for_value Scheduler Enabled 1
    sleep 2 # time for a second flip, the menu or an editor, none of which should come
    e2e_config_has Scheduler Enabled 1 || e2e_fail "the double click flipped the switch twice"
    e2e_gnome_menu_shown && e2e_fail "the double click opened the menu"
    ! e2e_gnome_window_shown "zelkTask Manager" x11 || e2e_fail "the double click opened the editor"
    e2e_pass
    exit 0
fi

e2e_open_gnome_menu
# Toggle Tasks, the two about boxes, File Watch, then Task Scheduler.
e2e_menu_keys Down Down Down Down Down Return
client=$([[ $backend == xwayland ]] && echo x11 || echo "$backend")
e2e_wait_until 30 "the schedule editor to open as a $client window" \
    e2e_gnome_window_shown "zelkTask Manager" "$client"
e2e_pass
