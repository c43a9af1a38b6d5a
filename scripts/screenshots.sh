#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Makes the pictures of the main window and of every dialog under docs/screenshots/, at scale 1
# and 2, on a virtual display of its own (Xvfb) and a private session bus.
# SCREENSHOT_DISPLAY picks the display number (default 99); SCREENSHOT_SCALES the scales.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target vorlix-gui vorlix vorlix_screenshots

display=":${SCREENSHOT_DISPLAY:-99}"
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb"' EXIT
sleep 1

for scale in ${SCREENSHOT_SCALES:-1 2}; do
  out="docs/screenshots/scale-$scale"
  rm -rf "$out"
  DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    dbus-run-session -- build/tests/vorlix_screenshots "$out"
done
