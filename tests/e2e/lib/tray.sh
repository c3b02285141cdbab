# shellcheck shell=bash
# Finding, pressing and capturing the program's tray icon, and its menu.

E2E_ICON=""       # X window of the docked icon
E2E_ICON_X=0      # the icon's centre, relative to its window
E2E_ICON_Y=0
E2E_LAST_ACTION_MS=0

# Qt reads two presses less than 400 ms apart as a double click; separate actions keep
# further apart than that.
E2E_ACTION_GAP_MS=450

e2e_xdotool() {
    DISPLAY=$E2E_DISPLAY xdotool "$@"
}

# Visible windows of the program, one id a line. The search needs --all: without it the
# criteria are ORed and another program's window can come back.
e2e_program_windows() {
    e2e_xdotool search --all --onlyvisible --pid "$E2E_PID" --classname zelktask 2>/dev/null ||
        true
}

e2e_wait_for_icon() {
    E2E_ICON=""
    e2e_wait_until 15 "the program's icon to dock in the tray" e2e_icon_docked
}

e2e_icon_docked() {
    e2e_process_alive "$E2E_PID" || e2e_fail "the program ended before its icon docked"
    e2e_first_docked $(e2e_program_windows)
}

# e2e_first_docked WINDOW...: sets E2E_ICON and its middle (E2E_ICON_X, E2E_ICON_Y) from the
# first of the windows that a tray host has taken in and drawn; false when none has been.
e2e_first_docked() {
    local window info width height
    for window in "$@"; do
        info=$(DISPLAY=$E2E_DISPLAY xwininfo -children -id "$window" 2>/dev/null) || continue
        # Docked means the tray host has taken the window in: its parent is no longer the root.
        grep -q 'Parent window id: .*(the root window)' <<<"$info" && continue
        width=$(DISPLAY=$E2E_DISPLAY xwininfo -id "$window" | awk '/Width:/ {print $2}')
        height=$(DISPLAY=$E2E_DISPLAY xwininfo -id "$window" | awk '/Height:/ {print $2}')
        ((width > 1 && height > 1)) || continue
        E2E_ICON=$window
        E2E_ICON_X=$((width / 2))
        E2E_ICON_Y=$((height / 2))
        return 0
    done
    return 1
}

# Keeps separate actions apart by more than the double-click interval.
e2e_action_gap() {
    local since=$(($(e2e_now_ms) - E2E_LAST_ACTION_MS))
    ((since >= E2E_ACTION_GAP_MS)) || e2e_sleep_ms $((E2E_ACTION_GAP_MS - since))
}

# e2e_press_icon XDOTOOL-CLICK-ARGS...: moves the pointer onto the icon and clicks there. The
# X server handles the move before the press, so no --sync (which can stall for seconds).
e2e_press_icon() {
    e2e_action_gap
    e2e_xdotool mousemove --window "$E2E_ICON" "$E2E_ICON_X" "$E2E_ICON_Y" click "$@"
    E2E_LAST_ACTION_MS=$(e2e_now_ms)
}

e2e_click_icon() {
    e2e_press_icon 1
}

e2e_double_click_icon() {
    e2e_press_icon --repeat 2 --delay 100 1
}

# Opens the tray menu with the right button and waits until it shows.
e2e_open_menu() {
    e2e_press_icon 3
    e2e_wait_until 10 "the tray menu to open" e2e_menu_shown
}

e2e_menu_shown() {
    local window
    for window in $(e2e_program_windows); do
        [[ $window != "$E2E_ICON" ]] && return 0
    done
    return 1
}

# e2e_menu_keys KEY...: types into the open menu (it holds the keyboard grab), e.g. Up Return.
e2e_menu_keys() {
    e2e_xdotool key --delay 60 "$@"
    E2E_LAST_ACTION_MS=$(e2e_now_ms)
}

# e2e_green_percent FILE: the share, in percent, of a capture's pixels that are clearly green,
# as the on picture's face is; the off and running pictures and the trays around them have none.
# Debian 13's convert (ImageMagick 7) prints a line "list" before the number when -fx is given.
e2e_green_percent() {
    convert "$1" -alpha off -fx '(g - r > 0.1 && g - b > 0.1) ? 1 : 0' \
        -format '%[fx:round(100 * mean)]' info: | tail -n 1
}

# e2e_capture_icon FILE: the icon's pixels once two captures in a row agree, so a picture
# still being painted is never taken.
e2e_capture_icon() {
    local file=$1 previous="" current
    local deadline=$(($(e2e_now_ms) + 5000))
    while :; do
        DISPLAY=$E2E_DISPLAY import -window "$E2E_ICON" "$file.new.png"
        current=$(identify -format '%#' "$file.new.png")
        [[ $current == "$previous" ]] && break
        (($(e2e_now_ms) < deadline)) || e2e_fail "the icon's picture did not settle within 5 s"
        previous=$current
        sleep 0.1
    done
    mv "$file.new.png" "$file"
}

# e2e_same_pixels A B: true when both pictures hold the same pixels.
e2e_same_pixels() {
    [[ $(identify -format '%#' "$1") == "$(identify -format '%#' "$2")" ]]
}
