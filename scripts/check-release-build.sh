#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds as a packager does, with -DBUILD_TESTING=OFF, in a scratch folder of its own: the two
# programs, then installs them into a scratch prefix. The test tools are shadowed on the PATH
# by stand-ins that fail and leave a mark, and the cache must not name them: the build passes
# only when none is looked for or run.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tools"
for tool in dbus-run-session desktop-file-validate appstreamcli; do
  printf '#!/bin/sh\necho "%s was run" >> "%s/called"\nexit 1\n' "$tool" "$scratch" \
    > "$scratch/tools/$tool"
  chmod +x "$scratch/tools/$tool"
done
export PATH="$scratch/tools:$PATH"

cmake -S "$source_dir" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF > "$scratch/configure.log"
cmake --build "$scratch/build" --target vorlix-gui vorlix
cmake --install "$scratch/build" --prefix "$scratch/prefix" > /dev/null

status=0
if [ -e "$scratch/called" ]; then
  cat "$scratch/called"
  status=1
fi
# find_program and find_package leave their answers in the cache.
if grep -E '^(DBUS_RUN_SESSION|DESKTOP_FILE_VALIDATE|APPSTREAMCLI|Qt6Test_DIR)[:=]' \
  "$scratch/build/CMakeCache.txt"; then
  echo "a test tool was looked for with BUILD_TESTING off"
  status=1
fi
for path in bin/vorlix-gui bin/vorlix share/doc/vorlix-gui/vorlix.html \
  share/doc/vorlix-gui/copyright share/applications/org.vorlix.VorlixGui.desktop \
  share/metainfo/org.vorlix.VorlixGui.metainfo.xml; do
  [ -f "$scratch/prefix/$path" ] || { echo "not installed: $path"; status=1; }
done
version=$(QT_QPA_PLATFORM=offscreen "$scratch/prefix/bin/vorlix-gui" --version)
[ "$version" = "vorlix-gui $(sed -n 's/^project(vorlix-gui VERSION \([0-9.]*\).*/\1/p' \
  "$source_dir/CMakeLists.txt")" ] || { echo "unexpected version: $version"; status=1; }

[ $status -eq 0 ] && echo "release build: the two programs build and install without test tools"
exit $status
