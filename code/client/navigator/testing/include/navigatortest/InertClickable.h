#pragma once
// A clickable for tests to derive from: it marks no node (kFailure), has no world
// position (kNotImplemented), no marker and no space body (null, 0), tracks no rays
// (kNotImplemented), is of class 0, is missed by every ray (1) and lies at distance 0.
// A test overrides what it watches.
#include <stdint.h>

#include "navigator/Clickables.h"
#include "zutils/Implement.h"

namespace NavigatorTest {

class InertClickable : public ZUtils::Implement<HV::Clickable> {
public:
    ZUtils::Result getNode(ZScene::Node** out) override;
    ZUtils::Result getWorldPosition(ZMath::Vec3<float>& out) override;
    ZUtils::Result getMarker(HV::Marker** out) override;
    ZUtils::Result getSpaceBody(HV::Clickable** out) override;
    bool isRayTracking() override { return false; }
    ZUtils::Result trackRay(const ZMath::Rayf& ray) override;
    uint32_t getClickableClass() override { return 0; }
    ZUtils::Result intersectRay(const ZMath::Rayf& ray, float& distance) override;
    float getDistance(const ZMath::Vec3<float>&) override { return 0.0f; }
};

} // namespace NavigatorTest
