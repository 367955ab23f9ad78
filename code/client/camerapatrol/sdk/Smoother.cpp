/*
 * Blends the input gathered since the last update into a running value, which decays when no input
 * comes.
 */
#include "Smoother.h"

#include <algorithm>

namespace HV {

void Smoother::update(float timeStep, float extra)
{
    float rate = mRestRate;
    if (mActive) {
        const float f = mRampLeft / mRampTime;
        // Half way through the ramp, rates 0.1 and 20 give 10.05.
        rate = (1.0f - f) * mHeldRate + mRestRate * f;
        mRampLeft = std::max(mRampLeft - timeStep, 0.0f);
    }
    const float w = std::min(rate * timeStep, 1.0f) + extra;
    mValue = mPending * w + (1.0f - w) * mValue;
    mPending = 0.0f;
}

void Smoother::clear()
{
    mActive = false;
    mRampLeft = 0.0f;
    mPending = 0.0f;
    mValue = 0.0f;
}

} // namespace HV
