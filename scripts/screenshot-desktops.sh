#!/usr/bin/env bash
# Takes the README's pictures of zelkTask in the panels of real desktops, with its menu open,
# each on a private Xvfb as the end-to-end cases run them: Xfce's panel, GNOME Shell (X11)
# with its AppIndicator extension, and LXQt's panel. The tests do not need LXQt, so its panel
# is installed here first when it is missing (as root, or through sudo).
#   scripts/screenshot-desktops.sh [PROGRAM] [FOLDER]
# PROGRAM defaults to the release build; FOLDER to docs/, where panel-xfce.png,
# panel-gnome.png and panel-lxqt.png are written.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
folder=${2:-$root/docs}
[[ -x $program ]] || {
    echo "no program at $program: build it first (scripts/run.sh builds the release build)" >&2
    exit 1
}
mkdir -p "$folder"

if ! dpkg-query -W -f='${Status}\n' lxqt-panel 2>/dev/null | grep -q '^install ok installed$'; then
    as_root=()
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
        install -y -q --no-install-recommends lxqt-panel </dev/null
fi

# picture NAME CROP [fill]: the screen cut to CROP (WxH+X+Y), as FOLDER/panel-NAME.png; with
# "fill", an empty black desktop is first filled with a desktop colour from its bottom corner.
picture() {
    local -a fill=()
    [[ ${3:-} != fill ]] || fill=(-fill '#3d6b8c' -draw 'color 1023,767 floodfill')
    e2e_screenshot "$E2E_TMP/screen.png"
    convert "$E2E_TMP/screen.png" "${fill[@]}" -crop "$2" +repage "$folder/panel-$1.png"
    echo "wrote $folder/panel-$1.png"
}

# Each desktop runs in a shell of its own, which ends everything it started.
xfce() (
    source "$root/tests/e2e/lib/harness.sh"
    e2e_begin "$program"
    printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
    e2e_start_x_server
    e2e_start_desktop_session
    e2e_start_xfce_panel
    e2e_remember_plain_panel "$E2E_XFCE_STRIP"
    e2e_launch
    e2e_wait_for_drawn_icon
    windows=$(e2e_xfce_plugin_windows)
    menu_shown() { (($(e2e_xfce_plugin_windows) > windows)); }
    e2e_press_drawn_icon 3
    e2e_wait_until 10 "the panel's menu to open" menu_shown
    sleep 1 # the menu's fade-in
    picture xfce 440x220+584+0 fill
)

gnome() (
    source "$root/tests/e2e/lib/harness.sh"
    e2e_begin "$program"
    printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
    e2e_start_x_server
    e2e_start_desktop_session system
    e2e_start_gnome_shell x11 on
    e2e_find_icon_by_colour "$E2E_GNOME_STRIP"
    e2e_launch
    e2e_wait_for_drawn_icon
    e2e_screenshot "$E2E_TMP/no-menu.png" "$E2E_GNOME_MENU_STRIP"
    menu_shown() {
        e2e_screenshot "$E2E_TMP/menu.png" "$E2E_GNOME_MENU_STRIP"
        ! e2e_same_pixels "$E2E_TMP/no-menu.png" "$E2E_TMP/menu.png"
    }
    e2e_press_drawn_icon 1
    e2e_wait_until 10 "the icon's menu to open" menu_shown
    sleep 1 # the menu's last paint
    picture gnome 250x320+774+0
)

# LXQt's panel along the top: a spacer, the StatusNotifierItem host (which is also the
# watcher), the XEmbed tray and a clock, in light colours (no LXQt theme is installed).
lxqt() (
    source "$root/tests/e2e/lib/harness.sh"
    e2e_begin "$program"
    printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
    mkdir -p "$E2E_TMP/config/lxqt"
    cat >"$E2E_TMP/config/lxqt/panel.conf" <<'CONF'
panels=panel1

[panel1]
plugins=spacer,statusnotifier,tray,worldclock
position=Top
desktop=0
panelSize=32
iconSize=22
background-color=#e4e4e4
font-color=#202020
opacity=100

[spacer]
type=spacer
expandable=true

[statusnotifier]
type=statusnotifier

[tray]
type=tray

[worldclock]
type=worldclock
CONF
    e2e_start_x_server
    e2e_start_desktop_session
    e2e_desktop_exec lxqt-panel >"$E2E_TMP/panel.log" 2>&1 &
    E2E_PANEL_PID=$!
    host_ready() { [[ $(e2e_watcher_property IsStatusNotifierHostRegistered) == *true* ]]; }
    e2e_wait_until 30 "LXQt's panel to host a tray" host_ready
    # The clock is not coloured; the icon's green is.
    e2e_find_icon_by_colour 1024x32+0+0
    e2e_launch
    e2e_wait_for_drawn_icon
    panel_windows() { e2e_xdotool search --onlyvisible --pid "$E2E_PANEL_PID" 2>/dev/null | wc -l; }
    windows=$(panel_windows)
    menu_shown() { (($(panel_windows) > windows)); }
    e2e_press_drawn_icon 3
    e2e_wait_until 10 "the panel's menu to open" menu_shown
    sleep 1 # the menu's last paint
    picture lxqt 440x220+584+0 fill
)

xfce
gnome
lxqt
