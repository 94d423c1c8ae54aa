#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test; then builds the core library and its tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs them; last runs
# each fuzz target for a minute (scripts/fuzz.sh); at the end builds the Debian
# package and checks it (scripts/package-test.sh).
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

bash scripts/fuzz.sh 60

bash scripts/package-test.sh
