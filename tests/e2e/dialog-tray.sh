#!/usr/bin/env bash
# The tray icon keeps working while one of the program's dialogs is open: in an XEmbed tray
# the icon is a window of the program, and a dialog must not hold it up. With the dialog
# open, a click on the icon flips the switch, and the right-click menu opens and its
# "Toggle Tasks" flips it back; the dialog stays open and still closes with Escape.
#   dialog-tray.sh PROGRAM VARIANT, VARIANT one of:
#   editor      the schedule editor ("Task Scheduler")
#   file-watch  the file watch editor ("File Watch")
#   about       the about box ("About zelkTask")
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?variant}
E2E_CASE+=" ($variant)"
e2e_begin "$1"

# The menu reads, top to bottom, Toggle Tasks, About zelkTask, About Zelk Range, File Watch,
# Task Scheduler, Exit; from no selection Down goes to the first item, Up to the last.
case $variant in
editor) keys=(Up Up) title="zelkTask Manager" ;;
file-watch) keys=(Up Up Up) title="File Watch Editor" ;;
about) keys=(Down Down) title="About zelkTask" ;;
*)
    echo "unknown variant: $variant" >&2
    exit 2
    ;;
esac

window_count() {
    e2e_program_windows | grep -c . || true
}

# The menu is one more window of the program than the icon and the dialog.
menu_open() {
    (($(window_count) > 2))
}

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_program
e2e_open_menu
e2e_menu_keys "${keys[@]}" Return
e2e_wait_for_window "$title"

e2e_click_icon
e2e_wait_for_value Scheduler Enabled 0

e2e_press_icon 3
e2e_wait_until 10 "the tray menu to open over the dialog" menu_open
e2e_menu_keys Down Return
e2e_wait_for_value Scheduler Enabled 1

e2e_window_shown "$title" || e2e_fail "the dialog closed while the tray icon was used"
e2e_xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
e2e_keys Escape
e2e_wait_for_window_gone "$title"
e2e_pass
