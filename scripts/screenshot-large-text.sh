#!/usr/bin/env bash
# Takes the README's pictures of large text and of the keyboard focus: the schedule editor at
# 150 % on a 1280 × 800 screen (the whole screen), at 200 % on a 2560 × 1440 screen, and at
# 100 % one picture for each kind of control the focus can be on (a row of the event tree, a
# tool button, a row of the task list, the default button, a row of the file watch list),
# put together into one. Each is opened from the tray and framed by a window manager
# (openbox) on a private Xvfb with trayer, as the end-to-end cases run it.
#   scripts/screenshot-large-text.sh [PROGRAM]
# PROGRAM defaults to the release build; the pictures go to docs/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
[[ -x $program ]] || {
    echo "no program at $program: build it first (scripts/run.sh builds the release build)" >&2
    exit 1
}

# picture SCREEN SCALE WHOLE-SCREEN FILE [KEY...]: one run of the program for one picture of
# the schedule editor, or of the file watch editor when SCALE is "watch"; the KEYs move the
# focus before the picture is taken.
picture() {
    (
        export E2E_SCREEN=$1
        source "$root/tests/e2e/lib/harness.sh"
        e2e_begin "$program"
        tasks=/home/me/bin
        e2e_write_config <<EOF_CONFIG
[Scheduler]
Enabled=1

[DAILY]
Count=4
1=$tasks/backup-photos.sh
2=$tasks/sync-notes.sh
3=/home/me/Documents/today.txt
4=$tasks/clean-downloads.py

[FileWatch]
Count=2
1=/home/me/Documents/today.txt|-1|$tasks/sync-notes.sh|||||
2=/home/me/Pictures/new|-1|$tasks/backup-photos.sh|||||
EOF_CONFIG
        e2e_start_desktop
        e2e_start_window_manager --config-file /dev/null
        if [[ $2 == watch ]]; then
            e2e_start_program
            # File Watch is the third item from the bottom of the tray menu.
            e2e_open_menu
            e2e_menu_keys Up Up Up Return
            e2e_wait_for_window "File Watch Editor"
            window=$E2E_WINDOW
        else
            E2E_ENV+=(QT_SCALE_FACTOR="$2")
            e2e_start_program
            e2e_double_click_icon
            e2e_wait_for_editor
            window=$E2E_EDITOR
        fi
        (($# <= 4)) || e2e_keys "${@:5}"
        sleep 0.5
        if [[ $3 == whole ]]; then
            e2e_screenshot "$4"
        else
            e2e_screenshot_window "$window" "$4"
        fi
        echo "wrote $4"
    )
}

# The schedule editor opens with the focus on the tree; Tab goes on through the tool bar to
# the list, where Down puts it on a row, and on to OK. The file watch list has it at once.
tabs=(Tab Tab Tab Tab Tab Tab Tab Tab Tab)
picture 1280x800x24 1.5 whole "$root/docs/large-text-150.png" "${tabs[@]}" Down
picture 2560x1440x24 2 window "$root/docs/large-text-200.png" "${tabs[@]}" Down
kinds=$(mktemp -d)
trap 'rm -rf "$kinds"' EXIT
picture 1024x768x24 1 window "$kinds/1-tree.png"
picture 1024x768x24 1 window "$kinds/2-tool-button.png" Tab
picture 1024x768x24 1 window "$kinds/3-task-row.png" "${tabs[@]}" Down
picture 1024x768x24 1 window "$kinds/4-default-button.png" "${tabs[@]}" Down Tab
picture 1024x768x24 watch window "$kinds/5-watch-row.png" Down
montage "$kinds"/*.png -tile 2x -geometry +6+6 -background white "$root/docs/focus.png"
echo "wrote $root/docs/focus.png"
