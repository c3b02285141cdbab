#!/usr/bin/env bash
# Takes the README's picture of the file watch editor as a user sees it: opened from the tray
# menu with a few watched files, one row selected, framed by a window manager (openbox), on a
# private Xvfb with trayer, as the end-to-end cases run it.
#   scripts/screenshot-file-watch.sh [PROGRAM] [PICTURE]
# PROGRAM defaults to the release build, PICTURE to docs/file-watch-editor.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
picture=${2:-$root/docs/file-watch-editor.png}
[[ -x $program ]] || {
    echo "no program at $program: build it first (scripts/run.sh builds the release build)" >&2
    exit 1
}
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"

# The rows name a user's files as they would on a desktop; the editor shows them whether
# they exist or not.
home=/home/ann
e2e_write_config <<EOF_CONFIG
[Scheduler]
Enabled=1

[FileWatch]
Count=5
1=$home/Downloads/orders.csv|1483559151|$home/bin/import-orders.sh|||||
2=$home/Documents/notes.md|1483571200|$home/bin/publish-notes.sh|||||
3=$home/Pictures/Camera/latest.jpg|-1|$home/bin/sort-photos.py|||||
4=/srv/backup/last-run.log|1483612840|$home/bin/check-backup.sh|||||
5=$home/.config/app/settings.ini|1483540022|$home/bin/sync-settings.sh|||||
EOF_CONFIG

e2e_start_desktop
e2e_start_window_manager --config-file /dev/null
e2e_start_program
# File Watch is the third item from the bottom of the tray menu.
e2e_open_menu
e2e_menu_keys Up Up Up Return
e2e_wait_for_window "File Watch Editor"
editor=$E2E_WINDOW
# The second row selected, as after a click on it.
e2e_keys Down
sleep 0.5

e2e_screenshot_window "$editor" "$picture"
echo "wrote $picture"
