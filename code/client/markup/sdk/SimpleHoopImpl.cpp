/*
 * Wraps one hoop data object, made in the constructor, and passes fades, transform and ring points
 * on to it. If that object could not be made, the fade calls fail, while transform and radius are
 * still kept and their setters succeed. The points follow from the radius and are rebuilt whenever
 * it is set or loaded.
 */
#include "SimpleHoopImpl.h"

#include "MarkupList.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"

namespace HV {

SimpleHoopImpl::SimpleHoopImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer), mHoop(CHoopData::kCLSID)
{
    if (!mHoop)
        return;
    mHoop->setCentre(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    // Starting at rest at 0 lets the markup manager fade the hoop in once it is marked.
    mHoop->setFade(0.0f);
    mHoop->setShaderFlag(false);
    ZUtils::Ptr<HoopRenderer> renderer(CHoopRenderer::kCLSID);
    if (renderer)
        renderer->addHoop(mHoop.get());
}

std::array<ZMath::Vec3<float>, 8> SimpleHoopImpl::ringPoints(float radius)
{
    constexpr float kEighthTurn = 3.14159265358979f / 4.0f;
    ZMath::Matrix4f turn = ZMath::Matrix4f::identity;
    turn.setRotation(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), kEighthTurn);
    std::array<ZMath::Vec3<float>, 8> points;
    ZMath::Vec3<float> v(radius, 0.0f, 0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        // Stored before the turn, so point 0 is exactly (radius, 0, 0). With radius 2, point 1 is
        // about (1.414, 0, -1.414).
        points[i] = v;
        v = (ZMath::Vec4f(v, 1.0f) * turn).xyz();
    }
    return points;
}

ZUtils::Result SimpleHoopImpl::setFade(float value)
{
    return mHoop ? mHoop->setFade(value) : ZUtils::kFailure;
}

ZUtils::Result SimpleHoopImpl::fadeTo(float target, float seconds)
{
    return mHoop ? mHoop->fadeTo(target, seconds) : ZUtils::kFailure;
}

ZUtils::Result SimpleHoopImpl::setPositionTransform(ZScene::Transform* transform)
{
    mPositionTransform = transform;
    if (mHoop)
        mHoop->setTransform(transform);
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleHoopImpl::setRadius(float radius)
{
    mRadius = radius;
    rebuildPoints();
    return ZUtils::kSuccess;
}

void SimpleHoopImpl::rebuildPoints()
{
    if (!mHoop)
        return;
    const std::array<ZMath::Vec3<float>, 8> points = ringPoints(mRadius);
    for (uint32_t i = 0; i < points.size(); ++i)
        mHoop->setPoint(i, points[i]);
}

ZUtils::Result SimpleHoopImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // The points are not stored, since the radius is enough to compute them again.
    ZIO::codeObjectLink(codec, "positionTransform_", mPositionTransform, kLinkFlags);
    codec->codeFloat("radius", &mRadius);
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleHoopImpl::onLoaded()
{
    // Loading writes the members directly and bypasses the setters, so the hoop data has to be
    // brought up to date here.
    if (mHoop)
        mHoop->setTransform(mPositionTransform.get());
    rebuildPoints();
    return ZUtils::kSuccess;
}

} // namespace HV
