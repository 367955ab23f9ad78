/*
 * Puts an eye at a point, turns it towards the origin and has the lens take its world matrix from
 * that eye.
 */
#include "zstudiohosttest/CameraPlacement.h"

#include "zmath/Quat.h"
#include "zscene/Node.h"

namespace ZStudioHostTest {

void aimAtOrigin(ZScene::Transform* eye, ZScene::Camera* lens, const ZMath::Vec3<float>& at)
{
    // `at` must not be the origin itself, which would leave no direction to normalize.
    ZMath::Vec3<float> towards;
    ZMath::normalize(towards, ZMath::Vec3<float>(0.0f, 0.0f, 0.0f) - at);
    eye->setPosition(at);
    eye->setOrientation(ZMath::Quat4f(towards, ZMath::Vec3<float>(0.0f, 1.0f, 0.0f)));
    lens->setFrontClip(0.1f);
    lens->setBackClip(1000.0f);
    lens->setHAngle(1.0f);
    lens->setInput(ZScene::kAttrWorldMatrix, 0, eye, ZScene::kAttrWorldMatrix, 0);
}

} // namespace ZStudioHostTest
