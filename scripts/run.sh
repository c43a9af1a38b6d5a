#!/usr/bin/env bash
# Installs what is needed, builds, and starts vorlix-gui with the stand-in viewer on the
# bundled sample molecule. Extra arguments replace the sample as the viewer's arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

args=("$@")
[ ${#args[@]} -gt 0 ] || args=("$PWD/samples/sample.pdb")

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "vorlix-gui needs a desktop session (DISPLAY is not set)." >&2
  exit 1
fi
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec build/bin/vorlix-gui "${args[@]}"
else
  # No session bus in this shell: give the two programs one of their own.
  exec dbus-run-session -- build/bin/vorlix-gui "${args[@]}"
fi
