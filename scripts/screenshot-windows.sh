#!/usr/bin/env bash
# Takes the README's pictures of the Windows program under Wine: the tray menu, the schedule
# editor and the file watch editor, in a private prefix, Xvfb and trayer as the end-to-end
# cases under Wine run it.
#   scripts/screenshot-windows.sh [PROGRAM-FOLDER]
# PROGRAM-FOLDER (zelktask.exe with its DLLs) defaults to an install of the windows build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows
folder=${1:-$build/wine-e2e/app}
if [[ -z ${1:-} ]]; then
    cmake --install "$build" --prefix "$folder" >/dev/null
fi
bash "$root/tests/e2e/wine/prefix.sh" "$build/wine-e2e/prefix"
source "$root/tests/e2e/wine/lib/harness.sh"
wine_begin "$folder" "$build/wine-e2e/prefix"

tasks=C:\\zelk\\tasks
e2e_write_config <<CFG
[Scheduler]
Enabled=1

[STARTUP]
Count=1
1=$tasks\\mount drives.cmd

[DAILY]
Count=2
1=$tasks\\backup documents.cmd
2=C:\\zelk\\notes\\today.zelkdoc

[FileWatch]
Count=1
1=C:\\zelk\\inbox\\orders.csv|-1|$tasks\\import orders.cmd|||||
CFG
menu_closed() {
    ! e2e_menu_shown
}

# The open menu's left edge and bottom, in screen pixels.
menu_corner() {
    DISPLAY=$E2E_DISPLAY xwininfo -id "$(e2e_program_windows | head -n 1)" |
        awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
             /Height:/ {h = $NF} END {print x, y + h}'
}

# Wine draws the windows' frames and titles itself, as Windows would, instead of leaving them
# to a window manager (with one, Wine at times never paints the docked icon, and the window
# manager, not the tray menu, gets the keys).
wine_run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
wineserver -w
e2e_start_program

# The tray menu, opened at the icon, with the tray in the picture.
e2e_open_menu
read -r menu_x menu_bottom < <(menu_corner)
e2e_screenshot "$E2E_TMP/screen.png"
left=$((menu_x > 48 ? menu_x - 48 : 0))
convert "$E2E_TMP/screen.png" -fill '#3d6b8c' -draw 'color 1023,767 floodfill' \
    -crop "$((1024 - left))x$((menu_bottom + 32))+$left+0" +repage "$root/docs/windows-tray-menu.png"
e2e_menu_keys Escape
e2e_wait_until 10 "the tray menu to close" menu_closed

# The schedule editor ("Task Scheduler", second from the bottom of the menu) on its DAILY list.
e2e_open_menu
e2e_menu_keys Up Up Return
e2e_wait_for_editor
e2e_sleep_ms 700
e2e_screenshot_window "$E2E_EDITOR" "$root/docs/windows-schedule-editor.png"
e2e_keys Escape
e2e_wait_until 10 "the editor to close" e2e_editor_closed

# The file watch editor (third from the bottom).
e2e_open_menu
e2e_menu_keys Up Up Up Return
e2e_wait_for_window "File Watch Editor"
e2e_sleep_ms 700
e2e_screenshot_window "$E2E_WINDOW" "$root/docs/windows-file-watch-editor.png"
e2e_keys Escape
echo "wrote docs/windows-tray-menu.png, docs/windows-schedule-editor.png, docs/windows-file-watch-editor.png"
