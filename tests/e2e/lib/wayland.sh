# shellcheck shell=bash
# A Wayland desktop without a screen: a headless Weston (its pixman renderer, so it keeps
# pixels for screenshots) on a socket in the case's private runtime folder. The program runs
# there as a Wayland client; a Wayland client cannot place its windows, and the compositor
# puts them where it likes.

E2E_WAYLAND_SOCKET=""

e2e_start_wayland() {
    e2e_require weston weston-screenshooter
    E2E_WAYLAND_SOCKET=zelk-e2e-wayland
    # --debug lets weston-screenshooter take pictures of the screen.
    env XDG_RUNTIME_DIR="$E2E_TMP/runtime" weston --backend=headless-backend.so --use-pixman \
        --debug --width=1024 --height=768 --idle-time=0 --socket="$E2E_WAYLAND_SOCKET" \
        >"$E2E_TMP/weston.log" 2>&1 &
    E2E_OTHER_PIDS+=("$!")
    local weston_pid=$!
    weston_ready() {
        kill -0 "$weston_pid" 2>/dev/null || e2e_fail "weston ended: $(cat "$E2E_TMP/weston.log")"
        [[ -S $E2E_TMP/runtime/$E2E_WAYLAND_SOCKET ]]
    }
    e2e_wait_until 10 "weston to open its socket" weston_ready
    E2E_ENV+=("WAYLAND_DISPLAY=$E2E_WAYLAND_SOCKET" "QT_QPA_PLATFORM=wayland")
}

# e2e_wayland_screenshot FILE: the whole Wayland screen.
e2e_wayland_screenshot() {
    local folder
    folder=$(mktemp -d "$E2E_TMP/shot.XXXXXX")
    (cd "$folder" && env XDG_RUNTIME_DIR="$E2E_TMP/runtime" WAYLAND_DISPLAY="$E2E_WAYLAND_SOCKET" \
        weston-screenshooter >/dev/null 2>&1) || e2e_fail "weston-screenshooter failed"
    mv "$folder"/*.png "$1"
    rmdir "$folder"
}

# e2e_changed_area BEFORE AFTER: the bounding box (WxH+X+Y) of the pixels that differ clearly
# between two screenshots, empty when none do. Weston may draw its wallpaper a shade lighter or
# darker from one frame to the next, so faint differences do not count; and the difference is
# framed in black (unchanged) before it is trimmed, so that a change reaching the corners is
# not taken for the background and cut away.
e2e_changed_area() {
    local area width height x y
    area=$(convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 5% \
        -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null)
    read -r width height x y <<<"$area"
    # A trim that leaves nothing gives a 1x1 page outside the picture.
    ((x >= 0 && y >= 0)) || return 0
    echo "${width}x${height}+$((x - 1))+$((y - 1))"
}
