#!/usr/bin/env bash
# The Debian package of a built tree: cpack makes zelktask_<version>_<arch>.deb; its control
# data names the libraries it needs (found by dpkg-shlibdeps); lintian finds no error in it;
# unpacked into a scratch root it holds the program, which tells its version, and the files a
# desktop and the documentation need.
#   package.sh BUILD_DIR VERSION
set -euo pipefail
build=${1:?usage: package.sh BUILD_DIR VERSION}
version=${2:?the project version}
fail() {
    echo "FAIL: package: $*" >&2
    exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian readelf; do
    command -v "$tool" >/dev/null || fail "missing tool $tool (run scripts/setup.sh test)"
done
work=$(mktemp -d "${TMPDIR:-/tmp}/zelk-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=$work/out/zelktask_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"

info=$(dpkg-deb --info "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
# The linked libraries (Debian 13 names Qt's with the suffix t64 of its 64-bit time), and the
# package that holds the SVG plugins which draw every picture: libqt6svg6 on Debian 12,
# qt6-svg-plugins on Debian 13, where the program links no SVG library of its own.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", ${library}t64 "* ]] ||
        fail "Depends lacks $library: '$depends'"
done
svg_icon_engine=$(find /usr/lib -path '*/qt6/plugins/iconengines/libqsvgicon.so' -print -quit)
svg_plugins=$(dpkg-query -S "$svg_icon_engine" | cut -d: -f1)
[[ ", $depends," == *", $svg_plugins "* ]] ||
    fail "Depends lacks $svg_plugins, which holds Qt's SVG icon engine: '$depends'"
recommends=$(sed -n 's/^ Recommends: //p' <<<"$info")
[[ ", $recommends," == *", xdg-utils,"* ]] ||
    fail "Recommends lacks xdg-utils (xdg-open opens documents): '$recommends'"
[[ ", $recommends," == *", qt6-wayland,"* ]] ||
    fail "Recommends lacks qt6-wayland (the program on a Wayland desktop): '$recommends'"
grep -q "^ Version: $version$" <<<"$info" || fail "the package version is not $version"

# Lintian prints E: for errors; warnings are read by a person, not failed here.
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian reports errors: $(grep '^E:' "$work/lintian.log" || cat "$work/lintian.log")"

root=$work/root
dpkg -x "$deb" "$root"
program=$root/usr/bin/zelktask
[[ -x $program ]] || fail "no usr/bin/zelktask in the package"
# No display and no settings: the version is told all the same, and nothing else starts.
output=$(env -i HOME="$work" "$program" --version 2>&1) || fail "--version ended with $?: $output"
[[ $output == "zelkTask $version" ]] || fail "--version printed '$output'"
# Read whole before matching: grep -q ending early would fail readelf under pipefail.
sections=$(readelf -S "$program")
grep -q '\.zelk_version' <<<"$sections" ||
    fail "stripping took the version block out of the program"
for file in share/applications/zelktask.desktop share/icons/hicolor/scalable/apps/zelktask.svg \
    share/metainfo/org.example.zelktask.metainfo.xml share/man/man1/zelktask.1.gz \
    share/doc/zelktask/copyright share/doc/zelktask/changelog.gz; do
    [[ -f $root/usr/$file ]] || fail "no usr/$file in the package"
done
readme=$root/usr/share/doc/zelktask/README.md
grep -q '^## Using zelkTask' "$readme" || fail "the README's user part is not in the package"
grep -q '^## Tests' "$readme" && fail "the packaged README holds more than the user part"
[[ ! -e $root/etc ]] || fail "the package installs into /etc (the autostart entry?)"
echo "PASS: package: $(basename "$deb"), Depends: $depends"
