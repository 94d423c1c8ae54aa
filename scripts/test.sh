#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test; then builds the core library, the Qt window and their tests
# once more under AddressSanitizer and UndefinedBehaviorSanitizer and runs
# them (the window tests under the offscreen platform, the toolkit's own
# leaks suppressed by testing/lsan-qt.supp); last runs
# each fuzz target for half a minute (scripts/fuzz.sh); then builds the Debian
# package and checks it (scripts/package-test.sh); last the Windows programs,
# their tests under wine and the installer (scripts/windows.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/deps.sh
jobs="$(nproc)"

cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

bash scripts/fuzz.sh 30

bash scripts/package-test.sh

bash scripts/windows.sh
