// A value that moves linearly to a target over a given time, stepped by the tick.
#pragma once

namespace HV {

class FadeValue {
public:
    void set(float value)
    {
        mCurrent = mTarget = value;
        mRemaining = 0.0f;
    }
    void fadeTo(float value, float seconds)
    {
        mTarget = value;
        mRemaining = seconds;
    }
    void update(float seconds)
    {
        if (mRemaining <= 0.0f)
            return;
        if (mRemaining <= seconds) {
            mCurrent = mTarget;
            mRemaining = 0.0f;
            return;
        }
        mCurrent += (mTarget - mCurrent) * (seconds / mRemaining);
        mRemaining -= seconds;
    }
    float value() const { return mCurrent; }

private:
    float mCurrent = 0.0f;
    float mTarget = 0.0f;
    float mRemaining = 0.0f;
};

} // namespace HV
