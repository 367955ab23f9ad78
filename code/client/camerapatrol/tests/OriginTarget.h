// The part of a controller test's target that every test shares: a clickable centred
// on the frame's origin, on no node, with no marker and no space body, that tracks no
// rays and is hit by none. A test's target adds its distances and bumpers.
#pragma once

#include <stdint.h>

#include "camerapatrol/CameraPatrol.h"
#include "zutils/Implement.h"

namespace CameraPatrolTest {

class OriginTarget : public ZUtils::Implement<HV::Clickable> {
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
    ZUtils::Result getMarker(HV::Marker** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSpaceBody(HV::Clickable** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    bool isRayTracking() override { return false; }
    ZUtils::Result trackRay(const ZMath::Rayf&) override { return ZUtils::kFailure; }
    uint32_t getClickableClass() override { return 0; }
    ZUtils::Result intersectRay(const ZMath::Rayf&, float&) override { return ZUtils::kFalse; }
};

} // namespace CameraPatrolTest
