#!/usr/bin/env bash
# Takes the README's pictures of zelkTask in the panels of real desktops, with its menu open,
# each on a private Xvfb as the end-to-end cases run them: Xfce's panel, GNOME Shell (X11)
# with its AppIndicator extension, LXQt's panel and KDE Plasma 5.27's. The tests need neither
# LXQt nor Plasma, so their panels are installed here first when missing (as root, or through
# sudo); Plasma is some 330 packages, four minutes' install on a loaded 2-core machine.
#   scripts/screenshot-desktops.sh [PROGRAM] [FOLDER] [DESKTOP...]
# PROGRAM defaults to the release build; FOLDER to docs/, where panel-xfce.png,
# panel-gnome.png, panel-lxqt.png and panel-plasma.png are written. DESKTOPs (xfce, gnome,
# lxqt, plasma) default to all four.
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

# KDE Plasma 5.27: kwin_x11 as window manager (without compositing, which software rendering
# makes slow), kded5 with its StatusNotifierWatcher module, which a Plasma session loads
# itself but which has to be asked for here, then plasmashell with its first-start layout: a
# panel, 44 pixels high, along the bottom with the system tray on its right. The icon is
# searched for in the panel's right part alone: the launcher's icon on its left and the
# wallpaper above it are coloured too. Then the place its menus open and the picture's crop,
# on the 1024x768 screen.
PLASMA_STRIP=384x40+640+728
PLASMA_MENU_STRIP=300x300+724+420
PLASMA_CROP=440x300+584+468
plasma() (
    source "$root/tests/e2e/lib/harness.sh"
    e2e_begin "$program"
    printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
    e2e_start_x_server
    e2e_start_desktop_session
    local -a kde=(env XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
        KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb)
    e2e_desktop_exec "${kde[@]}" kwin_x11 >"$E2E_TMP/kwin.log" 2>&1 &
    E2E_OTHER_PIDS+=($!)
    e2e_desktop_exec "${kde[@]}" kded5 >"$E2E_TMP/kded.log" 2>&1 &
    E2E_OTHER_PIDS+=($!)
    kded_up() { e2e_name_owned org.kde.kded5; }
    e2e_wait_until 60 "kded5 on the bus" kded_up
    e2e_desktop_run gdbus call --session --dest org.kde.kded5 --object-path /kded \
        --method org.kde.kded5.loadModule statusnotifierwatcher >/dev/null
    e2e_desktop_exec "${kde[@]}" plasmashell >"$E2E_TMP/panel.log" 2>&1 &
    E2E_PANEL_PID=$!
    host_ready() {
        kill -0 "$E2E_PANEL_PID" 2>/dev/null ||
            e2e_fail "plasmashell ended: $(tail -n 20 "$E2E_TMP/panel.log")"
        [[ $(e2e_watcher_property IsStatusNotifierHostRegistered) == *true* ]]
    }
    local started=$SECONDS
    e2e_wait_until 300 "Plasma's panel to host a tray" host_ready
    # The panel fills its tray a while after the host is up (the keyboard layout's icon comes
    # late and moves the others): wait until the panel is the same over three seconds.
    e2e_screenshot "$E2E_TMP/panel-before.png" "$PLASMA_STRIP"
    panel_settled() {
        sleep 3
        e2e_screenshot "$E2E_TMP/panel-after.png" "$PLASMA_STRIP"
        e2e_same_pixels "$E2E_TMP/panel-before.png" "$E2E_TMP/panel-after.png" && return 0
        mv "$E2E_TMP/panel-after.png" "$E2E_TMP/panel-before.png"
        return 1
    }
    e2e_wait_until 120 "Plasma's panel to settle" panel_settled
    echo "plasmashell's panel was up after $((SECONDS - started)) s"
    e2e_find_icon_by_colour "$PLASMA_STRIP"
    e2e_launch
    e2e_wait_for_drawn_icon
    e2e_screenshot "$E2E_TMP/no-menu.png" "$PLASMA_MENU_STRIP"
    menu_shown() {
        e2e_screenshot "$E2E_TMP/menu.png" "$PLASMA_MENU_STRIP"
        ! e2e_same_pixels "$E2E_TMP/no-menu.png" "$E2E_TMP/menu.png"
    }
    e2e_press_drawn_icon 3
    e2e_wait_until 20 "the icon's menu to open" menu_shown
    sleep 2 # the menu's last paint
    picture plasma "$PLASMA_CROP"
)

for desktop in "${desktops[@]}"; do
    case $desktop in
    xfce | gnome) ;;
    lxqt) install_missing lxqt-panel ;;
    plasma) install_missing plasma-desktop plasma-workspace kwin-x11 kded5 ;;
    *)
        echo "unknown desktop: $desktop (xfce, gnome, lxqt or plasma)" >&2
        exit 2
        ;;
    esac
done
for desktop in "${desktops[@]}"; do
    "$desktop"
done
