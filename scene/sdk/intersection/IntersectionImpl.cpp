/*
 * Hands out what the hit record holds: both object getters go through one helper over the counted
 * pointers, while the coordinate and matrix are copied into the caller's storage and report
 * success.
 */
#include "IntersectionImpl.h"

namespace ZScene {

namespace {

template <class T>
ZUtils::Result give(const ZUtils::Ptr<T>& held, T** out)
{
    return ZUtils::handOut(held, out);
}

} // namespace

ZUtils::Result IntersectionImpl::getNode(ZUtils::Unknown** out)
{
    return give(mNode, out);
}

ZUtils::Result IntersectionImpl::getSubIntersection(Intersection** out)
{
    return give(mInner, out);
}

ZUtils::Result IntersectionImpl::getCoord(ZMath::Vec3<float>& out)
{
    out = mCoord;
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionImpl::getMatrix(ZMath::Matrix4f& out)
{
    out = mMatrix;
    return ZUtils::kSuccess;
}

} // namespace ZScene
