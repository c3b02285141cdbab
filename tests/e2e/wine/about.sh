#!/usr/bin/env bash
# The about boxes under Wine: "About zelkTask" opens from the tray menu, and "About Zelk Range"
# names in its title the file version the program reads from its own version resource through
# version.dll. Escape closes each box and the program keeps running.
#   about.sh PROGRAM-FOLDER PREFIX VERSION
source "$(dirname "$0")/lib/harness.sh"
version=${3:?the file version of the program}
wine_begin "$1" "$2"

# open_box DOWNS TITLE: from no selection Down goes to the first item (Toggle Tasks) and the
# separator is skipped: About zelkTask is two Downs away, About Zelk Range three.
open_box() {
    local downs=$1 keys=()
    for ((; downs > 0; downs--)); do keys+=(Down); done
    e2e_open_menu
    e2e_menu_keys "${keys[@]}" Return
    e2e_wait_for_window "$2"
}

close_box() {
    e2e_keys Escape
    e2e_wait_for_window_gone "$1"
    e2e_process_alive "$E2E_PID" || e2e_fail "closing '$1' ended the program"
}

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_program
open_box 2 "About zelkTask"
close_box "About zelkTask"
open_box 3 "About Zelk Range $version"
close_box "About Zelk Range $version"
e2e_pass
