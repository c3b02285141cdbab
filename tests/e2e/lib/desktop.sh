# shellcheck shell=bash
# A private X server with a tray host, one per case.

E2E_XVFB_PID=""
E2E_TRAYER_PID=""
E2E_DISPLAY=""
# The screen's size and depth; a case or a picture script may set another.
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}

e2e_start_desktop() {
    e2e_start_x_server
    e2e_start_tray_host
}

# e2e_start_x_server: the X server alone, without a tray host.
e2e_start_x_server() {
    # -displayfd lets the server pick a free display number, so cases can run side by side.
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
        3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_wait_until 10 "Xvfb to report its display" e2e_display_known
    E2E_DISPLAY=:$(head -n 1 "$E2E_TMP/display")
}

# e2e_start_tray_host: trayer, an XEmbed tray, on the case's X server.
e2e_start_tray_host() {
    DISPLAY=$E2E_DISPLAY trayer --edge top --align right --widthtype request --height 32 \
        --SetDockType true --transparent false --tint 0x888888 \
        >"$E2E_TMP/trayer.log" 2>&1 &
    E2E_TRAYER_PID=$!
    e2e_wait_until 10 "the tray host (trayer) to map its panel" e2e_tray_host_ready
}

# e2e_start_window_manager [OPENBOX_ARG...]: openbox on the case's X server, framing windows
# with title bars as a desktop does; it ends with the other processes the case started.
e2e_start_window_manager() {
    e2e_require openbox xprop
    DISPLAY=$E2E_DISPLAY openbox "$@" >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_OTHER_PIDS+=("$!")
    e2e_wait_until 10 "openbox to manage the screen" e2e_window_manager_ready
}

e2e_window_manager_ready() {
    DISPLAY=$E2E_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

e2e_display_known() {
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb ended: $(cat "$E2E_TMP/xvfb.log")"
    [[ $(head -n 1 "$E2E_TMP/display" 2>/dev/null) =~ ^[0-9]+$ ]]
}

e2e_tray_host_ready() {
    kill -0 "$E2E_TRAYER_PID" 2>/dev/null || e2e_fail "trayer ended: $(cat "$E2E_TMP/trayer.log")"
    DISPLAY=$E2E_DISPLAY xwininfo -root -tree 2>/dev/null | grep -q '("panel" "trayer")'
}

# e2e_screenshot FILE [GEOMETRY]: the whole screen, or the part GEOMETRY (WxH+X+Y) of it.
e2e_screenshot() {
    local file=$1 geometry=${2:-}
    DISPLAY=$E2E_DISPLAY import -window root ${geometry:+-crop "$geometry" +repage} "$file"
}

# e2e_screenshot_window WINDOW FILE: the window with the frame its window manager drew around
# it, title bar included (a window that draws its own frame has it inside).
e2e_screenshot_window() {
    local window=$1 file=$2 x y width height extents left=0 right=0 top=0 bottom=0
    read -r x y width height < <(DISPLAY=$E2E_DISPLAY xwininfo -id "$window" |
        awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
             /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
    extents=$(DISPLAY=$E2E_DISPLAY xprop -id "$window" _NET_FRAME_EXTENTS)
    [[ $extents != *=* ]] || IFS=', ' read -r left right top bottom <<<"${extents#*= }"
    mkdir -p "$(dirname "$file")"
    e2e_screenshot "$file" \
        "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))"
}

e2e_stop_desktop() {
    e2e_stop_accessibility_bus
    e2e_stop_desktop_session
    e2e_stop_sni_tray
    e2e_end_process "$E2E_TRAYER_PID"
    E2E_TRAYER_PID=""
    e2e_end_process "$E2E_XVFB_PID"
    E2E_XVFB_PID=""
}

# e2e_end_process PID: asks a process this harness started to end, then forces it, and
# reaps it.
e2e_end_process() {
    local pid=$1 tries
    [[ -n $pid ]] || return 0
    if kill -TERM "$pid" 2>/dev/null; then
        for ((tries = 0; tries < 40; tries++)); do
            e2e_process_alive "$pid" || break
            sleep 0.05
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# True while PID runs; a zombie waiting to be reaped counts as ended.
e2e_process_alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

# e2e_wait_for_exit SECONDS: waits for the program to end; sets E2E_EXIT_MS (when the end
# was seen) and E2E_EXIT_CODE.
e2e_wait_for_exit() {
    e2e_wait_until "$1" "the program to end" e2e_program_ended
    E2E_EXIT_MS=$(e2e_now_ms)
    e2e_reap "$E2E_LAUNCH_PID"
    E2E_EXIT_CODE=$E2E_REAPED_CODE
    E2E_LAUNCH_PID=""
    E2E_PID=""
}

e2e_program_ended() {
    ! e2e_process_alive "$E2E_PID"
}

# e2e_reap PID: sets E2E_REAPED_CODE to the exit code of an ended child of this shell.
E2E_REAPED_CODE=""
e2e_reap() {
    E2E_REAPED_CODE=0
    wait "$1" 2>/dev/null || E2E_REAPED_CODE=$?
}
