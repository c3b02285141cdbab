# shellcheck shell=bash
# An icon that a real panel draws itself (StatusNotifierItem: Xfce's tray, GNOME's
# AppIndicator extension). It has no window of its own, so it is found on the screen: the part
# of the panel's strip that differs from the panel's own plain colour, or, on a panel that
# shows icons of its own, the part that is strongly coloured.

E2E_PANEL_STRIP=""       # the part of the screen searched, WxH+X+Y
E2E_DRAWN_ICON=""        # where the panel drew the icon, WxH+X+Y
E2E_DRAWN_ICON_X=0       # its middle, on the screen
E2E_DRAWN_ICON_Y=0
E2E_DRAWN_PREVIOUS=""    # the last place seen, to know it has settled
E2E_DRAWN_ICON_BY=change # how it is told apart: it differs from the plain panel, or it is coloured

# e2e_find_icon_by_colour STRIP: a panel that holds only greys besides the program's icon
# (GNOME's top bar) is searched for strongly coloured pixels: the on picture's green. A panel's
# grey placeholder, shown while it loads an icon, is not taken for the icon.
e2e_find_icon_by_colour() {
    E2E_PANEL_STRIP=$1
    E2E_DRAWN_ICON_BY=colour
    e2e_xdotool mousemove 1 700
}

# e2e_remember_plain_panel STRIP: a panel that is all one colour but for the icons (Xfce's) is
# searched against that colour, taken from its top left corner; the program's icon may already
# be on it.
e2e_remember_plain_panel() {
    local colour
    E2E_PANEL_STRIP=$1
    e2e_xdotool mousemove 1 700
    e2e_screenshot "$E2E_TMP/panel-now.png" "$E2E_PANEL_STRIP"
    colour=$(convert "$E2E_TMP/panel-now.png" -format '%[pixel:p{4,4}]' info:)
    convert "$E2E_TMP/panel-now.png" -fill "$colour" -draw 'color 0,0 reset' \
        "$E2E_TMP/panel-empty.png"
}

# True once the program's item is registered with the watcher on the session bus.
e2e_item_registered() {
    e2e_process_alive "$E2E_PID" || e2e_fail "the program ended before its icon showed"
    local item
    item=$(e2e_watcher_property RegisteredStatusNotifierItems | grep -o ":[0-9.]*" | head -n 1)
    [[ -n $item && $(e2e_bus_name_pid "$item") == "$E2E_PID" ]]
}

# True once the icon is found in the strip, in the same place twice in a row; sets
# E2E_DRAWN_ICON and its middle.
e2e_drawn_icon_found() {
    local strip_x strip_y box width height x y
    e2e_screenshot "$E2E_TMP/panel-now.png" "$E2E_PANEL_STRIP"
    if [[ $E2E_DRAWN_ICON_BY == colour ]]; then
        box=$(e2e_coloured_box "$E2E_TMP/panel-now.png") || return 1
    else
        box=$(convert "$E2E_TMP/panel-empty.png" "$E2E_TMP/panel-now.png" -compose difference \
            -composite -threshold 8% -format '%@' info: 2>/dev/null) || return 1
    fi
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    read -r width height x y <<<"${BASH_REMATCH[*]:1}"
    ((width > 4 && height > 4)) || return 1
    IFS=+ read -r _ strip_x strip_y <<<"$E2E_PANEL_STRIP"
    E2E_DRAWN_ICON=${width}x${height}+$((strip_x + x))+$((strip_y + y))
    E2E_DRAWN_ICON_X=$((strip_x + x + width / 2))
    E2E_DRAWN_ICON_Y=$((strip_y + y + height / 2))
    [[ $E2E_DRAWN_ICON == "$E2E_DRAWN_PREVIOUS" ]] && return 0
    E2E_DRAWN_PREVIOUS=$E2E_DRAWN_ICON
    return 1
}

e2e_drawn_icon_shown() {
    e2e_item_registered && e2e_drawn_icon_found
}

# e2e_wait_for_drawn_icon: waits until the program's item is registered and drawn.
e2e_wait_for_drawn_icon() {
    E2E_DRAWN_PREVIOUS=""
    e2e_wait_until 90 "the panel to draw the program's icon" e2e_drawn_icon_shown
}

# e2e_press_drawn_icon XDOTOOL-CLICK-ARGS...: a press on the drawn icon; the pointer then
# leaves it, so that no hover highlight stays in its picture.
e2e_press_drawn_icon() {
    e2e_action_gap
    e2e_xdotool mousemove "$E2E_DRAWN_ICON_X" "$E2E_DRAWN_ICON_Y" click "$@" mousemove 1 700
    E2E_LAST_ACTION_MS=$(e2e_now_ms)
}

# e2e_capture_drawn_icon FILE: the drawn icon's pixels once two captures in a row agree.
e2e_capture_drawn_icon() {
    local file=$1 previous="" current
    local deadline=$(($(e2e_now_ms) + 5000))
    while :; do
        e2e_screenshot "$file.new.png" "$E2E_DRAWN_ICON"
        current=$(identify -format '%#' "$file.new.png")
        [[ $current == "$previous" ]] && break
        (($(e2e_now_ms) < deadline)) || e2e_fail "the drawn icon did not settle within 5 s"
        previous=$current
        sleep 0.1
    done
    mv "$file.new.png" "$file"
}

# e2e_coloured_box FILE: the box (WxH+X+Y) around the picture's strongly coloured pixels, such
# as the on picture's green; a picture of greys alone has none.
e2e_coloured_box() {
    convert "$1" -colorspace HSL -channel G -separate +channel -threshold 30% -format '%@' \
        info: 2>/dev/null
}

# e2e_coloured FILE: true when the picture holds strongly coloured pixels.
e2e_coloured() {
    [[ $(e2e_coloured_box "$1") =~ ^[1-9][0-9]*x[1-9] ]]
}
