#!/bin/bash
# SPDX-License-Identifier: BSD-3-Clause
# Runs the soak benchmark on a private session bus, on a virtual display of its own (Xvfb) when
# a display number is given, else on the offscreen platform:
#   bash bench/soak/run-soak.sh BUILD_DIR MINUTES SAMPLES_FILE [DISPLAY_NUMBER]
# The samples go to SAMPLES_FILE as they are taken, the report to standard output at the end.
set -euo pipefail
build=$(cd "$1" && pwd)
minutes=$2
samples=$3
display=${4:-}

if [[ -n $display ]]; then
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp &
  xvfb=$!
  for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    sleep 0.1
  done
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
else
  export QT_QPA_PLATFORM=offscreen
fi
# The file dialogs keep their state in the settings of the home folder: a home of its own
# keeps the user's untouched.
home=$(mktemp -d)
trap 'rm -rf "$home"; [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true' EXIT
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home \
  dbus-run-session -- "$build/bin/bench_soak" "$minutes" "$samples"
