#!/usr/bin/env bash
# Draws the program's icon file for Windows (src/resources/windows/zelktask.ico) from the tray's
# "on" picture; run it after changing that picture and commit the result.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ci >/dev/null
cmake --build --preset ci --target svg_to_ico
build/ci/tools/svg-to-ico/svg_to_ico src/resources/tray/on.svg src/resources/windows/zelktask.ico
echo "make-windows-icon: wrote src/resources/windows/zelktask.ico"
