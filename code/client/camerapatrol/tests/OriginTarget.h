// The part of a controller test's target that every test shares: an inert clickable
// centred on the frame's origin, on no node (found: null), that fails to track a ray.
// A test's target adds its distances and bumpers.
#pragma once

#include <stdint.h>

#include "camerapatrol/CameraPatrol.h"
#include "navigatortest/InertClickable.h"

namespace CameraPatrolTest {

class OriginTarget : public NavigatorTest::InertClickable {
public:
    ZUtils::Result getNode(ZScene::Node** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getWorldPosition(ZMath::Vec3<float>& out) override
    {
        out = ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
        return ZUtils::kSuccess;
    }
    ZUtils::Result trackRay(const ZMath::Rayf&) override { return ZUtils::kFailure; }
};

} // namespace CameraPatrolTest
