#!/usr/bin/env bash
# A desktop with a notification service but no tray (GNOME without its tray extension): ten
# seconds after the start, with still no tray, one notification tells how to reach the
# program; a switch requested with --toggle is told in a notification too, since no icon
# shows it. A tray that starts then takes the first notification back, and only that one.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"
e2e_require dbus-daemon gdbus
# Debian's own interpreter, which has the D-Bus bindings the fake service uses.
python=/usr/bin/python3
[[ -x $python ]] || e2e_fail "missing $python (run scripts/setup.sh test)"

e2e_write_config <<'CFG'
[Scheduler]
Enabled=1
CFG
shown=$E2E_TMP/notifications
closed=$E2E_TMP/closed-notifications
touch "$shown" "$closed"
e2e_start_x_server
e2e_start_session_bus
DBUS_SESSION_BUS_ADDRESS=$E2E_BUS_ADDRESS "$python" "$E2E_LIB_DIR/fake-notifications.py" "$shown" "$closed" \
    >"$E2E_TMP/notifications.log" 2>&1 &
E2E_OTHER_PIDS+=("$!")
service_ready() {
    [[ $(DBUS_SESSION_BUS_ADDRESS=$E2E_BUS_ADDRESS gdbus call --session \
        --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.freedesktop.Notifications 2>/dev/null) == \
        "(true,)" ]]
}
e2e_wait_until 10 "the fake notification service on the bus" service_ready

started_ms=$(e2e_now_ms)
e2e_launch
count_shown() { grep -c . "$shown" || true; }
some_shown() { (($(count_shown) >= $1)); }
e2e_wait_until 20 "a notification that there is no tray" some_shown 1
took=$(($(e2e_now_ms) - started_ms))
((took >= 9000)) || e2e_fail "the notification came ${took} ms after the start, before 10 s"
IFS=$'\t' read -r app summary body picture <"$shown"
[[ $app == zelkTask && $summary == *"without a tray icon"* && $body == *"applications menu"* ]] ||
    e2e_fail "the notification reads '$app' '$summary' '$body'"
# The program is not installed here, so no icon theme knows its picture: it comes along.
[[ $picture == 64x64 ]] || e2e_fail "the notification came with the picture '$picture', not 64x64"

e2e_start_again --toggle
((E2E_AGAIN_CODE == 0)) || e2e_fail "--toggle ended with $E2E_AGAIN_CODE: $E2E_AGAIN_OUTPUT"
e2e_wait_for_value Scheduler Enabled 0
e2e_wait_until 10 "a notification of the switch" some_shown 2
[[ $(sed -n 2p "$shown") == *"tasks are off"*$'\t'64x64 ]] || e2e_fail "the switch was told as '$(sed -n 2p "$shown")'"
e2e_start_again --toggle
e2e_wait_until 10 "a notification of the switch back" some_shown 3
[[ $(sed -n 3p "$shown") == *"tasks are on"* ]] || e2e_fail "the switch back was told as '$(sed -n 3p "$shown")'"
e2e_sleep_ms 500 # room for a repeated notice to show
(($(count_shown) == 3)) || e2e_fail "$(count_shown) notifications, expected 3: $(cat "$shown")"
[[ ! -s $closed ]] || e2e_fail "notifications were taken back with no tray there: $(cat "$closed")"

e2e_start_tray_host
e2e_wait_for_icon
some_closed() { [[ -s $closed ]]; }
e2e_wait_until 5 "the notification that there is no tray to be taken back" some_closed
e2e_sleep_ms 1500 # room for another one to be taken back
[[ $(cat "$closed") == 1 ]] || e2e_fail "taken back: $(tr '\n' ' ' <"$closed"), expected the first alone"
e2e_pass "notified ${took} ms after the start"
