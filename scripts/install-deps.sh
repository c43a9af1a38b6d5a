#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the Debian 12 packages that building, running and testing need.
set -euo pipefail

packages=(
  g++ cmake ninja-build git
  clang-format-14                             # the one code style, checked by the tests
  clang-14 libclang-rt-14-dev                 # the fuzz targets: libFuzzer with ASan and UBSan
  qt6-base-dev qt6-base-dev-tools libgl-dev   # Qt Widgets, D-Bus, Test and the D-Bus code generator
  gemmi-dev                                   # the viewer's PDB reader and writer
  tao-pegtl-dev zlib1g-dev                    # what gemmi's mmCIF and gzip reading build on
  libgif-dev libpng-dev                       # the viewer's GIF and PNG writers
  dbus                                        # dbus-run-session: a private bus for tests and runs
  ghostscript                                 # tests render the viewer's PostScript
  xvfb at-spi2-core                           # a test reads the viewer's window as a screen reader does
                                              # (xvfb also gives scripts/screenshots.sh its display)
  qt6-wayland                                 # the windows on a Wayland desktop, natively
  weston                                      # a test runs both programs on a headless Wayland compositor
  fonts-dejavu-core                           # text for the windows, also under the offscreen platform
  fonts-liberation                            # faces of Arial's metrics: the dialogs' captions fit as laid out
  desktop-file-utils appstream                # the checkers of the desktop entry and catalogue data
  shared-mime-info                            # the install test builds the file-type database
  dpkg-dev file                               # cpack -G DEB: the package's library dependencies
  ca-certificates                             # the authorities that fetch checks https servers against
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
