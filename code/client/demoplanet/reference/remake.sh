#!/usr/bin/env bash
# Makes the reference pictures of suite "reference_images" again, after a deliberate
# change of what the demo planet looks like: the demo program's shots at 1280 x 720
# (the frame at orbit and the frame near the ground), drawn offscreen by the build in
# the folder given (build/ unless told) on the clips and the database it made, in a
# folder of their own, then copied here. Look at each picture before it is committed.
#   code/client/demoplanet/reference/remake.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../../../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots"
cp -r "$build/demoplanet/clips" "$build/demoplanet/demoplanet.zml2" "$work/"
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "$here/../../../../cmake/run-with-private-home.sh" \
  "$build/bin/zdemoplanet" "$work" --extent=1280,720 --frames=120 --shots="$work/shots"
cp "$work/shots/orbit.png" "$work/shots/surface.png" "$here/"
