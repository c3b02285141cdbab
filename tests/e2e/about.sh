#!/usr/bin/env bash
# Both about boxes from the tray menu, by keyboard: each opens with its caption, Tab and Enter
# open its web site link through the desktop, a link the desktop cannot open leaves the box
# open and the program running, and Escape closes the box.
#   about.sh PROGRAM WEB-SITE   WEB-SITE: the maker's address the build put in the program
source "$(dirname "$0")/lib/harness.sh"
site=${2:?the web site address of the maker}
e2e_begin "$1"

# A fake web browser: the desktop's handler for https addresses, noting each one it gets.
register_fake_browser() {
    local browser=$E2E_TMP/fake-browser
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$E2E_TMP/browsed" >"$browser"
    chmod +x "$browser"
    mkdir -p "$E2E_TMP/data/applications"
    printf '[Desktop Entry]\nType=Application\nName=Fake browser\nExec=%s %%u\nMimeType=x-scheme-handler/https;\n' \
        "$browser" >"$E2E_TMP/data/applications/browser.desktop"
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION HOME="$E2E_TMP/home" \
        XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data" \
        xdg-mime default browser.desktop x-scheme-handler/https
}

box_shown() {
    [[ -n $(e2e_xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" 2>/dev/null) ]]
}

box_gone() {
    ! box_shown "$1"
}

browsed() {
    [[ -f $E2E_TMP/browsed && $(cat "$E2E_TMP/browsed") == "$1" ]]
}

# open_box DOWNS CAPTION: from no selection Down goes to the first item (Toggle Tasks), and
# the separator is skipped: About zelkTask is two Downs away, About Zelk Range three.
open_box() {
    local downs=$1 caption=$2 keys=()
    for ((; downs > 0; downs--)); do keys+=(Down); done
    e2e_open_menu
    e2e_menu_keys "${keys[@]}" Return
    e2e_wait_until 10 "the box '$caption' to open" box_shown "$caption"
    e2e_sleep_ms 300 # the box takes the keyboard once it is mapped
}

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
register_fake_browser
e2e_start_program

# The program's own box opens with OK in focus; Tab goes on to the link.
open_box 2 "About zelkTask"
e2e_menu_keys Tab Return
e2e_wait_until 10 "the browser to get $site" browsed "$site"
box_shown "About zelkTask" || e2e_fail "opening the link closed the box"
e2e_menu_keys Escape
e2e_wait_until 10 "Escape to close About zelkTask" box_gone "About zelkTask"

# No handler for web addresses any more: the link goes nowhere, and nothing else changes.
rm "$E2E_TMP/config/mimeapps.list" "$E2E_TMP/data/applications/browser.desktop"
open_box 3 "About Zelk Range 1.0.0.19"
# End selects the last node, Links; Tab goes on to its one link.
e2e_menu_keys End Tab Return
e2e_sleep_ms 2000 # time for the desktop's opener to give up
e2e_process_alive "$E2E_PID" || e2e_fail "the program ended after a link failed to open"
box_shown "About Zelk Range 1.0.0.19" || e2e_fail "a link that failed to open closed the box"
[[ $(wc -l <"$E2E_TMP/browsed") -eq 1 ]] || e2e_fail "the removed browser was still used"
e2e_menu_keys Escape
e2e_wait_until 10 "Escape to close About Zelk Range" box_gone "About Zelk Range 1.0.0.19"

e2e_process_alive "$E2E_PID" || e2e_fail "the program ended with the boxes"
e2e_pass
