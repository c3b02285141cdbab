# shellcheck shell=bash
# Starting, watching and ending the Windows program under Wine.

E2E_LAUNCH_PID=""  # the Wine loader this harness started
E2E_PID=""         # the program's process as this machine sees it (it owns the program's windows)
E2E_EXIT_CODE=""
E2E_EXIT_MS=""
E2E_OTHER_PIDS=()
E2E_ENV=()         # extra NAME=VALUE pairs for the program's environment (TZ, ...)

# What the program sees: the case's prefix and display, and nothing of the machine's session.
e2e_program_environment() {
    printf '%s\n' \
        "PATH=$PATH" \
        "HOME=$E2E_TMP/home" \
        "LANG=C.UTF-8" \
        "WINEPREFIX=$WINEPREFIX" \
        "WINEDEBUG=-all" \
        "WINEDLLOVERRIDES=mscoree,mshtml=" \
        "DBUS_SESSION_BUS_ADDRESS=disabled:"
    [[ -z ${TZ:-} ]] || echo "TZ=$TZ"
    [[ -z $E2E_DISPLAY ]] || echo "DISPLAY=$E2E_DISPLAY"
    ((${#E2E_ENV[@]} == 0)) || printf '%s\n' "${E2E_ENV[@]}"
}

# wine_start_desktop: the case's X server and tray host. The wineserver stays up for the whole
# case, so each Windows process starts fast and Wine's explorer (which docks tray icons) serves
# this case's display. No window manager: with openbox managing the tray host, Wine at times
# never paints the docked icon.
wine_start_desktop() {
    e2e_start_x_server
    e2e_start_tray_host
    wineserver -p
}

# wine_run PROGRAM ARGS...: runs a Windows program in the case's prefix and desktop, waits for
# it and returns its exit code.
wine_run() {
    local -a environment
    mapfile -t environment < <(e2e_program_environment)
    (cd "$E2E_TMP/home" && exec env -i "${environment[@]}" "$WINE_LOADER" "$@") \
        >>"$E2E_TMP/wine.log" 2>&1
}

# wine_output PROGRAM ARGS...: runs a Windows program like wine_run and prints its output,
# without carriage returns.
wine_output() {
    local -a environment
    mapfile -t environment < <(e2e_program_environment)
    (cd "$E2E_TMP/home" && exec env -i "${environment[@]}" "$WINE_LOADER" "$@") \
        2>>"$E2E_TMP/wine.log" | tr -d '\r'
}

# e2e_start_program [PROGRAM]: starts the program (the copy in the case's folder unless
# another Windows path is given) and waits until its icon sits in the tray with its picture:
# presses on the icon before that reach nobody.
e2e_start_program() {
    [[ -n $E2E_DISPLAY ]] || wine_start_desktop
    e2e_launch "$@"
    e2e_wait_for_icon
    e2e_capture_icon "$E2E_TMP/started.png"
}

# e2e_launch [PROGRAM]: starts the program and waits only for its process.
e2e_launch() {
    local program=${1:-$WINE_APP_DIR\\zelktask.exe}
    local -a environment
    mapfile -t environment < <(e2e_program_environment)
    (cd "$E2E_TMP/home" && exec env -i "${environment[@]}" "$WINE_LOADER" "$program") \
        >>"$E2E_TMP/program.log" 2>&1 &
    E2E_LAUNCH_PID=$!
    E2E_PID=""
    E2E_EXIT_CODE=""
    e2e_wait_until 20 "the program's process to start" e2e_find_program_process
}

# The loader execs into the program's process, so the started process is the program's, once
# it has the program's windows (Wine names their class after the program file).
e2e_find_program_process() {
    e2e_process_alive "$E2E_LAUNCH_PID" ||
        { e2e_reap "$E2E_LAUNCH_PID"; e2e_fail "the program ended at once, code $E2E_REAPED_CODE"; }
    [[ -n $(e2e_xdotool search --all --pid "$E2E_LAUNCH_PID" --classname '^zelktask\.exe$' \
        2>/dev/null) ]] || return 1
    E2E_PID=$E2E_LAUNCH_PID
}

# The docked icon: Wine's explorer holds it, as the one window trayer has taken in.
e2e_icon_docked() {
    e2e_process_alive "$E2E_PID" || e2e_fail "the program ended before its icon docked"
    e2e_first_docked $(e2e_xdotool search --all --classname '^explorer\.exe$' 2>/dev/null)
}

# No icon of the program is docked (after it ended, or before it showed one).
wine_no_icon_docked() {
    local window
    for window in $(e2e_xdotool search --all --classname '^explorer\.exe$' 2>/dev/null); do
        DISPLAY=$E2E_DISPLAY xwininfo -id "$window" -children 2>/dev/null |
            grep -q 'Parent window id: .*(the root window)' && continue
        return 1
    done
    return 0
}

# The tray menu: a visible window of the program other than the icon's.
e2e_menu_shown() {
    [[ -n $(e2e_program_windows) ]]
}

e2e_stop_program() {
    local other
    for other in "${E2E_OTHER_PIDS[@]}"; do
        e2e_end_process "$other"
    done
    E2E_OTHER_PIDS=()
    e2e_end_process "$E2E_LAUNCH_PID"
    E2E_PID=""
    E2E_LAUNCH_PID=""
}

# e2e_capture_icon FILE: the icon's pixels as the screen shows them, once two captures in a
# row agree and hold a picture (Wine docks the icon's window first and paints the picture a
# moment later, so an even surface is not yet the icon). Wine paints through the tray's
# window, so a capture of the icon's own window comes back empty; the screen holds the picture.
e2e_capture_icon() {
    local file=$1 previous="" current geometry
    geometry=$(DISPLAY=$E2E_DISPLAY xwininfo -id "$E2E_ICON" |
        awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
             /Width:/ {w = $NF} /Height:/ {h = $NF} END {printf "%dx%d+%d+%d", w, h, x, y}')
    local deadline=$(($(e2e_now_ms) + 10000))
    while :; do
        e2e_screenshot "$file.new.png" "$geometry"
        current=$(identify -format '%#' "$file.new.png")
        [[ $current == "$previous" && $(identify -format '%[fx:standard_deviation > 0]' \
            "$file.new.png") == 1 ]] && break
        (($(e2e_now_ms) < deadline)) || e2e_fail "the icon's picture did not settle within 10 s"
        previous=$current
        sleep 0.2
    done
    mv "$file.new.png" "$file"
}
