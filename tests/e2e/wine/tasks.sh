#!/usr/bin/env bash
# Task lists under Wine: at start-up a .cmd task in a folder with blanks and non-ASCII letters
# runs through the shell and leaves its mark, and a document opens through the handler its
# type is associated with.
#   tasks.sh PROGRAM-FOLDER PREFIX
source "$(dirname "$0")/lib/harness.sh"
wine_begin "$@"

tasks=$WINEPREFIX/drive_c/zelk/tasks
script="$tasks/Grüße aus Köln/start up.cmd"
document="$tasks/notes/read me.zelkdoc"
wine_make_task "$script" startup
mkdir -p "$(dirname "$document")"
echo "notes" >"$document"
e2e_write_config <<CFG
[Scheduler]
Enabled=1

[STARTUP]
Count=2
1=$(wine_windows_path "$script")
2=$(wine_windows_path "$document")
CFG
e2e_start_program
e2e_wait_for_task startup
e2e_wait_until 20 "the document's handler to get its path" \
    wine_document_handled "$(wine_windows_path "$document")"
[[ $(wine_task_runs startup) == 1 ]] || e2e_fail "the STARTUP task ran $(wine_task_runs startup) times"
e2e_pass
