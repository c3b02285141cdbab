#!/usr/bin/env bash
# Prepares the Wine prefix that every end-to-end case under Wine copies: a fresh prefix (no
# .NET or browser engine) with Wine's own TrueType fonts in its Fonts folder, so that dialogs
# get Tahoma (the system font Wine names) instead of a serif stand-in, and a document type of the tests' own, ".zelkdoc", whose "open"
# handler writes the path it is given to C:\zelk\handled.
#   prefix.sh FOLDER    (does nothing when FOLDER already holds a prepared prefix)
set -euo pipefail
prefix=$(realpath -m "${1:?usage: $0 FOLDER}")
[[ -f $prefix/.zelk-prepared ]] && exit 0

rm -rf "$prefix"
# Wine makes the prefix folder itself but not its parents.
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wineboot -i
cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
mkdir -p "$prefix/drive_c/zelk"
printf '@echo %%~1>>"C:\\zelk\\handled"\r\n' >"$prefix/drive_c/zelk/handler.cmd"

wine_reg() {
    wine reg "$@" >/dev/null
}
# In the machine's classes: Wine 8 does not merge the user's classes into HKCR.
wine_reg add 'HKLM\Software\Classes\.zelkdoc' /ve /d zelkdoc.file /f
wine_reg add 'HKLM\Software\Classes\zelkdoc.file\shell\open\command' /ve \
    /d '"C:\zelk\handler.cmd" "%1"' /f
# The registry reaches its files when the server ends.
wineserver -w
touch "$prefix/.zelk-prepared"
echo "prefix.sh: prepared $prefix"
