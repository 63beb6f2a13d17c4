#!/usr/bin/env bash
# Sets everything up, then runs the whole test suite (logic and offscreen window tests).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
