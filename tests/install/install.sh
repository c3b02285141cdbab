#!/usr/bin/env bash
# `cmake --install` of a built tree into a private folder: the program, a desktop entry and
# AppStream metainfo that the freedesktop.org validators accept, and the icon the entry names
# in the hicolor theme. The autostart entry is left out unless asked for, and its component
# puts the same entry into the XDG autostart folder under the configured settings folder.
#   install.sh BUILD_DIR PREFIX SYSCONFDIR   (the last two as the build was configured)
set -euo pipefail
build=${1:?usage: install.sh BUILD_DIR PREFIX SYSCONFDIR}
prefix=${2:?the configured install prefix}
sysconfdir=${3:?the configured settings folder}
fail() {
    echo "FAIL: install: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "missing tool $tool (run scripts/setup.sh test)"
done
work=$(mktemp -d "${TMPDIR:-/tmp}/zelk-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

DESTDIR=$work/plain cmake --install "$build" >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
root=$work/plain$prefix
[[ -x $root/bin/zelktask ]] || fail "no executable bin/zelktask"
entry=$root/share/applications/zelktask.desktop
[[ -f $entry ]] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
for line in Name=zelkTask Icon=zelktask Categories=Utility\; X-LXQt-Need-Tray=true; do
    grep -qx "$line" "$entry" || fail "the desktop entry lacks '$line'"
done
grep -q '^X-GNOME-Autostart-Delay=[0-9][0-9]*$' "$entry" || fail "the entry has no autostart delay"
# The launcher's actions (a right click on the program in GNOME's and KDE's menus) reach a
# running copy even where no tray shows its icon.
actions=$(awk '/^\[Desktop Action / {action = 1} action && /^Name=/ {name = substr($0, 6)}
    action && /^Exec=/ {printf "%s=%s;", name, substr($0, 6)}' "$entry")
[[ $actions == "Task Scheduler=zelktask --editor;File Watch=zelktask --file-watch;Toggle Tasks=zelktask --toggle;Exit=zelktask --exit;" ]] ||
    fail "the entry's actions are '$actions'"
icon=$root/share/icons/hicolor/scalable/apps/zelktask.svg
[[ -f $icon ]] || fail "no icon for Icon=zelktask in the hicolor theme"
[[ $(file -b --mime-type "$icon") == image/svg+xml ]] || fail "the icon is not SVG"
metainfo=$(echo "$root"/share/metainfo/*.metainfo.xml)
[[ -f $metainfo ]] || fail "no AppStream metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
grep -q '<launchable type="desktop-id">zelktask.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the installed desktop entry"
grep -q '<caption>' "$metainfo" || fail "the metainfo has no screenshot caption"
# The pictures are published from docs/: each one named must be there.
docs=$(cd "$(dirname "$0")/../../docs" && pwd)
for picture in $(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's|</\?image>||g; s|.*/||'); do
    [[ -f $docs/$picture ]] || fail "the metainfo shows $picture, which is not in docs/"
done
[[ $(grep -c '<screenshot[ >]' "$metainfo") == $(grep -c '<caption>' "$metainfo") ]] ||
    fail "a screenshot in the metainfo has no caption"
[[ ! -e $work/plain$sysconfdir/xdg/autostart ]] || fail "the autostart entry was installed without asking"

DESTDIR=$work/autostart cmake --install "$build" --component autostart \
    >"$work/autostart.log" || fail "installing the autostart component failed"
cmp -s "$entry" "$work/autostart$sysconfdir/xdg/autostart/zelktask.desktop" ||
    fail "the autostart component did not put the desktop entry into $sysconfdir/xdg/autostart"
echo "PASS: install"
