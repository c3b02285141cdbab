#!/usr/bin/env bash
# KDE Plasma's panel (5.27 or 6, whichever is installed; the tests do not install it,
# scripts/screenshot-desktops.sh does): each gesture on the icon the panel draws, as the
# README's table has it. A double click reaches the program as two clicks, flipping the switch
# twice and opening no editor; a click and a middle click flip the switch, which the icon's
# picture shows; a right click opens the menu, whose "Task Scheduler" opens the editor.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"

# LF line ends: once the program has rewritten the file it holds CR LF, so the content below
# tells that both flips of the double click were stored, not none.
printf '[Scheduler]\nEnabled=1\n' >"$E2E_CONFIG"
rewritten_on() {
    cmp -s "$E2E_CONFIG" <(printf '[Scheduler]\r\nEnabled=1\r\n\r\n')
}
e2e_start_x_server
e2e_start_desktop_session
e2e_start_plasma
e2e_find_icon_by_colour "$E2E_PLASMA_STRIP"
e2e_launch
e2e_wait_for_drawn_icon

# The drawn icon's picture: the on picture is green, the off picture has no green.
icon_green() {
    e2e_capture_drawn_icon "$E2E_TMP/icon.png"
    (($(e2e_green_percent "$E2E_TMP/icon.png") > 0))
}
icon_not_green() {
    ! icon_green
}
icon_green || e2e_fail "the icon is not green while the switch is on"

e2e_press_drawn_icon --repeat 2 --delay 100 1
e2e_wait_until 10 "both flips of the double click to be stored, leaving Enabled=1" rewritten_on
sleep 2 # time for an editor that should not open
[[ -z $(e2e_editor_windows) ]] || e2e_fail "a double click opened the editor"
echo "double click: flipped twice (the file rewritten with Enabled=1), no editor"

e2e_press_drawn_icon 1
e2e_wait_for_value Scheduler Enabled 0
e2e_wait_until 10 "the icon to lose its green" icon_not_green
echo "click: Enabled=0, the off picture"

e2e_press_drawn_icon 2
e2e_wait_for_value Scheduler Enabled 1
e2e_wait_until 10 "the icon to turn green" icon_green
echo "middle click: Enabled=1, the on picture"

e2e_remember_plasma_menu_place
e2e_press_drawn_icon 3
e2e_wait_for_plasma_menu
sleep 1 # the menu's last paint
e2e_config_has Scheduler Enabled 1 || e2e_fail "the right click changed the switch"
echo "right click: a menu opened, the switch as it was"
# Toggle Tasks, the two about boxes, File Watch, then Task Scheduler.
e2e_menu_keys Down Down Down Down Down Return
e2e_wait_for_editor
echo "the menu's Task Scheduler: the editor opened"
e2e_pass "Plasma $E2E_PLASMA_VERSION"
