// The fade of the 3D markup items (HV::Markup, navigator/Clickables.h): each advances
// its fader in its own scene update or on the engine's ticks.
#pragma once

#include "navigator/Clickables.h"

namespace HV {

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
