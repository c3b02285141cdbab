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
    # the program's translations: lupdate and lrelease for the build, and Qt's own translations
    # (standard buttons and the file dialog) that the widget test of the German texts loads
    qt6-l10n-tools qt6-translations-l10n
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
    # the accessibility bus that screen readers read (AT-SPI) and its Python client, for the
    # end-to-end case that drives the program over it
    at-spi2-core gir1.2-atspi-2.0
    # the real panels of the end-to-end tests: Xfce's panel with its tray plugin, GNOME Shell
    # with its AppIndicator extension and gjs (its notification service), Qt's Wayland plugin
    # for the program in GNOME on Wayland, and Xwayland for the program as an X11 client there
    xfce4-panel gnome-shell gnome-shell-extension-appindicator gjs qt6-wayland xwayland
    # the program as a Wayland client in the Wayland end-to-end cases: a headless compositor
    # (its screenshot client comes along)
    weston
    # the Debian package: its tools and its checker; a fresh Debian 12 root to install it
    # into with apt, as a user does (debootstrap)
    dpkg-dev fakeroot lintian debootstrap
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

# Another apt or dpkg may be at work (for minutes after a desktop starts: unattended upgrades,
# the software centre). The set-up then waits up to half an hour for it instead of failing at
# once, and says so in one line. apt itself waits for dpkg's locks; the lock on apt's package
# lists (held while another apt fetches them) it does not wait for, so that one is awaited here.
lock_wait_seconds=1800
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive
    apt-get -q -o "DPkg::Lock::Timeout=$lock_wait_seconds")
dpkg_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock)
lists_lock=/var/lib/apt/lists/lock

# lock_held FILE: true while a process holds a lock on FILE. Read from the kernel's table of
# locks, so it needs no rights and takes no lock itself.
lock_held() {
    local inode
    inode=$(stat -c %i "$1" 2>/dev/null) && grep -q ":$inode " /proc/locks
}

echo "setup: installing ${missing[*]}"
for lock in "${dpkg_locks[@]}" "$lists_lock"; do
    if lock_held "$lock"; then
        echo "setup: waiting for the package manager (another apt or dpkg runs) …"
        break
    fi
done
waited=0
while lock_held "$lists_lock" && ((waited++ < lock_wait_seconds)); do
    sleep 1
done
"${apt_get[@]}" update
"${apt_get[@]}" install -y --no-install-recommends "${missing[@]}" </dev/null
