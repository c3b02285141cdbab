#!/usr/bin/env bash
# Takes the README's picture of the schedule editor as a user sees it: opened by a double
# click on the tray icon, framed by a window manager (openbox), on a private Xvfb with trayer,
# as the end-to-end cases run it.
#   scripts/screenshot-editor.sh [PROGRAM] [PICTURE]
# PROGRAM defaults to the release build, PICTURE to docs/schedule-editor.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
picture=${2:-$root/docs/schedule-editor.png}
[[ -x $program ]] || {
    echo "no program at $program: build it first (scripts/run.sh builds the release build)" >&2
    exit 1
}
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"

tasks=/home/me/bin
e2e_write_config <<EOF_CONFIG
[Scheduler]
Enabled=1

[DAILY]
Count=6
1=$tasks/backup-photos.sh
2=$tasks/sync-notes.sh
3=/home/me/Documents/today.txt
4=$tasks/clean-downloads.py
5=$tasks/rotate-logs.sh
6=/home/me/Music/morning.m3u
EOF_CONFIG

e2e_start_desktop
e2e_start_window_manager --config-file /dev/null
e2e_start_program
e2e_double_click_icon
e2e_wait_for_editor
# The third row is selected and the fifth has the focus, as after a few clicks.
e2e_keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Down Down ctrl+Down ctrl+Down
sleep 0.5

e2e_screenshot_window "$E2E_EDITOR" "$picture"
echo "wrote $picture"
