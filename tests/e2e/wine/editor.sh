#!/usr/bin/env bash
# The schedule editor under Wine: "Task Scheduler" from the tray menu opens it; a file added
# to "Application Shutdown" through its file dialog is stored and runs once at Exit.
#   editor.sh PROGRAM-FOLDER PREFIX
source "$(dirname "$0")/lib/harness.sh"
wine_begin "$@"

task="$WINEPREFIX/drive_c/zelk/tasks/at exit.cmd"
wine_make_task "$task" added
printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_program

# The menu reads, top to bottom, Toggle Tasks, About zelkTask, About Zelk Range, File Watch,
# Task Scheduler, Exit; from no selection Up goes to the last item.
e2e_open_menu
e2e_menu_keys Up Up Return
e2e_wait_for_editor
# The tree has the focus: End marks "Application Shutdown", Return shows its list; Tab goes on
# to Add, Space presses it. The file dialog takes the typed path and Return.
e2e_keys End Return Tab space
e2e_wait_for_window "Add Files To Schedule"
e2e_sleep_ms 500
e2e_xdotool type --delay 20 "$(wine_windows_path "$task")"
e2e_keys Return
e2e_wait_for_value SHUTDOWN 1 "$(wine_windows_path "$task")"
e2e_config_has SHUTDOWN Count 1 || e2e_fail "SHUTDOWN does not hold exactly the one task"
# Without a window manager nothing hands the keyboard back to the editor when the file dialog
# closes, and Wine takes no X focus change for an activation: a click into the editor does.
e2e_xdotool mousemove --window "$E2E_EDITOR" 12 12 click 1
e2e_sleep_ms 300
e2e_keys Escape
e2e_wait_until 10 "the editor to close" e2e_editor_closed

e2e_open_menu
e2e_menu_keys Up Return
e2e_wait_for_exit 15
e2e_wait_for_task added
e2e_sleep_ms 500 # room for a second run to show
[[ $(wine_task_runs added) == 1 ]] || e2e_fail "the SHUTDOWN task ran $(wine_task_runs added) times"
e2e_pass
