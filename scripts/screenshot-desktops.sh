#!/usr/bin/env bash
# Takes the README's pictures of zelkTask in the panels of real desktops, with its menu open,
# each on a private Xvfb as the end-to-end cases run them: Xfce's panel, GNOME Shell (X11)
# with its AppIndicator extension, LXQt's panel and KDE Plasma's: 5.27 on Debian 12, 6 on
# Debian 13. The tests need neither LXQt nor Plasma, so their panels are installed here first
# when missing (as root, or through sudo); Plasma is some 330 packages, four minutes' install
# on a loaded 2-core machine.
#   scripts/screenshot-desktops.sh [PROGRAM] [FOLDER] [DESKTOP...]
# PROGRAM defaults to the release build; FOLDER to docs/, where panel-xfce.png,
# panel-gnome.png, panel-lxqt.png and panel-plasma.png (Plasma 5.27) or panel-plasma6.png
# (Plasma 6) are written. DESKTOPs (xfce, gnome, lxqt, plasma) default to all four.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
folder=${2:-$root/docs}
desktops=("${@:3}")
((${#desktops[@]} > 0)) || desktops=(xfce gnome lxqt plasma)
[[ -x $program ]] || {
    echo "no program at $program: build it first (scripts/run.sh builds the release build)" >&2
    exit 1
}
mkdir -p "$folder"

# install_missing PACKAGE...: installs the packages not installed yet.
install_missing() {
    local package
    local -a missing=() as_root=()
    for package; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
        install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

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
    e2e_open_gnome_menu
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

# KDE Plasma's panel (tests/e2e/lib/plasma.sh starts it), 5.27 or 6, whichever is installed.
plasma() (
    source "$root/tests/e2e/lib/harness.sh"
    e2e_begin "$program"
    printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
    e2e_start_x_server
    e2e_start_desktop_session
    e2e_start_plasma
    e2e_find_icon_by_colour "$E2E_PLASMA_STRIP"
    e2e_launch
    e2e_wait_for_drawn_icon
    e2e_remember_plasma_menu_place
    e2e_press_drawn_icon 3
    e2e_wait_for_plasma_menu
    sleep 2 # the menu's last paint
    if ((E2E_PLASMA_VERSION == 6)); then
        picture plasma6 "$E2E_PLASMA_CROP"
    else
        picture plasma "$E2E_PLASMA_CROP"
    fi
)

for desktop in "${desktops[@]}"; do
    case $desktop in
    xfce | gnome) ;;
    lxqt) install_missing lxqt-panel ;;
    plasma)
        # Debian 12 has Plasma 5.27 with kded5; Debian 13 Plasma 6 with kded6.
        kded=kded6
        [[ $(. /etc/os-release && echo "${VERSION_CODENAME:-}") != bookworm ]] || kded=kded5
        install_missing plasma-desktop plasma-workspace kwin-x11 "$kded"
        ;;
    *)
        echo "unknown desktop: $desktop (xfce, gnome, lxqt or plasma)" >&2
        exit 2
        ;;
    esac
done
for desktop in "${desktops[@]}"; do
    "$desktop"
done
