// The ray tester's editor objects in zsscene: the handler of ZScene::RayTester and
// ZScene::CRayTester, whose page is empty (the rays are not edited there) and which
// offers the ray tester's visualiser: every ray drawn as an arrow in the ray tester's
// own space, in the view's gizmo colour while its ray hits something and in the
// complement of that colour while it hits nothing, recoloured frame by frame. An
// arrow is three lines: the shaft, then the two strokes of its head, from a tenth of
// the length back along the ray and a tenth of it to either side (across the ray and
// the world's up) to the end; a ray of length 0 gives three lines of length 0, one
// along the world's up takes its side across the world's x axis. The interface and
// class descriptions have name-based ids.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kRayTesterHandlerClass = ZUtils::UUID::literal("{786B2230-18B1-11DB-AFDA-00FFE4CA8D1F}");

} // namespace ZStudio
