#!/bin/bash
# SPDX-License-Identifier: BSD-3-Clause
# Runs the soak benchmark on a private session bus, on a virtual display of its own (Xvfb) when
# a display number is given, else on the offscreen platform:
#   bash bench/soak/run-soak.sh [--a11y] [--pace=N] BUILD_DIR MINUTES SAMPLES_FILE [DISPLAY_NUMBER]
# The samples go to SAMPLES_FILE as they are taken, the report to standard output at the end.
# --a11y turns the accessibility bridge on, on an accessibility bus of the private session
# (at-spi2-core), and reads the front end's whole accessible tree after every action, as a
# screen reader does; it needs a display (the offscreen platform has no bridge). --pace=N keeps
# to N actions a minute (a person's is about 80). Other options go to bench_soak as they are
# (--open-files=N: the file dialog alone, N times).
set -euo pipefail
driver=()
while [[ ${1:-} == --* ]]; do
  case $1 in
    --a11y) driver+=(--read-tree) a11y=1 ;;
    *) driver+=("$1") ;;
  esac
  shift
done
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
elif [[ -n ${a11y:-} ]]; then
  echo "--a11y needs a display number: the offscreen platform has no accessibility bridge" >&2
  exit 2
else
  export QT_QPA_PLATFORM=offscreen
fi
# The bridge connects at start when this is set; the session bus starts the accessibility bus
# (org.a11y.Bus) on the first request.
[[ -n ${a11y:-} ]] && export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The file dialogs keep their state in the settings of the home folder: a home of its own
# keeps the user's untouched.
home=$(mktemp -d)
trap 'rm -rf "$home"; [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true' EXIT
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home \
  dbus-run-session -- "$build/bin/bench_soak" "$minutes" "$samples" ${driver[@]+"${driver[@]}"}
