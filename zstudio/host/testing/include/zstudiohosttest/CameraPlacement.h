// Where the editor's drawing tests put their camera: behind a transform of its own,
// looking from a point toward the origin.
//
//     ZStudioHostTest::aimAtOrigin(eye.get(), lens.get(), ZMath::Vec3<float>(0.0f, 5.0f, -10.0f));
#pragma once

#include "zmath/Vector.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"

namespace ZStudioHostTest {

// Places the eye at `at`, turned toward the origin with +y up, and links the camera's
// world matrix to it: clipped at 0.1 and 1000, a horizontal angle of one radian.
void aimAtOrigin(ZScene::Transform* eye, ZScene::Camera* lens, const ZMath::Vec3<float>& at);

} // namespace ZStudioHostTest
