#!/usr/bin/env bash
# The ci preset's suites on another Debian release than this machine's, in a fresh root of it
# made with debootstrap: that release's compiler, Qt, desktops and packages, set up by
# scripts/setup.sh as on a machine of that release.
#   test-release.sh prepare SUITE   makes the root and installs what the suites need
#   test-release.sh test SUITE      builds the ci preset there and runs ctest --preset ci
#   test-release.sh SUITE           both
# SUITE is bookworm (Debian 12) or trixie (Debian 13). Needs root (debootstrap, chroot,
# mounts) and the mirror this machine's apt uses. The root lives in build/roots/SUITE; its
# minimal form and the packages apt fetched are kept in ~/.cache/zelktask/roots, so a later run
# fetches only what changed. Each step runs in private mount and process namespaces, so its
# mounts and processes end with it however it ends; inside, the root is the root of its mount
# namespace, as on a machine, so the suites can make namespaces of their own there too.
set -euo pipefail
cd "$(dirname "$0")/.."

case ${1:-} in
prepare | test)
    steps=("$1")
    shift
    ;;
*) steps=(prepare test) ;;
esac
suite=${1:?usage: test-release.sh [prepare|test] bookworm|trixie}
case $suite in
bookworm | trixie) ;;
*)
    echo "test-release: no stage for '$suite': bookworm (Debian 12) or trixie (Debian 13)" >&2
    exit 2
    ;;
esac

if ((EUID != 0)); then
    echo "test-release: SKIP: the $suite stage needs root (debootstrap, chroot, mounts)"
    exit 0
fi

if [[ -z ${ZELK_RELEASE_NAMESPACES:-} ]]; then
    exec env ZELK_RELEASE_NAMESPACES=1 unshare --mount --propagation private --pid --fork \
        --kill-child bash "$0" "${steps[@]}" "$suite"
fi

project=$PWD
root=$project/build/roots/$suite
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zelktask/roots
tarball=$cache/$suite-minbase.tar
archives=$cache/$suite-archives
jobs=$(nproc)

# in_root COMMAND: runs a shell command in the root's copy of the project, as root, with the
# clean environment of a CI run. The root becomes the root of a mount namespace of its own
# (pivot_root, not chroot): the kernel makes no user namespace for a chrooted process, and the
# suites' cases of the lock's places make one.
in_root() {
    mkdir -p "$root/.machine"
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare --mount --propagation private bash -c '
        cd "$1" && pivot_root . .machine && exec /usr/bin/env -i HOME=/root \
            PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 CI=true \
            bash -c "umount -l /.machine && cd /home/ci/project && $2"
    ' in_root "$root" "$1" </dev/null
}

# The root as a machine: / a mount point, its own processes, devices, and the mirror's sources.
mount_root() {
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --bind /sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs tmpfs "$root/dev/shm"
}

prepare() {
    local started=$SECONDS mirror
    mkdir -p "$cache" "$archives"
    mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    mirror=${mirror:-http://deb.debian.org/debian}
    if [[ ! -f $tarball ]]; then
        local bootstrap=$cache/$suite-bootstrap
        rm -rf --one-file-system "$bootstrap"
        debootstrap --variant=minbase "$suite" "$bootstrap" "$mirror" >"$cache/$suite-debootstrap.log" 2>&1 || {
            tail -n 5 "$cache/$suite-debootstrap.log" >&2
            echo "test-release: debootstrap of $suite from $mirror failed" >&2
            return 1
        }
        tar -C "$bootstrap" -cf "$tarball.new" . && mv "$tarball.new" "$tarball"
        rm -rf --one-file-system "$bootstrap"
    fi
    rm -rf --one-file-system "$root"
    mkdir -p "$root"
    tar -C "$root" -xf "$tarball"
    chmod 755 "$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # This machine's sources, its updates and security suites included, for the other release.
    local release
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed "s/\b$release\b/$suite/g" /etc/apt/sources.list.d/debian.sources \
            >"$root/etc/apt/sources.list.d/debian.sources"
        rm -f "$root/etc/apt/sources.list"
    fi
    # The project as committed, with what is not yet (a developer's run), without builds.
    mkdir -p "$root/home/ci/project"
    git ls-files -z --cached --others --exclude-standard |
        tar -C "$project" --null -T - -cf - | tar -C "$root/home/ci/project" -xf -
    # The package's fresh-root case inside makes the same minimal root: it takes this one.
    mkdir -p "$root/home/ci/project/build/ci/package-fresh-root"
    cp "$tarball" "$root/home/ci/project/build/ci/package-fresh-root/"
    cp "$archives"/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true
    mount_root
    in_root "bash scripts/setup.sh run checks"
    cp "$root"/var/cache/apt/archives/*.deb "$archives/" 2>/dev/null || true
    echo "test-release: the $suite root is set up ($(in_root "dpkg-query -f '.\n' -W | wc -l") packages) in $((SECONDS - started)) s"
}

run_tests() {
    local started=$SECONDS
    [[ -d $root/home/ci/project ]] || {
        echo "test-release: no $suite root: run test-release.sh prepare $suite first" >&2
        return 1
    }
    mount_root
    in_root "cmake --preset ci && cmake --build --preset ci --parallel $jobs &&
        ctest --preset ci --parallel $jobs"
    echo "test-release: the $suite stage's build and suites took $((SECONDS - started)) s"
}

for step in "${steps[@]}"; do
    case $step in
    prepare) prepare ;;
    test) run_tests ;;
    esac
done
