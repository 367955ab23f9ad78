// The tangent-frame tracker: follows a point (the camera in the planet's coordinates)
// over the sphere from frame to frame and keeps a tangent frame at it, up pointing
// away from the centre. Two angles accumulate the negative arc by which the point
// moved along the old side and forward directions; the new side is derived from the
// old forward, so the frame turns with the motion instead of snapping to the world's
// y axis.
//
//     HV::DirectionBase tracker;                  // a plain member of its owner
//     tracker.update(camera, side, forward, up, angles);   // once per frame
#pragma once

#include "zmath/Vector.h"

namespace HV {

class DirectionBase {
public:
    // At the centre (p = 0) the stored side, forward and angles are written and up is
    // left as the caller had it; before the first frame was found they are zero.
    void update(const ZMath::Vec3<float>& p, ZMath::Vec3<float>& side, ZMath::Vec3<float>& forward,
                ZMath::Vec3<float>& up, ZMath::Vec2<float>& angles);

    bool isInitialised() const { return mInitialised; }

private:
    bool mInitialised = false;
    ZMath::Vec3<float> mLastPosition{0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> mSide{0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> mForward{0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> mUp{0.0f, 0.0f, 0.0f};
    ZMath::Vec2<float> mAngles{0.0f, 0.0f};
};

} // namespace HV
