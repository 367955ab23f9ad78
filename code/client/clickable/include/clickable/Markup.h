// The fade of the 3D markup items (markers, drop poles, hoops): each advances its fade
// in its own scene update; at 0 the item is not drawn.
//
//     markup->fadeTo(1.0f, 0.5f);   // fully shown after half a second of updates
#pragma once

#include "zutils/Unknown.h"

namespace HV {

class Markup : public ZUtils::Unknown {
public:
    Z_INTERFACE(Markup, ZUtils::Unknown, "{53E9E49E-1F07-11DF-8400-00044B03032B}");

    // Shown at once; a running fade stops.
    virtual ZUtils::Result setFade(float value) = 0;
    // Linearly from the current value to the target over the seconds of updates.
    virtual ZUtils::Result fadeTo(float target, float seconds) = 0;
    virtual float getFade() = 0;
};

// A value moved linearly in time toward a target, landing on it exactly.
class LinearFader {
public:
    void set(float value)
    {
        mValue = value;
        mTarget = value;
        mTimeLeft = 0.0f;
    }
    void fadeTo(float target, float seconds)
    {
        mTarget = target;
        mTimeLeft = seconds;
    }
    void step(float timeStep)
    {
        if (mTimeLeft <= 0.0f)
            return;
        if (mTimeLeft <= timeStep) {
            mTimeLeft = 0.0f;
            mValue = mTarget;
            return;
        }
        mValue += (mTarget - mValue) * (timeStep / mTimeLeft);
        mTimeLeft -= timeStep;
    }
    float value() const { return mValue; }
    bool running() const { return mTimeLeft > 0.0f; }

private:
    float mValue = 0.0f;
    float mTarget = 0.0f;
    float mTimeLeft = 0.0f;
};

} // namespace HV
