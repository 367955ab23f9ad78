#include "CameraRestReport.h"

#include <math.h>

#include <algorithm>

#include "NavigatorLog.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

using Vec3f = ZMath::Vec3<float>;

constexpr float kDegrees = 57.2957795f;

// Whether two poses differ: a step of the position beyond a millionth of the distance
// from the origin (or beyond a millionth of a unit), or a turn of the axes.
bool moved(const ZMath::Matrix4f& a, const ZMath::Matrix4f& b)
{
    const float reach = std::max(a.position().length(), 1.0f);
    if ((a.position() - b.position()).length() > 1.0e-6f * reach)
        return true;
    return (a.direction() - b.direction()).length() > 1.0e-5f || (a.up() - b.up()).length() > 1.0e-5f;
}

float degreesBetween(const Vec3f& a, const Vec3f& b)
{
    Vec3f na, nb;
    ZMath::normalize(na, a);
    ZMath::normalize(nb, b);
    return acosf(std::clamp(ZMath::dot(na, nb), -1.0f, 1.0f)) * kDegrees;
}

} // namespace

void CameraRestReport::step(float elapsed, const ZMath::Matrix4f& local, const ZMath::Matrix4f& camera, Clickable* body,
                            const char* target)
{
    // The first pose counts as a move: the camera's first rest is logged too.
    if (!mKnown || moved(local, mLast)) {
        mMoved = true;
        mKnown = true;
        mLast = local;
        mStillSeconds = 0.0f;
        mStillFrames = 0;
        return;
    }
    mStillSeconds += elapsed;
    ++mStillFrames;
    if (!mMoved || mStillSeconds < kRestSeconds || mStillFrames < kRestFrames)
        return;
    mMoved = false;
    Vec3f centre(0.0f, 0.0f, 0.0f);
    if (!body || ZUtils::failed(body->getRegionWorldCenter(centre)))
        return;
    const Vec3f position = camera.position();
    const Vec3f offset = position - centre;
    Vec3f vertical, direction, up;
    ZMath::normalize(vertical, offset);
    ZMath::normalize(direction, camera.direction());
    ZMath::normalize(up, camera.up());
    const float height = offset.length() - body->getRegionSurfaceRadius(position);
    // The screen's horizontal axis; the horizon is level when it lies square to the
    // vertical.
    Vec3f across;
    ZMath::normalize(across, ZMath::cross(direction, up));
    const float tilt = asinf(std::clamp(fabsf(ZMath::dot(across, vertical)), 0.0f, 1.0f)) * kDegrees;
    Z_LOG_INFO(kNavigatorCategory,
               "Camera at rest over %s: %.2f above the ground, %.1f degrees from looking straight down, horizon "
               "tilted %.1f degrees, up %.2f along the vertical",
               target && *target ? target : "its target", double(height), double(degreesBetween(direction, -vertical)),
               double(tilt), double(ZMath::dot(up, vertical)));
}

void CameraRestReport::reportNextRest()
{
    mMoved = true;
    mStillSeconds = 0.0f;
    mStillFrames = 0;
}

} // namespace HV
