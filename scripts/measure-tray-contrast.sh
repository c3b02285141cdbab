#!/usr/bin/env bash
# Measures how well the tray pictures read on light and dark panels (black, two dark greys, two
# light greys, white) at the sizes trays draw them (16, 22, 24, 32 px), and how far apart the
# three pictures look in grey and in colour, for the pictures before their last change and the
# pictures in the working tree, side by side (tools/tray-contrast).
#   scripts/measure-tray-contrast.sh [REVISION]
# REVISION names the old pictures; by default the commit before the last one that changed them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
pictures=src/resources/tray
if (($# > 0)); then
    old_revision=$1
else
    old_revision=$(git rev-list -1 HEAD -- "$pictures")^
    # Changed but not yet committed: the old pictures are those committed last.
    git diff --quiet HEAD -- "$pictures" || old_revision=HEAD
fi
cmake --preset ci >/dev/null
cmake --build --preset ci --target tray_contrast >/dev/null
old=$(mktemp -d)
mkdir -m 700 "$old/runtime"
trap 'rm -rf "$old"' EXIT
for name in on off run; do
    git show "$old_revision:$pictures/$name.svg" >"$old/$name.svg"
done
echo "old: $(git rev-parse --short "$old_revision"), new: the working tree"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$old/runtime build/ci/tools/tray-contrast/tray_contrast \
    "old=$old" "new=$root/$pictures"
