#!/usr/bin/env bash
# Takes the README's picture of a desktop without a tray: the notification zelkTask shows ten
# seconds after its start when no tray has appeared, drawn by GNOME's notification daemon on a
# private Xvfb and session bus.
#   scripts/screenshot-no-tray.sh [PROGRAM] [PICTURE]
# PROGRAM defaults to the release build, PICTURE to docs/no-tray-notification.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/zelktask}
picture=${2:-$root/docs/no-tray-notification.png}
daemon=/usr/lib/notification-daemon/notification-daemon
[[ -x $program ]] || {
    echo "no program at $program: build it first (scripts/run.sh builds the release build)" >&2
    exit 1
}
[[ -x $daemon ]] || {
    echo "no $daemon: install the Debian package notification-daemon" >&2
    exit 1
}
source "$root/tests/e2e/lib/harness.sh"
e2e_begin "$program"

printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_x_server
e2e_start_session_bus
# The program's icon where an installed copy has it, so the pop-up shows it.
icons=$E2E_TMP/data/icons/hicolor/scalable/apps
mkdir -p "$icons"
cp "$root/src/resources/tray/on.svg" "$icons/zelktask.svg"
DISPLAY=$E2E_DISPLAY DBUS_SESSION_BUS_ADDRESS=$E2E_BUS_ADDRESS \
    XDG_DATA_DIRS=$E2E_TMP/data:/usr/local/share:/usr/share "$daemon" \
    >"$E2E_TMP/daemon.log" 2>&1 &
E2E_OTHER_PIDS+=("$!")
e2e_launch
daemon_windows() {
    DISPLAY=$E2E_DISPLAY xdotool search --onlyvisible --classname notification-daemon 2>/dev/null ||
        true
}
notification_shown() { [[ -n $(daemon_windows) ]]; }
e2e_wait_until 20 "the notification to show" notification_shown
sleep 1 # the pop-up fades in
window=$(daemon_windows | head -n 1)
read -r x y width height < <(DISPLAY=$E2E_DISPLAY xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
         /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
e2e_screenshot "$E2E_TMP/screen.png"
# A desktop colour around the pop-up, and a margin of it.
margin=24
left=$((x > margin ? x - margin : 0))
top=$((y > margin ? y - margin : 0))
mkdir -p "$(dirname "$picture")"
convert "$E2E_TMP/screen.png" -fill '#3d6b8c' -draw 'color 0,0 floodfill' \
    -crop "$((width + 2 * margin))x$((height + 2 * margin))+$left+$top" +repage "$picture"
echo "wrote $picture"
