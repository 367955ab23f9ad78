/*
 * Blends one attribute on demand: refresh does work only when the play fraction or the animation's
 * change counter has moved. It then has the animation bring its weights up to date, matches one
 * sub-playout to each weight and sums their values. The sub-playouts share one inner clock, which
 * evaluate sets before each read, so they have to be read one after another.
 */
#include "BlendPlayoutImpl.h"

#include <algorithm>
#include <cmath>

#include "BlendedAnimationImpl.h"

namespace ZAnimation {

// The counter starts one behind the animation's, so the first refresh computes even at fraction 0,
// the value mLastFraction begins with.
BlendPlayoutImpl::BlendPlayoutImpl(BlendedAnimationImpl* animation, uint32_t id, uint32_t slot, uint32_t kind)
    : mHeld(animation), mAnimation(animation), mId(id), mSlot(slot), mKind(kind),
      mRememberedDuration(animation->getDuration()), mComputedCounter(animation->changeCounter() - 1),
      mInnerTimeAttribute(ZUtils::make<PlayoutClock>(kAttrTime, &mInnerTime))
{}

BlendPlayoutImpl::~BlendPlayoutImpl()
{
    mAnimation->playoutGone(this);
    // The sub-playouts go before the clock they read; the clock is then detached, since another
    // holder could outlive mInnerTime.
    mSubPlayouts.clear();
    if (mInnerTimeAttribute)
        mInnerTimeAttribute->detach();
}

void BlendPlayoutImpl::refresh()
{
    float fraction = getTime() / mRememberedDuration;
    if (fraction == mLastFraction && mComputedCounter == mAnimation->changeCounter())
        return;
    // The weights are brought up to date before the sub-playouts are matched to them.
    mRememberedDuration = mAnimation->getDuration();
    // weightsChanged tells of a different set of animations, not of different amounts, so a mere
    // shift of weights keeps the sub-playouts.
    if (mAnimation->weightsChanged() || mSubPlayouts.empty() || mSubPlayouts.size() != mAnimation->weights().size())
        rebuild();
    evaluate(fraction);
    mComputedCounter = mAnimation->changeCounter();
    mLastFraction = fraction;
}

void BlendPlayoutImpl::rebuild()
{
    SubPlayouts previous;
    previous.swap(mSubPlayouts);
    for (const auto& [animation, weight] : mAnimation->weights()) {
        ZUtils::Ptr<Playout> playout;
        for (auto& [old, oldAnimation] : previous)
            if (oldAnimation == animation.get())
                playout = old;
        if (!playout && ZUtils::succeeded(animation->createPlayout(mId, mSlot, playout.put())) && playout)
            playout->setTimeSource(mInnerTimeAttribute.get());
        // A playout that could not be made still takes its place as null, which keeps index i the
        // same in both lists; evaluate gives it weight 0.
        mSubPlayouts.emplace_back(playout, animation.get());
    }
}

void BlendPlayoutImpl::evaluate(float fraction)
{
    const BlendedAnimationImpl::Weights& weights = mAnimation->weights();
    size_t n = std::min(weights.size(), mSubPlayouts.size());
    bool quaternion = mKind == ZShell::kAttributeQuat4f;
    std::vector<std::pair<ZMath::Vec4f, float>> parts;
    parts.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        ZMath::Vec4f v(0.0f);
        float w = 0.0f;
        if (Playout* sub = mSubPlayouts[i].first.get()) {
            // Fraction 0.25 reads an animation of length 2 at 0.5 and one of length 4 at 1.0.
            mInnerTime = weights[i].first->getDuration() * fraction;
            sub->getVec4f(v);
            w = weights[i].second;
        }
        parts.emplace_back(v, w);
    }
    // Quaternions are aligned with the most heavily weighted one: the unweighted sum
    // of two unit quaternions lies within 90 degrees of both, so it would never turn
    // one of an opposite pair round.
    ZMath::Vec4f reference(0.0f);
    float heaviest = -1.0f;
    for (const auto& [v, w] : parts) {
        if (std::fabs(w) > heaviest) {
            heaviest = std::fabs(w);
            reference = v;
        }
    }
    mValue = ZMath::Vec4f(0.0f);
    for (const auto& [v, w] : parts) {
        float weight = w;
        // v and -v are the same rotation, so turning the sign of the weight loses nothing.
        if (quaternion && ZMath::dot(v, reference) < 0.0f)
            weight = -weight;
        mValue += v * weight;
    }
    if (quaternion)
        mValue = ZMath::normalize(mValue);
    else if (mKind == ZShell::kAttributeVec3f)
        mValue.w = 1.0f;
}

} // namespace ZAnimation
