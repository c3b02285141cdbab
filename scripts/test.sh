#!/usr/bin/env bash
# Builds the ci preset (warnings are errors) and runs every test: the unit, widget and
# end-to-end suites through CTest, then the fuzz smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset ci
cmake --build --preset ci --parallel "$(nproc)"
ctest --preset ci --parallel "$(nproc)"
bash scripts/fuzz-smoke.sh
