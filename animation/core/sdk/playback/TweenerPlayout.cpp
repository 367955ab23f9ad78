/*
 * Blends one attribute from its start value towards the next animation's value. refresh clamps the
 * tween time, derives mInnerTime from it, and samples mInner, which reads that time through the
 * clock installed by the constructor. The mix lands in mValue.
 */
#include "TweenerPlayout.h"

#include <algorithm>

namespace ZAnimation {

TweenerPlayout::TweenerPlayout(float duration, Animation* target, Playout* inner, bool active, float direction,
                               float offset)
    : mTarget(target), mInner(inner), mInnerTimeAttribute(ZUtils::make<PlayoutClock>(kAttrTime, &mInnerTime)),
      mDuration(duration), mDirection(direction), mOffset(offset), mActive(active)
{
    mInner->setTimeSource(mInnerTimeAttribute.get());
}

TweenerPlayout::~TweenerPlayout()
{
    // The clock points into this object and may outlive it.
    if (mInnerTimeAttribute)
        mInnerTimeAttribute->detach();
}

ZUtils::Result TweenerPlayout::setStartValue(ZShell::ValueGenerator* start)
{
    if (start)
        start->getVec4f(mStart);
    // Matches mLastTime 0, so refresh at time 0 keeps the start value.
    mValue = mStart;
    mLastTime = 0.0f;
    return ZUtils::kSuccess;
}

void TweenerPlayout::refresh()
{
    float t = std::clamp(getTime(), 0.0f, std::max(mDuration, 0.0f));
    if (t == mLastTime)
        return;
    // Duration 4, offset 0.5, direction -1 and t 0.5 give 2 - 0.5 = 1.5.
    mInnerTime = mTarget->getDuration() * mOffset;
    if (mActive)
        mInnerTime += mDirection * t;
    float f = mDuration > 0.0f ? t / mDuration : 1.0f;
    if (mInner->getType() == ZShell::kAttributeQuat4f) {
        ZMath::Quat4f goal(0.0f, 0.0f, 0.0f, 1.0f);
        mInner->getQuat4f(goal);
        ZMath::Quat4f r = ZMath::interpolate(f, ZMath::Quat4f(mStart), goal);
        mValue = ZMath::normalize(ZMath::Vec4f(r.x, r.y, r.z, r.w));
    } else {
        ZMath::Vec4f v(0.0f);
        mInner->getVec4f(v);
        mValue = mStart + (v - mStart) * f;
    }
    mLastTime = t;
}

} // namespace ZAnimation
