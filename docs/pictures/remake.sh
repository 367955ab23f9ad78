#!/usr/bin/env bash
# Makes the README's pictures of the world again: the main program's case that takes
# them (at orbit and near the ground, offscreen, at a fixed date with the world's clock
# stopped) run by the test build in the folder given (build-test/ unless told), the
# middle of its two 1024 x 768 frames (16:9, below the logo and above the date lines)
# scaled to 640 x 360 with ImageMagick into this folder. Look at both before they are
# committed.
#   docs/pictures/remake.sh [test build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$here/../..
tests=$(cd "${1:-$top/build-test}" && pwd)
rm -f "$tests/tests/readme_world_orbit.png" "$tests/tests/readme_world_ground.png"
ctest --test-dir "$tests" -R '^mainprogram\.WorldWithContent\.TakesTheReadmesPicturesAtOrbitAndNearTheGround$' \
  --output-on-failure >/dev/null
for view in orbit ground; do
  convert "$tests/tests/readme_world_$view.png" -crop 1024x576+0+90 +repage -resize 640x360 -strip "PNG24:$here/world-$view.png"
done
