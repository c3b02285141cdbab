#!/usr/bin/env bash
# The schedule editor of the real program, opened from the tray menu and used from the keyboard.
#   editor.sh PROGRAM VARIANT, VARIANT one of:
#   menu      "Task Scheduler" in the tray menu opens "zelkTask Manager" on the DAILY list
#   add-task  a task added to SHUTDOWN through the editor's file dialog runs at Exit
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?variant}
E2E_CASE+=" ($variant)"
e2e_begin "$1"

# open_editor_from_menu: the menu reads, top to bottom, Toggle Tasks, About zelkTask, About
# Zelk Range, File Watch, Task Scheduler, Exit (separators are skipped); from no selection Up
# goes to the last item.
open_editor_from_menu() {
    e2e_open_menu
    e2e_menu_keys Up Up Return
    e2e_wait_for_editor
}

case $variant in
menu)
    e2e_write_config <<'EOF_CONFIG'
[Scheduler]
Enabled=1

[DAILY]
Count=1
1=/home/me/daily.sh
EOF_CONFIG
    before=$(cat "$E2E_CONFIG")
    e2e_start_program
    open_editor_from_menu
    # Its title tells it is the editor; Escape closes it and the file is as it was.
    e2e_keys Escape
    e2e_wait_until 10 "the editor to close" e2e_editor_closed
    [[ $(cat "$E2E_CONFIG") == "$before" ]] || e2e_fail "opening the editor changed the file"
    ;;
add-task)
    task="$E2E_TMP/tasks/at exit.sh"
    e2e_make_task "$task" added
    printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
    e2e_start_program
    open_editor_from_menu
    # The tree has the focus: End marks "Application Shutdown", Return shows its list; Tab
    # goes on to Add, Space presses it. The file dialog takes the typed path and Return.
    e2e_keys End Return Tab space
    e2e_wait_until 10 "the file dialog to open" bash -c \
        "DISPLAY=$E2E_DISPLAY xdotool search --all --onlyvisible --pid $E2E_PID \
         --name '^Add Files To Schedule$' >/dev/null"
    e2e_sleep_ms 300
    e2e_xdotool type --delay 20 "\"$task\""
    e2e_keys Return
    e2e_wait_for_value SHUTDOWN 1 "$task"
    e2e_config_has SHUTDOWN Count 1 || e2e_fail "SHUTDOWN does not hold exactly the one task"
    # With no window manager here, nothing hands the keyboard back to the editor when the
    # file dialog closes; a desktop's window manager does.
    e2e_xdotool windowfocus --sync "$E2E_EDITOR"
    e2e_keys Escape
    e2e_wait_until 10 "the editor to close" e2e_editor_closed

    e2e_open_menu
    e2e_menu_keys Up Return
    e2e_wait_for_exit 10
    e2e_wait_for_task added
    ;;
*)
    echo "unknown variant: $variant" >&2
    exit 2
    ;;
esac
e2e_pass
