#!/usr/bin/env bash
# The program as a Wayland client (a headless Weston) on a desktop whose tray speaks
# StatusNotifierItem, as Debian's GNOME session with its tray extension does.
#   late-tray  the program starts before the tray (the extension switched on later, the shell
#              restarted): its item still registers with the watcher once the tray comes.
#   dialogs    the schedule editor, the file watch editor and both about boxes open from the
#              tray menu and from a later start, at a sensible size, and the program prints
#              no warning: a Wayland client cannot place or raise its windows, and it must not
#              complain about that.
# In both, nothing but the program's own lines reaches its standard error.
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?"usage: $0 PROGRAM late-tray|dialogs"}
E2E_CASE+=" ($variant)"
e2e_begin "$@"
e2e_require dbus-daemon gdbus status-notifier-watcher convert

# The desktop's tray: a watcher and a host, on the case's bus.
start_sni_tray() {
    e2e_start_sni_watcher
    e2e_start_blind_sni_host
}

# Every line the program printed is one of its own ("zelkTask: ..."), none from Qt.
only_own_lines() {
    local foreign
    foreign=$(grep -v '^zelkTask: ' "$E2E_TMP/program.log" || true)
    [[ -z $foreign ]] || e2e_fail "the program printed on Wayland: $foreign"
}

# open_dialog WHAT COMMAND...: runs COMMAND and waits for a new window of a sensible size on
# the screen.
open_dialog() {
    local what=$1 before=$E2E_TMP/before-$1.png after=$E2E_TMP/after-$1.png area=""
    shift
    e2e_wayland_screenshot "$before"
    "$@"
    dialog_drawn() {
        e2e_process_alive "$E2E_PID" || e2e_fail "the program ended opening the $what"
        e2e_wayland_screenshot "$after"
        area=$(e2e_changed_area "$before" "$after")
        [[ -n $area ]]
    }
    e2e_wait_until 20 "the $what to open" dialog_drawn
    e2e_sleep_ms 500 # the window's first frame and its contents
    e2e_wayland_screenshot "$after"
    area=$(e2e_changed_area "$before" "$after")
    local width=${area%%x*} height=${area#*x}
    height=${height%%[+-]*}
    ((width >= 250 && height >= 150 && width <= 1024 && height <= 768)) ||
        e2e_fail "the $what opened at $area"
}

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_wayland
e2e_start_session_bus
case $variant in
late-tray)
    e2e_launch
    told_no_tray() { grep -q 'no notification area' "$E2E_TMP/program.log"; }
    e2e_wait_until 10 "the program to say that there is no tray" told_no_tray
    start_sni_tray
    e2e_wait_until 30 "the program's item to register with the watcher" e2e_sni_item_registered
    ;;
dialogs)
    start_sni_tray
    e2e_launch
    e2e_wait_until 30 "the program's item to register with the watcher" e2e_sni_item_registered
    open_dialog "schedule editor" e2e_sni_menu_click "Task Scheduler"
    open_dialog "file watch editor" e2e_start_again --file-watch
    ((E2E_AGAIN_CODE == 0)) || e2e_fail "--file-watch ended with $E2E_AGAIN_CODE: $E2E_AGAIN_OUTPUT"
    open_dialog "about box of zelkTask" e2e_sni_menu_click "About zelkTask"
    open_dialog "about box of Zelk Range" e2e_sni_menu_click "About Zelk Range"
    # A second request for an open dialog brings that one forward.
    e2e_start_again --editor
    ((E2E_AGAIN_CODE == 0)) || e2e_fail "--editor ended with $E2E_AGAIN_CODE: $E2E_AGAIN_OUTPUT"
    e2e_sleep_ms 1000 # room for a warning to come
    ;;
*) e2e_fail "unknown variant '$variant'" ;;
esac
e2e_process_alive "$E2E_PID" || e2e_fail "the program ended"
only_own_lines
e2e_pass
