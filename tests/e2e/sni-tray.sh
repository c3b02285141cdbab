#!/usr/bin/env bash
# A StatusNotifierItem tray (a private session bus, a watcher and a standalone host): the
# icon shows there, its tool tip names no double click (such a tray sends none), a click on it
# flips the switch, and Exit in the menu the host shows ends the program through the normal
# shut-down.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_sni_desktop
e2e_launch
e2e_wait_until 15 "the program's icon in the StatusNotifierItem tray" e2e_sni_icon_shown
grep -q 'no notification area' "$E2E_TMP/program.log" &&
    e2e_fail "the program said there is no tray, with a StatusNotifierItem tray running"
e2e_capture_sni_icon "$E2E_TMP/on.png"
tip=$(e2e_sni_tool gdbus call --session --dest "$(e2e_sni_item_service)" \
    --object-path /StatusNotifierItem --method org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierItem ToolTip) || e2e_fail "the item has no tool tip"
[[ $tip == *"Task Scheduler"* && $tip != *"Double click"* ]] ||
    e2e_fail "the item's tool tip reads $tip"

e2e_press_sni_icon 1
e2e_wait_for_value Scheduler Enabled 0
e2e_capture_sni_icon "$E2E_TMP/off.png"
e2e_same_pixels "$E2E_TMP/on.png" "$E2E_TMP/off.png" &&
    e2e_fail "the picture in the tray stayed the same after switching off"

# The host builds its own menu from the program's, read over D-Bus; Exit is its last item.
bar_only=$(e2e_sni_host_windows)
host_menu_open() { (($(e2e_sni_host_windows) > bar_only)); }
e2e_press_sni_icon 3
e2e_wait_until 10 "the tray host's menu to open" host_menu_open
e2e_menu_keys Up # from no selection, Up goes to the last item
e2e_menu_keys Return
e2e_wait_for_exit 10
((E2E_EXIT_CODE == 0)) || e2e_fail "the program ended with code $E2E_EXIT_CODE"
e2e_config_value Scheduler LastWeek >/dev/null || e2e_fail "Exit from the host's menu stored no marks"
e2e_config_has Scheduler Enabled 0 || e2e_fail "Exit from the host's menu did not keep Enabled=0"
e2e_pass
