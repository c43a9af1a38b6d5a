#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors, and runs the whole test suite
# headless: every test gets the offscreen platform and a private session bus of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-style.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLIX_WERROR=ON
cmake --build build-test
cd build-test
ctest --output-on-failure --parallel "$(nproc)"
