#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows with MinGW-w64 on Debian 12: qtbase from Debian's source
# package (with Debian's patches) and qtsvg from Qt's own 6.4.2 sources, installed into one
# folder that the preset "windows" takes as ../shared/qt-mingw-6.4.2.
#
#   bash scripts/build-qt-mingw.sh QTSVG_SOURCE_DIR [INSTALL_DIR [WORK_DIR]]
#
# QTSVG_SOURCE_DIR  an unpacked qtsvg 6.4.2 source tree (Debian's archive lacks its sources),
#                   e.g. qtsvg-everywhere-src-6.4.2 from download.qt.io
# INSTALL_DIR       where the tree goes; default ../shared/qt-mingw-6.4.2 beside the repository
# WORK_DIR          sources and build folders; default a new folder under /tmp, kept afterwards
#
# `apt-get source qt6-base` needs a deb-src line for bookworm in apt's sources. The build takes
# about 65 processor minutes for qtbase and 2 for qtsvg. Not run in CI.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

qtsvg_src=$(realpath "${1:?usage: $0 QTSVG_SOURCE_DIR [INSTALL_DIR [WORK_DIR]]}")
install_dir=$(realpath -m "${2:-$repo/../shared/qt-mingw-6.4.2}")
work_dir=$(realpath -m "${3:-$(mktemp -d /tmp/qt-mingw-build.XXXXXX)}")
jobs=${JOBS:-2}

fail() {
    echo "build-qt-mingw: $*" >&2
    exit 1
}

grep -q 'QT_REPO_MODULE_VERSION "6.4.2"' "$qtsvg_src/.cmake.conf" 2>/dev/null ||
    fail "$qtsvg_src is not a qtsvg 6.4.2 source tree (its .cmake.conf names another version)"
for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres cmake ninja perl \
    dpkg-source /usr/lib/qt6/libexec/moc; do
    command -v "$tool" >/dev/null ||
        fail "missing $tool: run scripts/setup.sh and install dpkg-dev and qt6-base-dev-tools"
done
[[ ! -e $install_dir/lib/cmake/Qt6 ]] || fail "$install_dir already holds a Qt; give another folder"
mkdir -p "$work_dir" "$install_dir"
echo "build-qt-mingw: sources and build folders in $work_dir, the tree goes to $install_dir"

# qtbase: Debian's source package, its patches applied by dpkg-source.
cd "$work_dir"
if [[ ! -d qtbase-src ]]; then
    apt-get source --download-only qt6-base ||
        fail "apt-get source failed: add 'deb-src http://deb.debian.org/debian bookworm main' to apt's sources and run apt-get update"
    dsc=$(ls qt6-base_6.4.2*.dsc 2>/dev/null | head -n 1)
    [[ -n $dsc ]] || fail "apt offers no qt6-base 6.4.2 source package: $(ls qt6-base_*.dsc)"
    dpkg-source -x "$dsc" qtbase-src
fi

# Qt 6.4.2 builds the DirectWrite font database into QtGui only together with direct2d, which
# is off here, but the windows platform plugin asks only for directwrite3 and then fails to
# link; with both asked for, the plugin takes the GDI font database.
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    qtbase-src/src/plugins/platforms/windows/qwindowsintegration.cpp
[[ $(grep -c '^#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)$' \
    qtbase-src/src/plugins/platforms/windows/qwindowsintegration.cpp) == 2 ]] ||
    fail "the directwrite3 lines of qwindowsintegration.cpp are not as expected"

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
write_toolchain "$install_dir/mingw-w64-x86_64-posix.cmake" BOTH

# qtsvg: configured against the new tree with Qt's own toolchain file, which loads the one above.
cmake -S "$qtsvg_src" -B qtsvg-build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$install_dir/lib/cmake/Qt6/qt.toolchain.cmake" -DQT_HOST_PATH=/usr \
    -DCMAKE_BUILD_TYPE=Release
cmake --build qtsvg-build --parallel "$jobs"
cmake --install qtsvg-build

rm -rf "$install_dir/doc"
echo "build-qt-mingw: done; the preset windows finds the tree at ../shared/qt-mingw-6.4.2"
