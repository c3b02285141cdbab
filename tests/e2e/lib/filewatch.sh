# shellcheck shell=bash
# The file watch of the program under test: its editor's windows and the age stamps it
# stores for watched files.

E2E_WINDOW="" # X window found by e2e_wait_for_window

# e2e_named_window TITLE: the program's visible window of that title, if any.
e2e_named_window() {
    e2e_xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" 2>/dev/null |
        head -n 1
}

e2e_window_shown() {
    E2E_WINDOW=$(e2e_named_window "$1")
    [[ -n $E2E_WINDOW ]]
}

e2e_window_gone() {
    [[ -z $(e2e_named_window "$1") ]]
}

# e2e_wait_for_window TITLE: waits until the window is on screen and gives it the keyboard
# (without a window manager nobody else does); sets E2E_WINDOW.
e2e_wait_for_window() {
    e2e_wait_until 10 "the window '$1' to open" e2e_window_shown "$1"
    e2e_xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
}

e2e_wait_for_window_gone() {
    e2e_wait_until 10 "the window '$1' to close" e2e_window_gone "$1"
}

# e2e_stamp_of FILE: the file's age stamp as the program computes it in UTC: its write time
# packed as an MS-DOS date and time, in decimal.
e2e_stamp_of() {
    local year month day hour minute second
    read -r year month day hour minute second < <(TZ=UTC date -r "$1" '+%Y %-m %-d %-H %-M %-S')
    echo $(((year - 1980) << 25 | month << 21 | day << 16 | hour << 11 | minute << 5 |
        second / 2))
}
