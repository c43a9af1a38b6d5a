#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs what is needed, builds the two programs, and starts vorlix-gui with the stand-in
# viewer on the bundled sample molecule. Extra arguments replace the sample as the viewer's
# arguments; file names relative to the folder the script was started from keep working.
set -euo pipefail

# Taken from the caller's folder, before the script moves to the repository's top.
args=()
for arg in "$@"; do
  case "$arg" in
    /* | -*) args+=("$arg") ;;
    *) args+=("$PWD/$arg") ;;
  esac
done
cd "$(dirname "$0")/.."
[ ${#args[@]} -gt 0 ] || args=("$PWD/samples/sample.pdb")

bash scripts/install-deps.sh
# Only the two programs (and the manual they need), in a folder of their own: running them
# needs no test or benchmark, and the developer's build/ keeps its tests.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build-run --target vorlix-gui vorlix

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "vorlix-gui needs a desktop session, Wayland or X (neither WAYLAND_DISPLAY nor DISPLAY is set)." >&2
  exit 1
fi
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec build-run/bin/vorlix-gui "${args[@]}"
else
  # No session bus in this shell: give the two programs one of their own.
  exec dbus-run-session -- build-run/bin/vorlix-gui "${args[@]}"
fi
