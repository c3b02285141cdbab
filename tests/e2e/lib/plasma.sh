# shellcheck shell=bash
# KDE Plasma's panel, 5.27 (Debian 12) or 6 (Debian 13), whichever is installed: kwin_x11 as
# window manager (without compositing, which software rendering makes slow), kded with its
# StatusNotifierWatcher module, which a Plasma session loads itself but which has to be asked
# for here, then plasmashell with its first-start layout: a panel along the bottom with the
# system tray on its right. Plasma is no test dependency: the picture script installs it.

E2E_PLASMA_VERSION=""
# On the 1024x768 screen: the panel's right part, where the icon is searched for (the
# launcher's icon on its left and the wallpaper above it are coloured too), the place the
# icon's menu opens, and a picture of both. Plasma 6's panel floats 8 pixels off the screen's
# right and bottom edges, over black, which the picture leaves out.
E2E_PLASMA_STRIP=""
E2E_PLASMA_MENU_STRIP=""
E2E_PLASMA_CROP=""

# e2e_plasma_version: 6 where kded6 is installed, else 5.
e2e_plasma_version() {
    if command -v kded6 >/dev/null; then echo 6; else echo 5; fi
}

# e2e_start_plasma: Plasma's panel on the case's X server and session bus (start them first),
# waited for until it hosts a tray and has drawn its last tray icon.
e2e_start_plasma() {
    E2E_PLASMA_VERSION=$(e2e_plasma_version)
    if ((E2E_PLASMA_VERSION == 6)); then
        E2E_PLASMA_STRIP=384x44+632+716
        E2E_PLASMA_MENU_STRIP=300x300+716+410
        E2E_PLASMA_CROP=440x292+576+468
    else
        E2E_PLASMA_STRIP=384x40+640+728
        E2E_PLASMA_MENU_STRIP=300x300+724+420
        E2E_PLASMA_CROP=440x300+584+468
    fi
    local kded=kded$E2E_PLASMA_VERSION
    local -a kde=(env XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true
        KDE_SESSION_VERSION="$E2E_PLASMA_VERSION" KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb)
    # A session hands its environment to the bus for the services the bus starts; Plasma 6's
    # activity manager is one, and without DISPLAY it crashes and the shell does not load.
    e2e_desktop_run dbus-update-activation-environment --all
    e2e_desktop_exec "${kde[@]}" kwin_x11 >"$E2E_TMP/kwin.log" 2>&1 &
    E2E_OTHER_PIDS+=($!)
    e2e_desktop_exec "${kde[@]}" "$kded" >"$E2E_TMP/kded.log" 2>&1 &
    E2E_OTHER_PIDS+=($!)
    e2e_wait_until 60 "$kded on the bus" e2e_name_owned "org.kde.$kded"
    e2e_desktop_run gdbus call --session --dest "org.kde.$kded" --object-path /kded \
        --method "org.kde.$kded.loadModule" statusnotifierwatcher >/dev/null
    e2e_desktop_exec "${kde[@]}" plasmashell >"$E2E_TMP/panel.log" 2>&1 &
    E2E_PANEL_PID=$!
    local started=$SECONDS
    e2e_wait_until 300 "Plasma's panel to host a tray" e2e_plasma_host_ready
    # The panel fills its tray a while after the host is up (the keyboard layout's icon comes
    # late and moves the others): wait until the panel is the same over three seconds.
    e2e_screenshot "$E2E_TMP/panel-before.png" "$E2E_PLASMA_STRIP"
    e2e_wait_until 120 "Plasma's panel to settle" e2e_plasma_settled
    echo "plasmashell $E2E_PLASMA_VERSION's panel was up after $((SECONDS - started)) s"
}

# True once plasmashell's tray is a host. kded6's watcher reports a host as registered before
# any panel runs, so with Plasma 6 the panel's own host name on the bus is asked for.
e2e_plasma_host_ready() {
    kill -0 "$E2E_PANEL_PID" 2>/dev/null ||
        e2e_fail "plasmashell ended: $(tail -n 20 "$E2E_TMP/panel.log")"
    if ((E2E_PLASMA_VERSION == 6)); then
        e2e_name_owned "org.kde.StatusNotifierHost-$E2E_PANEL_PID"
    else
        [[ $(e2e_watcher_property IsStatusNotifierHostRegistered) == *true* ]]
    fi
}

e2e_plasma_settled() {
    sleep 3
    e2e_screenshot "$E2E_TMP/panel-after.png" "$E2E_PLASMA_STRIP"
    e2e_same_pixels "$E2E_TMP/panel-before.png" "$E2E_TMP/panel-after.png" && return 0
    mv "$E2E_TMP/panel-after.png" "$E2E_TMP/panel-before.png"
    return 1
}

# e2e_wait_for_plasma_menu: after a press on the icon, waits until a menu shows where the
# panel opens it.
e2e_wait_for_plasma_menu() {
    e2e_wait_until 20 "the icon's menu to open" e2e_plasma_menu_shown
}

# e2e_remember_plasma_menu_place: the menu's place without a menu, for e2e_plasma_menu_shown.
e2e_remember_plasma_menu_place() {
    e2e_screenshot "$E2E_TMP/no-menu.png" "$E2E_PLASMA_MENU_STRIP"
}

e2e_plasma_menu_shown() {
    e2e_screenshot "$E2E_TMP/menu.png" "$E2E_PLASMA_MENU_STRIP"
    ! e2e_same_pixels "$E2E_TMP/no-menu.png" "$E2E_TMP/menu.png"
}
