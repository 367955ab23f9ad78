#!/usr/bin/env bash
# Makes the reference pictures of suite "reference_images" and of the main program's
# case "ReferenceImages" again, after a deliberate change of what they show:
#   - the demo program's shots at 1280 x 720 (the frame at orbit and the frame near the
#     ground), drawn offscreen by the build in the first folder given (build/ unless
#     told) on the clips and the database it made, in a folder of their own;
#   - the main program's menu and help page at 1280 x 720 on Xvfb at a fixed date,
#     which the test build in the second folder given (build-test/ unless told) writes
#     as it runs that case (its comparison fails while the old pictures differ), and a
#     city's page on the world ("city-page.png", of the world's case that opens it)
#     and the documentary's caption over its city ("documentary-caption.png", of the
#     world's case that plays it);
# then copied here. Look at each picture before it is committed.
#   code/client/demoplanet/reference/remake.sh [build folder] [test build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$here/../../../..
build=$(cd "${1:-$top/build}" && pwd)
tests=$(cd "${2:-$top/build-test}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots"
cp -r "$build/demoplanet/clips" "$build/demoplanet/demoplanet.zml2" "$work/"
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "$top/cmake/run-with-private-home.sh" \
  "$build/bin/zdemoplanet" "$work" --extent=1280,720 --frames=120 --shots="$work/shots"
cp "$work/shots/orbit.png" "$work/shots/surface.png" "$here/"
rm -f "$tests"/tests/x11_reference_{menu,help,city-page,documentary-caption}.png
ctest --test-dir "$tests" -R 'mainprogram_x11\.(ReferenceImages\.|WorldX11\.(ACityClicked|TheEarthsPageOffersTheDocumentary))' \
  --output-on-failure \
  >/dev/null || true
for name in menu help city-page documentary-caption; do
  cp "$tests/tests/x11_reference_$name.png" "$here/$name.png"
done
