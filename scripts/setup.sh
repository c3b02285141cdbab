#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing zelkTask need.
# Asks apt only for what is missing, so a second run changes nothing. Runs as root, or
# through sudo for another user; never asks a question.
set -euo pipefail

packages=(
    # compilers and build tools
    g++ cmake ninja-build pkg-config
    # libraries of the program
    qt6-base-dev qt6-svg-dev libqt6svg6
    # the fonts the about boxes name (Times New Roman, Courier New), metric-compatible; its
    # Liberation Sans is also the one font the widget tests draw in, whatever sans-serif is
    fonts-liberation
    # unit tests, benchmarks, and the comparison libraries of the INI benchmark (Debian's
    # SimpleIni depends on ICU, which only the benchmark links)
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libinih-dev libsimpleini-dev libboost-dev
    # libFuzzer targets: clang with its sanitizer runtime
    clang libclang-rt-14-dev
    # end-to-end tests: X server, tray host, input, window queries, screenshots and pixel
    # compares, faked clock, the desktop's file opener (which needs `file` to know a type),
    # process queries
    xvfb trayer xdotool x11-utils imagemagick faketime xdg-utils file procps
    # the Windows core: the MinGW-w64 cross compiler (posix threads) and Wine to run its suites
    g++-mingw-w64-x86-64-posix wine64 wine
    # a window manager, so that screenshots of the dialogs show their frames and titles
    openbox
    # a StatusNotifierItem tray for the end-to-end tests: a private session bus and its
    # command-line clients, a watcher and a standalone tray host
    dbus-daemon dbus-bin libglib2.0-bin
    haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils
    # a fake desktop notification service on that bus, written in Python
    python3 python3-dbus python3-gi
    # the program as a Wayland client: a headless compositor (its screenshot client comes
    # along) and Qt's Wayland platform plugin
    weston qt6-wayland
    # the Debian package: its tools and its checker
    dpkg-dev fakeroot lintian
    # the installed desktop entry and AppStream metainfo are checked by their validators
    desktop-file-utils appstream
    # the Windows program: the runtime DLLs of the MinGW-w64 compiler above, Wine's own fonts
    # (so that dialogs under Wine show Tahoma), and the packagers of the zip and the installer
    gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
    fonts-wine nsis zip unzip
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
        missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    echo "setup: all ${#packages[@]} packages are installed"
    exit 0
fi

as_root=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || {
        echo "setup: run this as root (sudo is not installed) to install: ${missing[*]}" >&2
        exit 1
    }
    as_root=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
