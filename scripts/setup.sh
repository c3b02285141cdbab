#!/usr/bin/env bash
# Installs the Debian packages that zelkTask needs, on Debian 12 (bookworm) and Debian 13
# (trixie), for a purpose:
#   setup.sh [run]     building and running the program: compiler, CMake, Qt and its SVG
#                      plugins, the translation tools (the README's first command)
#   setup.sh test      that, and everything every test needs: the test desktops, Wine and the
#                      MinGW-w64 cross compiler, the packaging and lint tools (the second one)
#   setup.sh GROUP...  the named groups only: run, checks (the Linux suites), windows
# Asks apt only for what is missing, so a second run changes nothing. Runs as root, or
# through sudo for another user; never asks a question.
set -euo pipefail

# The release decides the few names that differ between them.
release=$( (. /etc/os-release 2>/dev/null && echo "${ID:-}:${VERSION_CODENAME:-}:${PRETTY_NAME:-}") || true)
case $release in
debian:bookworm:* | debian:trixie:*)
    codename=${release#debian:}
    codename=${codename%%:*}
    ;;
*)
    name=${release##*:}
    echo "setup: this set-up knows Debian 12 (bookworm) and Debian 13 (trixie), not ${name:-this system} (/etc/os-release); nothing was installed" >&2
    exit 1
    ;;
esac

run_packages=(
    # compilers and build tools
    g++ cmake ninja-build pkg-config
    # libraries of the program
    qt6-base-dev qt6-svg-dev libqt6svg6
    # the program's translations: lupdate and lrelease for the build, and Qt's own translations
    # (standard buttons and the file dialog)
    qt6-l10n-tools qt6-translations-l10n
    # the desktop's file opener, through which documents open (it needs `file` to know a type),
    # and Qt's Wayland plugin, so that on a Wayland desktop the program is a client of its own
    xdg-utils file qt6-wayland
)
# Debian 13 moved Qt's SVG icon engine, with which the tray and the windows draw their
# pictures, out of the library into a package of its own that is only recommended: without it
# the tray icon is an empty square.
[[ $codename == trixie ]] && run_packages+=(qt6-svg-plugins)

check_packages=(
    # the fonts the about boxes name (Times New Roman, Courier New), metric-compatible; its
    # Liberation Sans is also the one font the widget tests draw in, whatever sans-serif is
    fonts-liberation
    # unit tests, benchmarks, and the comparison libraries of the INI benchmark (Debian's
    # SimpleIni depends on ICU, which only the benchmark links)
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libinih-dev libsimpleini-dev libboost-dev
    # libFuzzer targets: clang with its sanitizer runtime
    clang libclang-rt-dev
    # end-to-end tests: X server, tray host, input, window queries, screenshots and pixel
    # compares, faked clock, process queries
    xvfb trayer xdotool x11-utils imagemagick faketime procps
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
    # with its AppIndicator extension and gjs (its notification service), and Xwayland for
    # the program as an X11 client in GNOME on Wayland
    xfce4-panel gnome-shell gnome-shell-extension-appindicator gjs xwayland
    # the program as a Wayland client in the Wayland end-to-end cases: a headless compositor
    # (its screenshot client comes along)
    weston
    # the Debian package: its tools and its checker; a fresh Debian root to install it into
    # with apt, as a user does (debootstrap); the checks of Debian 13 run in such a root too
    dpkg-dev fakeroot lintian debootstrap
    # the installed desktop entry and AppStream metainfo are checked by their validators
    desktop-file-utils appstream
)

windows_packages=(
    # the Windows core: the MinGW-w64 cross compiler (posix threads) and Wine to run its suites
    g++-mingw-w64-x86-64-posix wine64 wine
    # the Windows program: the runtime DLLs of the MinGW-w64 compiler above, Wine's own fonts
    # (so that dialogs under Wine show Tahoma), and the packagers of the zip and the installer
    gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
    fonts-wine nsis zip unzip
)

groups=("$@")
((${#groups[@]} > 0)) || groups=(run)
packages=()
for group in "${groups[@]}"; do
    case $group in
    run) packages+=("${run_packages[@]}") ;;
    checks) packages+=("${check_packages[@]}") ;;
    windows) packages+=("${windows_packages[@]}") ;;
    test) packages+=("${run_packages[@]}" "${check_packages[@]}" "${windows_packages[@]}") ;;
    *)
        echo "setup: unknown purpose '$group': run (the default), test, or the groups run, checks, windows" >&2
        exit 2
        ;;
    esac
done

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
