#!/usr/bin/env bash
# Xfce's own panel (xfce4-panel with its tray plugin), both ways a program reaches it:
#   xfce-panel.sh PROGRAM VARIANT, VARIANT one of:
#   sni          the program shares the panel's session bus and registers a StatusNotifierItem
#   xembed       the program is on a bus of its own and docks its icon window by XEmbed
#   late-sni     as sni, with the panel started after the program
#   late-xembed  as xembed, with the panel started after the program
# The icon shows the on picture, a click stores Enabled=0 and shows the off picture, "Toggle
# Tasks" in the right-click menu switches back to the on picture, the menu's other commands
# open their windows, and Exit ends the program. Started before the panel, the program still
# gets its icon there, and a click on it works.
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?sni, xembed, late-sni or late-xembed}
E2E_CASE+=" ($variant)"
e2e_begin "$1"
e2e_require gdbus dbus-daemon
way=${variant#late-}

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_x_server
e2e_start_desktop_session
if [[ $way == xembed ]]; then
    # The program's own bus, where no tray watcher is.
    e2e_desktop_exec dbus-daemon --session --nofork --nopidfile --print-address=3 \
        3>"$E2E_TMP/own-bus-address" >"$E2E_TMP/own-bus.log" 2>&1 &
    E2E_OTHER_PIDS+=("$!")
    own_bus_known() { [[ -s $E2E_TMP/own-bus-address ]]; }
    e2e_wait_until 10 "the program's own bus to report its address" own_bus_known
    E2E_ENV+=("DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/own-bus-address")")
fi

# The icon, whichever way it reached the panel.
icon_shown() {
    if [[ $way == sni ]]; then
        e2e_drawn_icon_shown
    else
        e2e_icon_docked
    fi
}
press_icon() {
    if [[ $way == sni ]]; then e2e_press_drawn_icon "$@"; else e2e_press_icon "$@"; fi
}
capture_icon() {
    if [[ $way == sni ]]; then e2e_capture_drawn_icon "$1"; else e2e_capture_icon "$1"; fi
}
# The menu: over StatusNotifierItem the tray plugin shows its own, built from the program's;
# over XEmbed the program shows its menu itself.
plugin_windows=0
menu_shown() {
    if [[ $way == sni ]]; then
        (($(e2e_xfce_plugin_windows) > plugin_windows))
    else
        e2e_menu_shown
    fi
}
open_menu() {
    plugin_windows=$(e2e_xfce_plugin_windows)
    press_icon 3
    e2e_wait_until 10 "the tray menu to open" menu_shown
}
told_no_tray() { grep -q 'no notification area' "$E2E_TMP/program.log"; }

if [[ $variant == late-* ]]; then
    e2e_launch
    e2e_wait_until 15 "the program to say that there is no tray" told_no_tray
    e2e_start_xfce_panel
else
    e2e_start_xfce_panel
    e2e_launch
fi
e2e_remember_plain_panel "$E2E_XFCE_STRIP"
if [[ $variant == late-* ]]; then
    # A program that found no tray at its start may come either way; the one it took is said.
    came_either_way() {
        if e2e_icon_docked; then
            way=xembed
        elif e2e_drawn_icon_shown; then
            way=sni
        else
            return 1
        fi
    }
    e2e_wait_until 30 "the program's icon in Xfce's panel, started after the program" came_either_way
else
    e2e_wait_until 30 "the program's icon in Xfce's panel ($way)" icon_shown
fi
if [[ $variant == xembed ]]; then
    [[ $(e2e_watcher_property RegisteredStatusNotifierItems) != *:* ]] ||
        e2e_fail "a program on a bus of its own registered an item with the panel's watcher"
elif [[ $variant == sni ]]; then
    told_no_tray && e2e_fail "the program said there is no tray, with Xfce's panel running"
fi
capture_icon "$E2E_TMP/on.png"
e2e_coloured "$E2E_TMP/on.png" || e2e_fail "the icon does not show the green on picture"

press_icon 1
e2e_wait_for_value Scheduler Enabled 0
capture_icon "$E2E_TMP/off.png"
e2e_same_pixels "$E2E_TMP/on.png" "$E2E_TMP/off.png" &&
    e2e_fail "the picture in the panel stayed the same after switching off"
if [[ $variant == late-* ]]; then
    e2e_pass "the icon came by $way after the panel started"
    exit 0
fi

# From no selection Down goes to the first item, Toggle Tasks; separators are skipped.
open_menu
e2e_menu_keys Down Return
e2e_wait_for_value Scheduler Enabled 1
capture_icon "$E2E_TMP/on-again.png"
e2e_same_pixels "$E2E_TMP/on.png" "$E2E_TMP/on-again.png" ||
    e2e_fail "Toggle Tasks in the menu did not bring back the on picture"

# The other commands, in the menu's order: each opens its window, and Escape closes it.
program_window_titled() {
    [[ -n $(e2e_xdotool search --all --onlyvisible --pid "$E2E_PID" --name "$1" 2>/dev/null) ]]
}
program_window_gone() { ! program_window_titled "$1"; }
downs=(Down)
for title in '^About zelkTask$' '^About Zelk Range' '^File Watch Editor$' '^zelkTask Manager$'; do
    downs+=(Down)
    open_menu
    e2e_menu_keys "${downs[@]}" Return
    e2e_wait_until 10 "the menu's item ${#downs[@]} to open a window titled $title" \
        program_window_titled "$title"
    window=$(e2e_xdotool search --all --onlyvisible --pid "$E2E_PID" --name "$title" | head -n 1)
    # No window manager here hands the keyboard to a new window.
    e2e_xdotool windowfocus --sync "$window" 2>/dev/null || true
    e2e_keys Escape
    e2e_wait_until 10 "Escape to close the window titled $title" program_window_gone "$title"
done

open_menu
e2e_menu_keys Up Return # from no selection, Up goes to the last item: Exit
e2e_wait_for_exit 10
((E2E_EXIT_CODE == 0)) || e2e_fail "the program ended with code $E2E_EXIT_CODE"
e2e_config_has Scheduler Enabled 1 || e2e_fail "Exit did not keep Enabled=1"
e2e_pass
