// A value moved linearly in time toward a target, stepped by its owner: the fades of
// the 3D markup items, the marker labels and the menu's overlays.
#pragma once

namespace HV {

// Lands exactly on the target; a fade over no time leaves the value where it is.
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
