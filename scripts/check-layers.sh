#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Fails when a viewer source includes a header of a layer above its own. The layers, from the
# bottom: model, io, scene, render, export, commands, ui; io and scene both stand on model only.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [model]="model"
  [io]="model io"
  [scene]="model scene"
  [render]="model scene render"
  [export]="model io scene render export"
  [commands]="model io scene render export commands"
  [ui]="model io scene render export commands ui"
)

status=0
while IFS= read -r file; do
  layer=${file#viewer/}
  layer=${layer%%/*}
  [ -n "${allowed[$layer]+set}" ] || continue
  while IFS= read -r included; do
    target=${included%%/*}
    [ -n "${allowed[$target]+set}" ] || continue
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "$file: includes $included, a layer above $layer"
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -- 'viewer/*.cpp' 'viewer/*.h')

[ $status -eq 0 ] && echo "layers: every viewer include points down"
exit $status
