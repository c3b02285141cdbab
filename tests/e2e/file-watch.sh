#!/usr/bin/env bash
# The file watch of the real program: a watched file that changes makes its action script run
# once, at the next six-second check.
#   file-watch.sh PROGRAM VARIANT, VARIANT one of:
#   touched  a watched file stored with its stamp is touched: its action runs once within
#            7 s; touched again, once more
#   appears  a watched file that did not exist (stamp -1) appears: its action runs once and
#            the file's stamp is stored
#   editor   an entry added through the file watch editor, driven from the keyboard, works
#            as in "touched"
#   moved    the per-user configuration folder, whose file has no watched files (so the
#            checks have stopped), is renamed and a new one with an entry put in its place:
#            the new entry runs after the next minute of a faked clock
source "$(dirname "$0")/lib/harness.sh"
variant=${2:?variant}
E2E_CASE+=" ($variant)"
e2e_begin "$1"

# UTC, so this script packs the same stamps as the program.
E2E_ENV+=(TZ=UTC)
watched="$E2E_TMP/watched files/in put.csv"
action="$E2E_TMP/tasks/import it.sh"
mkdir -p "$(dirname "$watched")"
e2e_make_task "$action" import

runs_are() {
    (($(e2e_launched_in_order | grep -cx import) == $1))
}

# expect_one_more_run COUNT: the action has now run COUNT times, the last within 7 s of the
# change; one more check later it has not run again.
expect_one_more_run() {
    e2e_wait_until 7 "the action to run for the $1. time" runs_are "$1"
    e2e_sleep_ms 6500
    runs_are "$1" || e2e_fail "the action ran $(e2e_launched_in_order | grep -cx import) times, expected $1"
}

# touch_at SECONDS: sets the watched file's write time that far from the first one; the
# stamps have two-second steps.
first_write=$(($(date +%s) - 3600))
touch_at() {
    touch -d "@$((first_write + $1))" "$watched"
}

config() {
    e2e_write_config <<CFG
[Scheduler]
Enabled=1

[FileWatch]
Count=$#
$(for ((i = 1; i <= $#; i++)); do echo "$i=${!i}"; done)
CFG
}

case $variant in
touched)
    touch_at 0
    config "$watched|$(e2e_stamp_of "$watched")|$action|||||"
    e2e_start_program
    e2e_sleep_ms 6500
    runs_are 0 || e2e_fail "the action ran before the file changed"
    touch_at 60
    expect_one_more_run 1
    touch_at 120
    expect_one_more_run 2
    ;;
appears)
    config "$watched|-1|$action|||||"
    e2e_start_program
    e2e_sleep_ms 6500
    runs_are 0 || e2e_fail "the action ran before the file was there"
    touch_at 0
    expect_one_more_run 1
    e2e_config_has FileWatch 1 "$watched|$(e2e_stamp_of "$watched")|$action|||||" ||
        e2e_fail "the new stamp was not stored"
    ;;
editor)
    touch_at 0
    printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
    e2e_start_program
    # File Watch is the third item from the bottom of the tray menu.
    e2e_open_menu
    e2e_menu_keys Up Up Up Return
    e2e_wait_for_window "File Watch Editor"
    editor=$E2E_WINDOW
    # The list has the focus; the add button is the first of the six before it.
    e2e_keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
    e2e_wait_for_window "File Watch Item Editor"
    e2e_xdotool type --delay 5 "$watched"
    # On from the name past its browse button to the action's name.
    e2e_keys Tab Tab
    e2e_xdotool type --delay 5 "$action"
    e2e_keys Return
    e2e_wait_for_window_gone "File Watch Item Editor"
    # Without a window manager nobody hands the keyboard back to the editor.
    e2e_xdotool windowfocus --sync "$editor"
    e2e_keys Return
    e2e_wait_for_window_gone "File Watch Editor"
    e2e_wait_for_value FileWatch 1 "$watched|$(e2e_stamp_of "$watched")|$action|||||"
    e2e_sleep_ms 6500
    runs_are 0 || e2e_fail "the action ran for a file that did not change"
    touch_at 60
    expect_one_more_run 1
    touch_at 120
    expect_one_more_run 2
    ;;
moved)
    e2e_require faketime
    touch_at 0
    E2E_CONFIG=$E2E_TMP/config/Zelk/Zelk.cfg
    printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
    # The first check, six seconds after the start, finds no entries; the minute comes well
    # after it. Launched tasks keep the faked clock.
    E2E_ENV+=(FAKETIME_DONT_RESET=1)
    e2e_start_program faketime -m -f "@2024-05-10 10:59:40"
    e2e_sleep_ms 8000
    mv "$E2E_TMP/config" "$E2E_TMP/config.old"
    config "$watched|-1|$action|||||"
    e2e_wait_until 25 "the new entry's action to run" runs_are 1
    ;;
*)
    e2e_fail "unknown variant '$variant'"
    ;;
esac
e2e_pass
