#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs what is needed, builds with warnings as errors, and runs the whole test suite
# headless: every test gets the offscreen platform and a private session bus of its own.
# Then the suite again under ASan and UBSan, a short run of every fuzz target, and a packager's
# build with the tests off, which must need no test tool.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-style.sh
bash scripts/check-layers.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLIX_WERROR=ON
cmake --build build-test
cd build-test
ctest --output-on-failure --parallel "$(nproc)"

# The same tests once more with AddressSanitizer and UndefinedBehaviorSanitizer.
cd ..
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLIX_WERROR=ON \
  -DVORLIX_SANITIZE=ON
cmake --build build-asan
(cd build-asan && ctest --output-on-failure --parallel "$(nproc)")

# Each fuzz target for a few seconds (clang's libFuzzer, with the same sanitizers).
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DVORLIX_FUZZ=ON
cmake --build build-fuzz --target fuzzers
(cd build-fuzz && ctest --output-on-failure --parallel "$(nproc)")

# The two programs built and installed with BUILD_TESTING off, as a packager builds them.
bash scripts/check-release-build.sh
