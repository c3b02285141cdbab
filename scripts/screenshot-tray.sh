#!/usr/bin/env bash
# Takes the README's picture: zelkTask's icon in a tray with its menu open, on a private
# Xvfb with trayer, as the end-to-end cases run it.
#   scripts/screenshot-tray.sh [PROGRAM] [PICTURE]
# PROGRAM defaults to the release build, PICTURE to docs/tray-menu.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
picture=${2:-$root/docs/tray-menu.png}
[[ -x $program ]] || {
    echo "no program at $program: build it first (scripts/run.sh builds the release build)" >&2
    exit 1
}
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_program
# Pressed at the icon's lower left corner, the menu opens below the tray, clear of the icon.
e2e_xdotool mousemove --window "$E2E_ICON" 1 $((E2E_ICON_Y * 2 - 1)) click 3
e2e_wait_until 10 "the tray menu to open" e2e_menu_shown
menu=$(e2e_program_windows | grep -vx "$E2E_ICON" | head -n 1)
read -r menu_x menu_bottom < <(DISPLAY=$E2E_DISPLAY xwininfo -id "$menu" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
         /Height:/ {h = $NF} END {print x, y + h}')
e2e_screenshot "$E2E_TMP/screen.png"

# The empty black screen gets a desktop colour, filled from a corner so that the menu's dark
# text keeps its own; the picture is the top right corner that holds the tray and the menu.
left=$((menu_x > 48 ? menu_x - 48 : 0))
mkdir -p "$(dirname "$picture")"
convert "$E2E_TMP/screen.png" -fill '#3d6b8c' -draw 'color 1023,767 floodfill' \
    -crop "$((1024 - left))x$((menu_bottom + 32))+$left+0" +repage "$picture"
echo "wrote $picture"
