#!/usr/bin/env bash
# Takes the README's pictures of large text and of the keyboard focus: the schedule editor at
# 150 % on a 1280 × 800 screen (the whole screen), at 200 % on a 2560 × 1440 screen, and at
# 100 % with the focus on a row of its task list, each opened from the tray icon and framed
# by a window manager (openbox) on a private Xvfb with trayer, as the end-to-end cases run it.
#   scripts/screenshot-large-text.sh [PROGRAM]
# PROGRAM defaults to the release build; the pictures go to docs/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
[[ -x $program ]] || {
    echo "no program at $program: build it first (scripts/run.sh builds the release build)" >&2
    exit 1
}
command -v openbox >/dev/null || {
    echo "openbox is missing: run scripts/setup.sh" >&2
    exit 1
}

# picture SCREEN SCALE WHOLE-SCREEN FILE: one run of the program for one picture.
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
EOF_CONFIG
        e2e_start_desktop
        DISPLAY=$E2E_DISPLAY openbox --config-file /dev/null >"$E2E_TMP/openbox.log" 2>&1 &
        wm_pid=$!
        trap 'e2e_end_process "$wm_pid"; e2e_cleanup' EXIT
        e2e_wait_until 10 "openbox to manage the screen" \
            bash -c "DISPLAY=$E2E_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window"
        E2E_ENV+=(QT_SCALE_FACTOR="$2")
        e2e_start_program
        e2e_double_click_icon
        e2e_wait_for_editor
        # Tab from the tree through the tool bar to the list; Down puts the focus on a row.
        e2e_keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Down
        sleep 0.5
        if [[ $3 == whole ]]; then
            e2e_screenshot "$4"
        else
            e2e_screenshot_window "$E2E_EDITOR" "$4"
        fi
        echo "wrote $4"
    )
}

picture 1280x800x24 1.5 whole "$root/docs/large-text-150.png"
picture 2560x1440x24 2 window "$root/docs/large-text-200.png"
picture 1024x768x24 1 window "$root/docs/focus.png"
