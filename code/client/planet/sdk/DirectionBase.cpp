// The tangent-frame tracker's step.
#include "DirectionBase.h"

#include <math.h>

namespace HV {

// The new side comes from the old forward and the new up, so each step depends on the frame that
// the previous call stored.
void DirectionBase::update(const ZMath::Vec3<float>& p, ZMath::Vec3<float>& side, ZMath::Vec3<float>& forward,
                           ZMath::Vec3<float>& up, ZMath::Vec2<float>& angles)
{
    const float len = p.length();
    if (len == 0.0f) {
        side = mSide;
        forward = mForward;
        angles = mAngles;
        return;
    }
    ZMath::normalize(up, p);
    ZMath::Vec3<float> newSide;
    if (!mInitialised) {
        // A point on the y axis gives a zero cross product and no side, so the tracker stays
        // uninitialised and the next call starts from the y axis again.
        ZMath::normalize(newSide, ZMath::cross(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), up));
        if (newSide.x != 0.0f || newSide.y != 0.0f || newSide.z != 0.0f)
            mInitialised = true;
    } else {
        // Measured against the old side and forward, before they are replaced below. A step of 1
        // along the side at distance 1 lowers the angle by atan2(1, 1), about 0.785.
        const ZMath::Vec3<float> d = p - mLastPosition;
        mAngles.x -= atan2f(ZMath::dot(d, mSide), len);
        mAngles.y -= atan2f(ZMath::dot(d, mForward), len);
        ZMath::normalize(newSide, ZMath::cross(mForward, up));
    }
    ZMath::Vec3<float> newForward;
    ZMath::normalize(newForward, ZMath::cross(up, newSide));
    side = newSide;
    forward = newForward;
    mSide = newSide;
    mForward = newForward;
    mUp = up;
    mLastPosition = p;
    angles = mAngles;
}

} // namespace HV
