# shellcheck shell=bash
# End-to-end harness, sourced by every case script. Each case gets a private temporary
# folder, its own X server (Xvfb) with a tray host (trayer), and a copy of the program with
# its configuration beside it. Every process started here is ended by its id on exit, and
# the temporary folder is removed.
#
# A case script:
#   source "$(dirname "$0")/lib/harness.sh"
#   e2e_begin "$@"                  # $1 = the built program
#   e2e_write_config <<'EOF' ... EOF
#   e2e_start_program
#   e2e_click_icon
#   e2e_wait_for_value Scheduler Enabled 0
#
# E2E_KEEP_TMP=1 keeps the temporary folder of a failed case for a look afterwards.

set -euo pipefail

E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_CASE=$(basename "$0" .sh)${E2E_CASE_SUFFIX:+ ($E2E_CASE_SUFFIX)}

# The program's copy and its folder; filled by e2e_begin.
E2E_TMP=""
E2E_APP_DIR=""
E2E_PROGRAM=""
E2E_CONFIG=""

source "$E2E_LIB_DIR/common.sh"
source "$E2E_LIB_DIR/desktop.sh"
source "$E2E_LIB_DIR/program.sh"
source "$E2E_LIB_DIR/tray.sh"
source "$E2E_LIB_DIR/sni.sh"
source "$E2E_LIB_DIR/session.sh"
source "$E2E_LIB_DIR/drawn-icon.sh"
source "$E2E_LIB_DIR/xfce.sh"
source "$E2E_LIB_DIR/gnome.sh"
source "$E2E_LIB_DIR/plasma.sh"
source "$E2E_LIB_DIR/atspi.sh"
source "$E2E_LIB_DIR/wayland.sh"
source "$E2E_LIB_DIR/files.sh"
source "$E2E_LIB_DIR/editor.sh"
source "$E2E_LIB_DIR/filewatch.sh"

# e2e_begin PROGRAM: makes the private folder and copies the program into it. Every case
# calls it first; the desktop starts with the program.
e2e_begin() {
    local built=${1:-}
    [[ -n $built && -x $built ]] || {
        echo "usage: $0 <path of the built zelktask program>" >&2
        exit 2
    }
    e2e_require Xvfb trayer xdotool xwininfo xprop import compare xdg-mime xdg-open
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zelk-e2e.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$E2E_TMP/app" "$E2E_TMP/config" "$E2E_TMP/data" "$E2E_TMP/home"
    mkdir -m 0700 "$E2E_TMP/runtime"
    E2E_APP_DIR=$E2E_TMP/app
    E2E_PROGRAM=$E2E_APP_DIR/zelktask
    E2E_CONFIG=$E2E_APP_DIR/Zelk.cfg
    cp "$built" "$E2E_PROGRAM"
}

# e2e_pass [TEXT]: the last line of a case that held.
e2e_pass() {
    echo "PASS: $E2E_CASE${1:+: $1}"
}

# e2e_remove_lock_files: the program's lock files and channels for the case's configuration
# files, in the user's lock folders. The program keeps its lock files, but these are named
# after paths in the case's folder, which no later start meets again.
e2e_remove_lock_files() {
    local home file name
    home=$(getent passwd "$(id -u)" | cut -d: -f6)
    while IFS= read -r -d '' file; do
        name=zelktask-$(printf '%s' "$(realpath -m "$(dirname "$file")")/$(basename "$file")" |
            sha256sum | cut -c1-32)
        rm -f "$home/.local/state/zelktask/$name"-* "/run/user/$(id -u)/zelktask/$name"-*
    done < <(find "$E2E_TMP" -name '*.cfg' -print0 2>/dev/null)
}

e2e_cleanup() {
    local status=$?
    e2e_stop_program
    e2e_stop_desktop
    [[ -z $E2E_TMP || ! -d $E2E_TMP ]] || e2e_remove_lock_files
    if [[ -n $E2E_TMP && -d $E2E_TMP ]]; then
        if [[ $status -ne 0 && ${E2E_KEEP_TMP:-0} == 1 ]]; then
            echo "kept: $E2E_TMP" >&2
        else
            rm -rf "$E2E_TMP"
        fi
    fi
    exit "$status"
}
