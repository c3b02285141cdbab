# shellcheck shell=bash
# The schedule editor ("zelkTask Manager") of the program under test.

E2E_EDITOR=""  # X window of the open editor

# Visible editor windows of the program, one id a line.
e2e_editor_windows() {
    e2e_xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^zelkTask Manager$' \
        2>/dev/null || true
}

e2e_editor_open() {
    E2E_EDITOR=$(e2e_editor_windows | head -n 1)
    [[ -n $E2E_EDITOR ]]
}

e2e_editor_closed() {
    [[ -z $(e2e_editor_windows) ]]
}

# e2e_wait_for_editor: waits until the editor is on screen and has the keyboard; sets
# E2E_EDITOR.
e2e_wait_for_editor() {
    e2e_wait_until 10 "the schedule editor to open" e2e_editor_open
    e2e_xdotool windowfocus --sync "$E2E_EDITOR" 2>/dev/null || true
}

# e2e_editor_count: how many editor windows are on screen.
e2e_editor_count() {
    e2e_editor_windows | grep -c . || true
}

# e2e_keys KEY...: keys to the window that has the keyboard, as a user would type them.
e2e_keys() {
    e2e_xdotool key --delay 80 "$@"
    E2E_LAST_ACTION_MS=$(e2e_now_ms)
}
