# shellcheck shell=bash
# The configuration file, task scripts that leave a mark, and a fake document handler.

# e2e_write_config [FILE] < TEXT: writes TEXT with CR LF line ends, as the program does;
# FILE defaults to the Zelk.cfg beside the program.
e2e_write_config() {
    local file=${1:-$E2E_CONFIG}
    mkdir -p "$(dirname "$file")"
    sed 's/$/\r/' >"$file"
}

# e2e_config_value SECTION KEY [FILE]: prints the value, or fails when the key is absent.
# Section and key names match without regard to case, as in the program.
e2e_config_value() {
    awk -v section="$1" -v key="$2" '
        { sub(/\r$/, "") }
        /^\[.*\]$/ { inside = tolower(substr($0, 2, length($0) - 2)) == tolower(section); next }
        inside && tolower(substr($0, 1, index($0, "=") - 1)) == tolower(key) {
            print substr($0, index($0, "=") + 1); found = 1; exit
        }
        END { exit !found }' "${3:-$E2E_CONFIG}" 2>/dev/null
}

# e2e_config_keys SECTION [FILE]: the section's keys in file order, one a line; nothing when
# the file is missing.
e2e_config_keys() {
    [[ -f ${2:-$E2E_CONFIG} ]] || return 0
    awk -v section="$1" '
        { sub(/\r$/, "") }
        /^\[.*\]$/ { inside = tolower(substr($0, 2, length($0) - 2)) == tolower(section); next }
        inside && index($0, "=") { print substr($0, 1, index($0, "=") - 1) }' \
        "${2:-$E2E_CONFIG}"
}

e2e_config_has() {
    [[ $(e2e_config_value "$1" "$2" "${4:-$E2E_CONFIG}") == "$3" ]]
}

# e2e_wait_for_value SECTION KEY VALUE [FILE]: waits until the file holds KEY=VALUE.
e2e_wait_for_value() {
    e2e_wait_until 10 "[$1] $2=$3 in ${4:-$E2E_CONFIG}" e2e_config_has "$@"
}

E2E_MARKER_NAME=launched

# e2e_make_task PATH NAME: an executable script that appends "NAME PID" to the case's
# marker file when it runs. PATH may hold blanks, quotes and shell characters.
e2e_make_task() {
    local path=$1 name=$2
    mkdir -p "$(dirname "$path")"
    printf '#!/bin/sh\necho "%s $$" >>"%s"\n' "$name" "$E2E_TMP/$E2E_MARKER_NAME" >"$path"
    chmod +x "$path"
}

# The names of the tasks that ran, in the order their processes were created. Processes
# get rising ids, so this is the launch order even when a later task writes first; ids that
# wrapped past the system's highest one count after those that did not.
e2e_launched_in_order() {
    [[ -f $E2E_TMP/$E2E_MARKER_NAME ]] || return 0
    awk -v highest="$(cat /proc/sys/kernel/pid_max)" '
        { name[NR] = $1; id[NR] = $2; if (NR == 1 || $2 > top) top = $2 }
        END {
            for (i = 1; i <= NR; i++)
                print (top - id[i] > highest / 2 ? id[i] + highest : id[i]), name[i]
        }' "$E2E_TMP/$E2E_MARKER_NAME" | sort -n | awk '{print $2}'
}

e2e_task_ran() {
    e2e_launched_in_order | grep -qx "$1"
}

e2e_wait_for_task() {
    e2e_wait_until 10 "task '$1' to run" e2e_task_ran "$1"
}

# e2e_register_fake_handler: makes a fake program the desktop's default for text/plain in
# this case's XDG folders; it writes each path it is handed, one a line, to
# $E2E_TMP/handled.
e2e_register_fake_handler() {
    local handler=$E2E_TMP/fake-handler
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$E2E_TMP/handled" >"$handler"
    chmod +x "$handler"
    mkdir -p "$E2E_TMP/data/applications"
    printf '[Desktop Entry]\nType=Application\nName=Fake viewer\nExec=%s %%f\nMimeType=text/plain;\n' \
        "$handler" >"$E2E_TMP/data/applications/fake.desktop"
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION HOME="$E2E_TMP/home" \
        XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data" \
        xdg-mime default fake.desktop text/plain
}
