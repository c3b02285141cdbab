#!/usr/bin/env bash
# The program as a screen reader sees it: started with the accessibility bus (AT-SPI) of a
# private session bus, it is driven from Python over that bus alone. Every window is walked
# for controls without a name; an event is chosen and its list cleared through the question,
# and the rows are read back (tests/e2e/atspi/zelk_atspi.py says what it checks).
source "$(dirname "$0")/lib/harness.sh"
e2e_begin "$@"
e2e_require dbus-daemon gdbus
[[ -x $E2E_ATSPI_LAUNCHER ]] ||
    e2e_fail "missing $E2E_ATSPI_LAUNCHER (package at-spi2-core; run scripts/setup.sh test)"
"$E2E_ATSPI_PYTHON" -c \
    'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null || e2e_fail "missing Python's AT-SPI bindings (gir1.2-atspi-2.0, python3-gi)"

e2e_write_config <<'EOF_CONFIG'
[Scheduler]
Enabled=1

[DAILY]
Count=3
1=/d/a.sh
2=/d/b.sh
3=/d/c.sh

[WEEK]
Count=1
1=/w/1.sh

[FileWatch]
Count=1
1=/watched/file|-1|/actions/run.sh|||||
EOF_CONFIG

e2e_start_desktop
e2e_start_accessibility_bus
E2E_ENV+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
e2e_start_program

# The tray menu opens with a right click on the icon: no accessibility interface offers the
# icon itself.
open_menu=(env DISPLAY="$E2E_DISPLAY" xdotool mousemove --window "$E2E_ICON" "$E2E_ICON_X"
    "$E2E_ICON_Y" click 3)
e2e_atspi_tool "$E2E_LIB_DIR/../atspi/zelk_atspi.py" check "$E2E_PID" "${open_menu[@]}" ||
    e2e_fail "the program failed its check through the accessibility bus"

e2e_wait_for_value Scheduler Enabled 0
e2e_config_has DAILY Count 0 || e2e_fail "DAILY was not cleared in the file"
e2e_config_has WEEK Count 1 || e2e_fail "WEEK changed"
e2e_pass
