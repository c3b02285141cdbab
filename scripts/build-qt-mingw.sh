#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows with MinGW-w64 on Debian 12 from Debian's source packages
# qt6-base and qt6-svg (with Debian's patches), installed into one folder that the preset
# "windows" takes as ../shared/qt-mingw-6.4.2.
#
#   bash scripts/build-qt-mingw.sh [INSTALL_DIR [WORK_DIR]]
#
# INSTALL_DIR       where the tree goes; default ../shared/qt-mingw-6.4.2 beside the repository
# WORK_DIR          sources and build folders; default a new folder under /tmp, kept afterwards
# QTSVG_SOURCE_DIR  (environment) an unpacked qtsvg 6.4.2 source folder to build instead of
#                   Debian's qt6-svg, for a mirror that lists its source package but does not
#                   serve its files
#
# `apt-get source` needs a deb-src line for bookworm in apt's sources. The build takes about 65
# processor minutes for qtbase and 2 for qtsvg. A run that stopped after qtbase goes on with
# qtsvg when run again with the same two folders. Not run in CI.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

install_dir=$(realpath -m "${1:-$repo/../shared/qt-mingw-6.4.2}")
work_dir=$(realpath -m "${2:-$(mktemp -d /tmp/qt-mingw-build.XXXXXX)}")
qtsvg_src=${QTSVG_SOURCE_DIR:+$(realpath -m "$QTSVG_SOURCE_DIR")}
jobs=${JOBS:-2}

fail() {
    echo "build-qt-mingw: $*" >&2
    exit 1
}

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres cmake ninja perl \
    dpkg-source /usr/lib/qt6/libexec/moc; do
    command -v "$tool" >/dev/null ||
        fail "missing $tool: run scripts/setup.sh test and install dpkg-dev and qt6-base-dev-tools"
done

check_version() {
    grep -q 'QT_REPO_MODULE_VERSION "6.4.2"' "$1/.cmake.conf" 2>/dev/null ||
        fail "$1 is not a Qt 6.4.2 source tree (its .cmake.conf names another version)"
}
[[ -z $qtsvg_src ]] || check_version "$qtsvg_src"

# The toolchain file of the tree is written last of qtbase: it marks qtbase as done.
toolchain=$install_dir/mingw-w64-x86_64-posix.cmake
[[ ! -e $install_dir/lib/cmake/Qt6Svg ]] || fail "$install_dir already holds a Qt; give another folder"
[[ ! -e $install_dir/lib/cmake/Qt6 || -d $work_dir/qtbase-build ]] ||
    fail "$install_dir already holds a Qt not built in $work_dir; give another folder"
mkdir -p "$work_dir" "$install_dir"
echo "build-qt-mingw: sources and build folders in $work_dir, the tree goes to $install_dir"

# Debian's source package, unpacked with its patches applied by dpkg-source; fails when apt
# cannot fetch its files.
unpack_source() {
    local package=$1 folder=$2 dsc
    if [[ ! -d $folder ]]; then
        apt-get source --download-only "$package" || return 1
        dsc=$(ls "${package}"_6.4.2*.dsc 2>/dev/null | head -n 1)
        [[ -n $dsc ]] || fail "apt offers no $package 6.4.2 source package: $(ls "${package}"_*.dsc)"
        dpkg-source -x "$dsc" "$folder"
    fi
    check_version "$folder"
}
apt_hint="apt's sources need a deb-src line for bookworm (then apt-get update), and its mirror must serve the source files"

# The toolchain of the Qt build searches the MinGW root only; the one installed with the tree
# also searches the tree itself, so find_package(Qt6) finds it.
write_toolchain() {
    local file=$1 mode=$2
    cat >"$file" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER   x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY $mode)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE $mode)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE $mode)
EOF
}

cd "$work_dir"
qt_toolchain=$install_dir/lib/cmake/Qt6/qt.toolchain.cmake
if [[ ! -f $toolchain ]]; then
    unpack_source qt6-base qtbase-src || fail "apt-get source qt6-base failed: $apt_hint"

    # Qt 6.4.2 builds the DirectWrite font database into QtGui only together with direct2d, which
    # is off here, but the windows platform plugin asks only for directwrite3 and then fails to
    # link; with both asked for, the plugin takes the GDI font database.
    sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
        qtbase-src/src/plugins/platforms/windows/qwindowsintegration.cpp
    [[ $(grep -c '^#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)$' \
        qtbase-src/src/plugins/platforms/windows/qwindowsintegration.cpp) == 2 ]] ||
        fail "the directwrite3 lines of qwindowsintegration.cpp are not as expected"

    write_toolchain "$work_dir/mingw-only.cmake" ONLY

    mkdir -p qtbase-build
    (
        cd qtbase-build
        ../qtbase-src/configure -prefix "$install_dir" -release -xplatform win32-g++ \
            -device-option CROSS_COMPILE=x86_64-w64-mingw32- -qt-host-path /usr \
            -nomake examples -nomake tests -no-opengl -no-dbus \
            -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent \
            -no-feature-xml -no-feature-vulkan -no-feature-direct2d -no-feature-tabletevent \
            -no-feature-androiddeployqt \
            -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz \
            -- -DCMAKE_TOOLCHAIN_FILE="$work_dir/mingw-only.cmake" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
        ninja -j"$jobs"
        ninja install
    )
    # Qt's own toolchain file names the one the build was configured with, in the work folder; it
    # loads the tree's own instead, found beside the tree wherever the tree is moved.
    sed -i 's|^set(__qt_initially_configured_toolchain_file ".*")$|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/../../../mingw-w64-x86_64-posix.cmake")|' \
        "$qt_toolchain"
    grep -q '^set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/../../../mingw-w64-x86_64-posix.cmake")$' \
        "$qt_toolchain" || fail "$qt_toolchain does not name its toolchain as expected"
    write_toolchain "$toolchain" BOTH
fi

if [[ -z $qtsvg_src ]]; then
    qtsvg_src=$work_dir/qtsvg-src
    unpack_source qt6-svg qtsvg-src ||
        fail "apt-get source qt6-svg failed: $apt_hint. qtbase is built; run again with the same folders, given an unpacked qtsvg 6.4.2 source folder as QTSVG_SOURCE_DIR if apt cannot fetch it"
fi

# qtsvg: configured against the new tree with Qt's own toolchain file, which loads the one above.
cmake -S "$qtsvg_src" -B qtsvg-build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" -DQT_HOST_PATH=/usr \
    -DCMAKE_BUILD_TYPE=Release
cmake --build qtsvg-build --parallel "$jobs"
cmake --install qtsvg-build

rm -rf "$install_dir/doc"
echo "build-qt-mingw: done: $install_dir. The preset windows looks in ../shared/qt-mingw-6.4.2; for a tree elsewhere give -DCMAKE_PREFIX_PATH=$install_dir to cmake --preset windows and ZELK_QT_MINGW_DIR=$install_dir to scripts/test-windows.sh"
