# shellcheck shell=bash
# GNOME Shell with the AppIndicator extension (ubuntu-appindicators@ubuntu.com), the tray
# Debian's GNOME users add: on X11 (the shell is the X server's window manager), or nested on
# Wayland (the shell is a Wayland compositor in a window of the X server, and the program a
# Wayland client through Qt's wayland plugin). The shell needs a system bus, gjs for its
# notification service, and its settings (dconf) in the case's folders.

# The top bar's right part, where the extension puts the icons; the clock in the middle is
# left out, as it changes.
E2E_GNOME_STRIP=384x32+640+0
# Below the icons, where the shell opens an icon's menu.
E2E_GNOME_MENU_STRIP=224x260+800+36
# The nested shell's Wayland socket, in the case's own XDG_RUNTIME_DIR.
E2E_GNOME_WAYLAND_DISPLAY=wayland-zelk
E2E_GNOME_EXTENSION=ubuntu-appindicators@ubuntu.com

# e2e_start_gnome_shell BACKEND TRAY: the shell on the case's X server and buses (start them
# first, with a system bus), BACKEND x11, wayland or xwayland, the extension switched on when
# TRAY is on. With wayland and xwayland, programs of the case then see a Wayland desktop through
# E2E_ENV: as a Wayland client, or as an X11 client of the shell's Xwayland.
e2e_start_gnome_shell() {
    local backend=$1 tray=$2 extensions="[]"
    e2e_require gnome-shell gjs gsettings
    [[ -d /usr/share/gnome-shell/extensions/$E2E_GNOME_EXTENSION ]] ||
        e2e_fail "missing GNOME's AppIndicator extension (run scripts/setup.sh test)"
    [[ $tray == off ]] || extensions="['$E2E_GNOME_EXTENSION']"
    e2e_desktop_run gsettings set org.gnome.shell enabled-extensions "$extensions"
    # Still pictures sooner, and less work for a loaded machine.
    e2e_desktop_run gsettings set org.gnome.desktop.interface enable-animations false
    case $backend in
    x11)
        e2e_desktop_exec gnome-shell --x11 --replace --sm-disable >"$E2E_TMP/shell.log" 2>&1 &
        ;;
    wayland | xwayland)
        # The nested shell's window fills the X screen, so the top bar is where it is on X11.
        # With xwayland the shell also runs an X server of its own, Xwayland, for X11 clients.
        local -a x11=(--no-x11)
        [[ $backend == wayland ]] || x11=()
        e2e_desktop_exec env MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 \
            gnome-shell --nested --wayland "${x11[@]}" \
            --wayland-display "$E2E_GNOME_WAYLAND_DISPLAY" >"$E2E_TMP/shell.log" 2>&1 &
        E2E_ENV+=("WAYLAND_DISPLAY=$E2E_GNOME_WAYLAND_DISPLAY" "XDG_SESSION_TYPE=wayland")
        ;;
    *) e2e_fail "unknown GNOME backend: $backend" ;;
    esac
    E2E_PANEL_PID=$!
    if [[ $tray == off ]]; then
        e2e_wait_until 60 "GNOME's notification service on the bus" e2e_gnome_notifications_ready
    else
        e2e_wait_until 60 "GNOME's AppIndicator extension to host a tray" e2e_gnome_tray_ready
    fi
    case $backend in
    wayland) E2E_ENV+=("QT_QPA_PLATFORM=wayland") ;;
    xwayland)
        # As in a GNOME session without Qt's wayland plugin: the program is an X11 client of
        # the shell's Xwayland.
        e2e_wait_until 30 "the shell's Xwayland to start" e2e_gnome_xwayland_started
        local -a xwayland
        mapfile -t xwayland < <(e2e_gnome_xwayland_command)
        local display authority i
        for ((i = 1; i < ${#xwayland[@]}; i++)); do
            [[ ${xwayland[i]} != :[0-9]* ]] || display=${xwayland[i]}
            [[ ${xwayland[i - 1]} != -auth ]] || authority=${xwayland[i]}
        done
        [[ -n ${display:-} && -n ${authority:-} ]] ||
            e2e_fail "Xwayland's command line names no display or no authority: ${xwayland[*]}"
        E2E_ENV+=("QT_QPA_PLATFORM=xcb" "DISPLAY=$display" "XAUTHORITY=$authority")
        ;;
    esac
}

# The command line of the Xwayland the nested shell started, a word a line.
e2e_gnome_xwayland_command() {
    local pid
    pid=$(pgrep -P "$E2E_PANEL_PID" -x Xwayland | head -n 1)
    [[ -n $pid ]] && tr '\0' '\n' <"/proc/$pid/cmdline"
}

e2e_gnome_xwayland_started() {
    [[ -n $(e2e_gnome_xwayland_command) ]]
}

e2e_gnome_shell_on_bus() {
    kill -0 "$E2E_PANEL_PID" 2>/dev/null || e2e_fail "gnome-shell ended: $(tail -n 20 "$E2E_TMP/shell.log")"
    e2e_name_owned org.gnome.Shell
}

# The shell starts its notification service once it is up.
e2e_gnome_notifications_ready() {
    e2e_gnome_shell_on_bus && e2e_name_owned org.freedesktop.Notifications
}

e2e_gnome_tray_ready() {
    e2e_gnome_shell_on_bus && [[ $(e2e_watcher_property IsStatusNotifierHostRegistered) == *true* ]]
}

# The windows the shell manages, one a line: the title and how its program reaches the shell
# (x11 or wayland), tab-separated.
e2e_gnome_windows() {
    e2e_desktop_run /usr/bin/python3 "$E2E_LIB_DIR/gnome-windows.py" 2>>"$E2E_TMP/gnome-windows.log"
}

# e2e_gnome_window_shown TITLE CLIENT: true while the shell manages a window of that title
# from a client of that kind.
e2e_gnome_window_shown() {
    e2e_gnome_windows | grep -qxF "$1"$'\t'"$2"
}

# e2e_open_gnome_menu: a click on the icon, whose menu the extension opens below it; waits
# until the strip under the icon changes, as the shell draws its menus itself (no window).
e2e_open_gnome_menu() {
    e2e_screenshot "$E2E_TMP/no-menu.png" "$E2E_GNOME_MENU_STRIP"
    e2e_press_drawn_icon 1
    e2e_wait_until 10 "the icon's menu to open" e2e_gnome_menu_shown
}

e2e_gnome_menu_shown() {
    e2e_screenshot "$E2E_TMP/menu.png" "$E2E_GNOME_MENU_STRIP"
    ! e2e_same_pixels "$E2E_TMP/no-menu.png" "$E2E_TMP/menu.png"
}
