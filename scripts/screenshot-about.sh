#!/usr/bin/env bash
# Takes the README's pictures of the two about boxes as a user sees them: each opened from
# the tray menu by keyboard, on a private Xvfb with trayer and a window manager (openbox)
# that gives the box its title bar, as the end-to-end cases run the program.
#   scripts/screenshot-about.sh [PROGRAM] [FOLDER]
# PROGRAM defaults to the release build, FOLDER to docs; the pictures are
# about-zelktask.png and about-zelk-range.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
folder=${2:-$root/docs}
[[ -x $program ]] || {
    echo "no program at $program: build it first (scripts/run.sh builds the release build)" >&2
    exit 1
}
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"
e2e_start_desktop
e2e_start_window_manager --sm-disable

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_program

box_window() {
    e2e_xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" 2>/dev/null | head -n 1
}

box_framed() {
    local window
    window=$(box_window "$1")
    [[ -n $window ]] && DISPLAY=$E2E_DISPLAY xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
        grep -q '='
}

# capture DOWNS CAPTION PICTURE: opens the box DOWNS items down the menu (the separator is
# skipped) and takes the box with its frame.
capture() {
    local downs=$1 caption=$2 picture=$3 keys=()
    for ((; downs > 0; downs--)); do keys+=(Down); done
    e2e_open_menu
    e2e_menu_keys "${keys[@]}" Return
    e2e_wait_until 10 "the box '$caption' to open" box_framed "$caption"
    e2e_sleep_ms 500 # the first paint
    e2e_screenshot_window "$(box_window "$caption")" "$picture"
    echo "wrote $picture"
    e2e_menu_keys Escape
}

mkdir -p "$folder"
capture 2 "About zelkTask" "$folder/about-zelktask.png"
capture 3 "About Zelk Range 1.0.0.19" "$folder/about-zelk-range.png"
