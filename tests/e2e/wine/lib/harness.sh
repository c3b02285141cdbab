# shellcheck shell=bash
# End-to-end harness for the Windows program under Wine, sourced by every case in this folder.
# It reuses the Linux harness's waits, desktop, configuration and tray helpers (../../lib) and
# replaces what differs: the program runs in a Wine prefix, from a folder inside it, and the
# tray icon is docked by Wine's explorer, not by the program's own process.
#
# Each case gets its own copy of a prepared prefix (made once by prefix.sh), its own X server
# with trayer, and a copy of the program folder (zelktask.exe with its DLLs)
# inside the prefix's C: drive. `wineserver -k` and the usual process clean-up end everything.
#
# A case script:
#   source "$(dirname "$0")/lib/harness.sh"
#   wine_begin "$@"                  # $1 = the program folder, $2 = the prepared prefix
#   e2e_write_config <<'EOF' ... EOF
#   e2e_start_program
#   e2e_click_icon
#   e2e_wait_for_value Scheduler Enabled 0
#
# E2E_KEEP_TMP=1 keeps the temporary folder of a failed case for a look afterwards.

set -euo pipefail

WINE_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_LIB_DIR=$(cd "$WINE_LIB_DIR/../../lib" && pwd)
E2E_CASE=wine.$(basename "$0" .sh)${E2E_CASE_SUFFIX:+ ($E2E_CASE_SUFFIX)}

E2E_TMP=""
E2E_APP_DIR=""     # the program's folder, as this machine sees it
E2E_PROGRAM=""
E2E_CONFIG=""
WINE_APP_DIR=""    # the same folder, as Windows sees it (C:\...)
WINEPREFIX=""
WINE_LOADER=""

source "$E2E_LIB_DIR/common.sh"
source "$E2E_LIB_DIR/desktop.sh"
source "$E2E_LIB_DIR/files.sh"
source "$E2E_LIB_DIR/tray.sh"
source "$E2E_LIB_DIR/editor.sh"
source "$E2E_LIB_DIR/filewatch.sh"
source "$E2E_LIB_DIR/sni.sh"
# Not used under Wine, but the desktop's end stops them too.
source "$E2E_LIB_DIR/session.sh"
source "$E2E_LIB_DIR/atspi.sh"
source "$WINE_LIB_DIR/program.sh"
source "$WINE_LIB_DIR/windows-files.sh"

# wine_begin PROGRAM-FOLDER PREFIX: copies the prepared prefix and the program folder into a
# private temporary folder (a PROGRAM-FOLDER of "-" copies no program: the case installs one).
# Every case calls it first; the desktop starts with the program.
wine_begin() {
    local built=${1:-} template=${2:-}
    [[ -n $built && ($built == - || -f $built/zelktask.exe) && -n $template &&
        -f $template/system.reg ]] || {
        echo "usage: $0 <folder holding zelktask.exe and its DLLs, or -> <prepared Wine prefix>" >&2
        exit 2
    }
    e2e_require Xvfb trayer xdotool xwininfo xprop import compare wineserver
    WINE_LOADER=$(wine_loader)
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zelk-wine.XXXXXX")
    trap wine_cleanup EXIT
    trap 'exit 130' INT TERM
    WINEPREFIX=$E2E_TMP/prefix
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wine_copy_prefix "$template" "$WINEPREFIX"
    E2E_APP_DIR=$WINEPREFIX/drive_c/zelk/app
    WINE_APP_DIR='C:\zelk\app'
    E2E_PROGRAM=$E2E_APP_DIR/zelktask.exe
    E2E_CONFIG=$E2E_APP_DIR/Zelk.cfg
    mkdir -p "$E2E_APP_DIR" "$E2E_TMP/home"
    [[ $built == - ]] || cp -a "$built/." "$E2E_APP_DIR/"
    rm -f "$E2E_CONFIG"
}

# wine_copy_prefix TEMPLATE COPY: the prepared prefix's files are linked, not copied (Wine
# never writes into its installed DLLs); the registry files, which Wine rewrites, are copies.
wine_copy_prefix() {
    cp -al "$1" "$2"
    local hive
    for hive in "$2"/*.reg; do
        cp --remove-destination "$1/$(basename "$hive")" "$hive"
    done
}

# The Wine loader: the 64-bit one Debian keeps outside PATH, else whatever `wine` is.
wine_loader() {
    local candidate
    for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
        [[ -n $candidate && -x $candidate ]] && { echo "$candidate"; return 0; }
    done
    echo "FAIL: $E2E_CASE: no Wine found (run scripts/setup.sh test)" >&2
    exit 1
}

e2e_pass() {
    echo "PASS: $E2E_CASE${1:+: $1}"
}

wine_cleanup() {
    local status=$?
    e2e_stop_program
    [[ -z $WINEPREFIX || ! -d $WINEPREFIX ]] || wineserver -k 2>/dev/null || true
    e2e_stop_desktop
    if [[ -n $E2E_TMP && -d $E2E_TMP ]]; then
        if [[ $status -ne 0 && ${E2E_KEEP_TMP:-0} == 1 ]]; then
            echo "kept: $E2E_TMP" >&2
        else
            rm -rf "$E2E_TMP"
        fi
    fi
    exit "$status"
}
