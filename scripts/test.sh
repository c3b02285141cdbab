#!/usr/bin/env bash
# Builds the ci preset (warnings are errors) and runs every test: the unit, widget,
# end-to-end and install suites through CTest; then the unit and widget suites again, built
# with AddressSanitizer and UndefinedBehaviorSanitizer (preset sanitize); then the fuzz smoke
# run of every fuzz target; then the Windows program stage when a MinGW Qt is there.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset ci
cmake --build --preset ci --parallel "$(nproc)"
ctest --preset ci --parallel "$(nproc)"

cmake --preset sanitize
cmake --build --preset sanitize --parallel "$(nproc)"
ctest --preset sanitize --parallel "$(nproc)"
bash scripts/fuzz-smoke.sh

bash scripts/test-windows.sh
