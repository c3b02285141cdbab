# shellcheck shell=bash
# Files of a case as Windows sees them: paths on the prefix's C: drive, task scripts (.cmd)
# that leave a mark, and the document type whose handler notes what it was given.

# wine_windows_path PATH: the Windows name (C:\...) of a path under the prefix's drive_c.
wine_windows_path() {
    local inside=${1#"$WINEPREFIX/drive_c/"}
    [[ $inside != "$1" ]] || e2e_fail "$1 is not on the prefix's C: drive"
    printf 'C:\\%s\n' "${inside//\//\\}"
}

# Where tasks leave their marks: one name a line, in the order they ran.
wine_marker_file() {
    echo "$WINEPREFIX/drive_c/zelk/launched"
}

# wine_make_task PATH NAME: a .cmd script under drive_c that appends NAME to the marker file.
wine_make_task() {
    local path=$1 name=$2
    mkdir -p "$(dirname "$path")"
    printf '@echo %s>>"%s"\r\n' "$name" "$(wine_windows_path "$(wine_marker_file)")" >"$path"
}

# The names of the tasks that ran, in the order they wrote their marks.
wine_launched() {
    [[ -f $(wine_marker_file) ]] || return 0
    tr -d '\r' <"$(wine_marker_file)" | sed 's/ *$//'
}

e2e_task_ran() {
    wine_launched | grep -qx "$1"
}

e2e_wait_for_task() {
    e2e_wait_until 20 "task '$1' to run" e2e_task_ran "$1"
}

# wine_task_runs NAME: how many times the task NAME ran.
wine_task_runs() {
    wine_launched | grep -cx "$1" || true
}

# Documents of the type the prepared prefix registers (.zelkdoc): its handler writes the path
# it is given, one a line, to this file.
wine_handled_file() {
    echo "$WINEPREFIX/drive_c/zelk/handled"
}

wine_document_handled() {
    [[ -f $(wine_handled_file) ]] && tr -d '\r' <"$(wine_handled_file)" | sed 's/ *$//' |
        grep -qixF "$1"
}
