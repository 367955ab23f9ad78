// A smoothed input: pending input blended into a value at a rate that ramps from the
// rest rate to the held rate within the ramp time after a press, and falls back to the
// rest rate at the release, which leaves the value to decay slowly: momentum.
#pragma once

namespace HV {

class Smoother {
public:
    Smoother(float restRate, float heldRate, float rampTime)
        : mRestRate(restRate), mHeldRate(heldRate), mRampTime(rampTime)
    {}

    void press()
    {
        mActive = true;
        mPending = 0.0f;
        mRampLeft = mRampTime;
    }
    void release() { mActive = false; }
    void add(float input) { mPending += input; }
    void update(float timeStep, float extra);
    float value() const { return mValue; }
    void zeroValue() { mValue = 0.0f; }
    void clear();

private:
    bool mActive = false;
    float mRampLeft = 0.0f;
    float mPending = 0.0f;
    float mValue = 0.0f;
    float mRestRate;
    float mHeldRate;
    float mRampTime;
};

} // namespace HV
