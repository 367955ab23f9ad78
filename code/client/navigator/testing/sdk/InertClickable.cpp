#include "navigatortest/InertClickable.h"

namespace NavigatorTest {

ZUtils::Result InertClickable::getNode(ZScene::Node** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

ZUtils::Result InertClickable::getWorldPosition(ZMath::Vec3<float>&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertClickable::getMarker(HV::Marker** out)
{
    *out = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result InertClickable::getSpaceBody(HV::Clickable** out)
{
    *out = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result InertClickable::trackRay(const ZMath::Rayf&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertClickable::intersectRay(const ZMath::Rayf&, float&)
{
    return ZUtils::kFalse;
}

} // namespace NavigatorTest
