#!/usr/bin/env bash
# The portable zip: it unpacks into one folder holding zelktask.exe, the Qt DLLs and the
# plugins it loads (platform, SVG pictures and icons, style) and no settings file; that folder,
# put on the Wine prefix's C: drive, runs the tray case there.
#   zip.sh PACKAGE.zip PREFIX
set -euo pipefail
package=${1:?the zip}
prefix=${2:?the prepared Wine prefix}
unpacked=$(mktemp -d "${TMPDIR:-/tmp}/zelk-zip.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
fail() {
    echo "FAIL: wine.zip: $*" >&2
    exit 1
}

unzip -q "$package" -d "$unpacked"
folder=$unpacked/$(basename "$package" .zip)
[[ -d $folder ]] || fail "the zip does not unpack into $(basename "$folder")/"
for file in zelktask.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Svg.dll \
    platforms/qwindows.dll imageformats/qsvg.dll iconengines/qsvgicon.dll \
    styles/qwindowsvistastyle.dll; do
    [[ -f $folder/$file ]] || fail "the zip holds no $file"
done
[[ ! -e $folder/Zelk.cfg ]] || fail "the zip holds a settings file"
E2E_CASE_SUFFIX="from the zip" bash "$(dirname "$0")/toggle.sh" "$folder" "$prefix"
