#!/usr/bin/env bash
# The Debian package as a user meets it: `apt-get install ./zelktask_<version>_<arch>.deb` in a
# brand-new minimal root (debootstrap) of the Debian release it was built on installs it with what its Depends name, and
# nothing more; the installed /usr/bin/zelktask, started there by a plain user on an X display
# of this machine with a tray host, docks its icon with its picture (the green one of the on
# state: Qt draws SVG pictures through plugins that no library dependency brings); `apt-get
# remove` (and purge, were anything left) then leaves none of the package's files behind.
#   package-fresh-root.sh BUILD_DIR VERSION
# Needs root (chroot, mounts) and Debian's mirror. The minimal root is made once and kept as a
# tarball in BUILD_DIR/package-fresh-root, with the packages apt fetched, so later runs are
# quick. Everything runs in private mount and process namespaces: its mounts and processes end
# with it, however it ends, and a trap unmounts and ends them in order before its folder goes.
set -euo pipefail
build=${1:?usage: package-fresh-root.sh BUILD_DIR VERSION}
version=${2:?the project version}
((EUID == 0)) || {
    echo "SKIP: package-fresh-root: needs root (debootstrap, chroot, mount)"
    exit 77
}
if [[ -z ${ZELK_PRIVATE_NAMESPACES:-} ]]; then
    unshare --mount --propagation private true 2>/dev/null || {
        echo "SKIP: package-fresh-root: no private mount namespace here (in a chroot, whose / is not a mount point, mounts cannot be kept from the machine's)"
        exit 77
    }
    exec env ZELK_PRIVATE_NAMESPACES=1 unshare --mount --propagation private --pid --fork \
        --mount-proc --kill-child bash "$0" "$@"
fi

source "$(dirname "$0")/../e2e/lib/harness.sh"
e2e_require cpack debootstrap chroot unshare Xvfb trayer xdotool xwininfo import convert

# Whole, without links: the paths of /proc/PID/root and /proc/PID/exe are compared with it.
cache=$(realpath -m "$build/package-fresh-root")
# The release this machine runs, and so the package was built for.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
tarball=$cache/$suite-minbase.tar
archives=$cache/archives
E2E_TMP=$cache/run
root=$E2E_TMP/root
user=zelk

# in_root COMMAND...: runs COMMAND as root inside the fresh root, with a clean environment.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

# The mounts under the work folder (the root's, and debootstrap's), deepest first.
mounts_under_work_folder() {
    findmnt -rn -o TARGET | grep -F "$E2E_TMP/" | sort -r || true
}

remove_work_folder() {
    local mount
    for mount in $(mounts_under_work_folder); do
        umount "$mount" || umount -l "$mount"
    done
    # Never remove through a mount: that would remove what it shows of this machine.
    [[ -z $(mounts_under_work_folder) ]] || {
        echo "FAIL: $E2E_CASE: still mounted, $E2E_TMP kept: $(mounts_under_work_folder)" >&2
        return 1
    }
    rm -rf --one-file-system "$E2E_TMP"
}

# Every process whose root is the fresh root (the program, and anything it started).
end_processes_in_root() {
    local proc pid
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        [[ $(readlink "$proc/root" 2>/dev/null) == "$root" ]] && e2e_end_process "$pid"
    done
    return 0
}

cleanup() {
    local status=$?
    e2e_stop_program
    end_processes_in_root
    e2e_stop_desktop
    if [[ $status -ne 0 && ${E2E_KEEP_TMP:-0} == 1 ]]; then
        echo "kept: $E2E_TMP (its mounts end with this case)" >&2
    else
        remove_work_folder || status=1
    fi
    exit "$status"
}

# A folder a previous run left when it was killed: its mounts ended with its namespace.
[[ ! -e $E2E_TMP ]] || remove_work_folder
mkdir -p "$E2E_TMP" "$archives"
trap cleanup EXIT
trap 'exit 130' INT TERM

started=$SECONDS
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$E2E_TMP/out" >"$E2E_TMP/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
deb=zelktask_${version}_$(dpkg --print-architecture).deb
[[ -f $E2E_TMP/out/$deb ]] || e2e_fail "cpack made no $deb"

# The mirror this machine uses, with its updates and security sources when it names them.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}
if [[ ! -f $tarball ]]; then
    debootstrap --variant=minbase "$suite" "$E2E_TMP/bootstrap" "$mirror" \
        >"$E2E_TMP/debootstrap.log" 2>&1 ||
        e2e_fail "debootstrap from $mirror failed: $(tail -n 5 "$E2E_TMP/debootstrap.log")"
    tar -C "$E2E_TMP/bootstrap" -cf "$tarball.new" . && mv "$tarball.new" "$tarball"
    rm -rf --one-file-system "$E2E_TMP/bootstrap"
    echo "made the minimal root $tarball in $((SECONDS - started)) s"
fi
mkdir "$root"
tar -C "$root" -xf "$tarball"
chmod 755 "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
    rm -f "$root/etc/apt/sources.list"
fi
mount -t proc proc "$root/proc"
mount -t tmpfs tmpfs "$root/dev/shm"

# apt verifies what it finds in its cache against the lists, so a kept package that is out of
# date is fetched again.
cp "$archives"/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true
cp "$E2E_TMP/out/$deb" "$root/tmp/$deb"
in_root apt-get -q update >"$E2E_TMP/apt.log" 2>&1 ||
    e2e_fail "apt-get update in the fresh root failed: $(tail -n 5 "$E2E_TMP/apt.log")"
# Only what Depends names: the program must work without the Recommends of its libraries.
in_root apt-get -q install -y --no-install-recommends "/tmp/$deb" >>"$E2E_TMP/apt.log" 2>&1 ||
    e2e_fail "apt-get install ./$deb failed: $(tail -n 5 "$E2E_TMP/apt.log")"
rm -f "$archives"/*.deb
cp "$root"/var/cache/apt/archives/*.deb "$archives/"
echo "installed $deb and its dependencies in a fresh root in $((SECONDS - started)) s"
mapfile -t package_paths < <(in_root dpkg-query -L zelktask)

# The program, started by a plain user from the applications menu: no settings yet, no session
# bus, the display and its tray host from this machine through the X socket folder.
in_root useradd --create-home "$user"
e2e_start_desktop
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
chroot --userspec="$user:$user" "$root" /usr/bin/env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
    HOME="/home/$user" DISPLAY="$E2E_DISPLAY" DBUS_SESSION_BUS_ADDRESS=disabled: \
    /usr/bin/zelktask >"$E2E_TMP/program.log" 2>&1 &
E2E_LAUNCH_PID=$!
E2E_PROGRAM=$root/usr/bin/zelktask
e2e_wait_until 10 "the installed program's process to start" e2e_find_program_process
e2e_wait_for_icon
e2e_capture_icon "$E2E_TMP/icon.png"
# The on picture's green face fills about a fifth of the icon or more; a
# missing SVG icon engine leaves an empty square in the colour of the window.
green=$(e2e_green_percent "$E2E_TMP/icon.png")
((green >= 10)) || {
    cp "$E2E_TMP/icon.png" "$build/package-fresh-root-icon.png"
    e2e_fail "the installed program's icon has no picture: ${green}% of its pixels are" \
        "green (kept as $build/package-fresh-root-icon.png); loaded plugins:" \
        "$(awk -v root="$root" '$6 ~ /\/plugins\// {print substr($6, length(root) + 1)}' \
            "/proc/$E2E_PID/maps" | sort -u | tr '\n' ' ')"
}
e2e_stop_program

# Remove: of every path the package listed, only folders that still hold files of other
# packages may stay. The package has no configuration files, so remove takes it whole; were
# any left, purge takes them.
leftovers() {
    local path
    for path in "${package_paths[@]}"; do
        if [[ -L $root$path || -f $root$path ]]; then
            echo "$path"
        elif [[ -d $root$path && -z $(ls -A "$root$path") ]]; then
            echo "$path/"
        fi
    done
}
in_root apt-get -q remove -y zelktask >>"$E2E_TMP/apt.log" 2>&1 ||
    e2e_fail "apt-get remove zelktask failed: $(tail -n 5 "$E2E_TMP/apt.log")"
left=$(leftovers)
[[ -z $left ]] || e2e_fail "apt-get remove left behind: $(tr '\n' ' ' <<<"$left")"
if in_root dpkg-query -W zelktask >/dev/null 2>&1; then
    in_root apt-get -q purge -y zelktask >>"$E2E_TMP/apt.log" 2>&1 ||
        e2e_fail "apt-get purge zelktask failed: $(tail -n 5 "$E2E_TMP/apt.log")"
    in_root dpkg-query -W zelktask >/dev/null 2>&1 && e2e_fail "dpkg knows zelktask after purge"
fi
compgen -G "$root/var/lib/dpkg/info/zelktask.*" >/dev/null &&
    e2e_fail "dpkg keeps files of zelktask: $(ls "$root"/var/lib/dpkg/info/zelktask.*)"
e2e_pass "$deb installs in a fresh root, shows its icon (${green}% green), and goes without a trace, in $((SECONDS - started)) s"
