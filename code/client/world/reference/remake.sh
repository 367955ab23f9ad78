#!/usr/bin/env bash
# Makes the reference pictures of suite "world_reference_images" again, after a
# deliberate change of what they show: the world's frames near the ground at
# 1280 x 720, drawn offscreen by zworld_shots of the build in the folder given (build/
# unless told) on the demo's database and the world's clips it made, in a folder of
# their own, then copied here. Look at each picture before it is committed.
#   code/client/world/reference/remake.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$here/../../../..
build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$top/cmake/run-with-private-home.sh" "$build/bin/zworld_shots" \
  "$build/demoplanet/demoplanet.zml2" "$build/world/clips" "$work" --extent=1280,720
cp "$work"/*.png "$here/"
