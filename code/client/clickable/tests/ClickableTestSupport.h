// What the clickable tests share: a marker that records its label, placed transforms,
// spheres, and clickables built from them.
#pragma once

#include <string>

#include "clickable/ClickableClasses.h"
#include "misc/Shapes.h"
#include "zscene/Transform.h"
#include "zscenetest/PlacedTransform.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace ClickableTest {

using ZTest::symbol;
using ZMath::Vec3;
using ZUtils::Ptr;

class MarkerDouble final : public ZUtils::Implement<HV::Marker> {
public:
    float getFade() override { return 1.0f; }
    float getSize() override { return 1.0f; }
    ZUtils::Result setHighlighted(bool) override { return ZUtils::kSuccess; }
    float getViewingDistance() override { return 0.0f; }
    ZUtils::Result getNode(ZScene::Node** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setLabel(const char* text) override
    {
        label = text;
        return ZUtils::kSuccess;
    }

    std::string label;
};

using ZSceneTest::placedAt;

inline Ptr<HV::Shape> sphere(const Vec3<float>& centre, float radius)
{
    Ptr<HV::Sphere> made(HV::kSphereClass);
    made->setSpherePosition(centre);
    made->setSphereRadius(radius);
    return Ptr<HV::Shape>(made.get());
}

// A clickable of the class on the node, with a unit sphere for its region and near
// bumper, and the space body (none: it is one).
inline Ptr<HV::Clickable> clickableOn(ZScene::Node* node, uint32_t clickableClass, HV::Clickable* spaceBody = nullptr)
{
    Ptr<HV::Clickable> clickable(HV::CClickable::kCLSID);
    clickable->setNode(node);
    clickable->setClickableClass(clickableClass);
    clickable->setSpaceBody(spaceBody);
    clickable->setRegion(sphere(Vec3<float>(0.0f, 0.0f, 0.0f), 1.0f).get());
    clickable->setNearBumper(sphere(Vec3<float>(0.0f, 0.0f, 0.0f), 1.5f).get());
    return clickable;
}

} // namespace ClickableTest
