/*
 * Advances one clock, mTime, that the bound playouts read through mTimeAttribute, so moving the
 * time is enough to move every driven attribute. play only records the animation and sets
 * mPendingBind; the next tick, or passEnd within the same tick, does the binding. When time runs
 * past an end, passEnd follows the chain and the tick goes on with the time left. Listeners are
 * called in the middle of this and may call play themselves, so state is checked again after each
 * notification.
 */
#include "AnimatorImpl.h"

#include <algorithm>

#include "zanimation/Chain.h"
#include "zutils/EnumWalk.h"
#include "zutils/LogSite.h"

namespace ZAnimation {

namespace {

// The animations one tick may pass through: a loop of chained animations of no
// length would otherwise never use up the tick's time.
constexpr int kMaxStepsPerTick = 256;

} // namespace

AnimatorImpl::AnimatorImpl(ZUtils::Unknown* outer)
    : ImplementAggregatable(outer), mTimeAttribute(ZUtils::make<PlayoutClock>(kAttrTime, &mTime))
{
    setTicking(true);
}

AnimatorImpl::~AnimatorImpl()
{
    // Comes first so that no attribute keeps a playout of this animator as its generator.
    unbind();
    mAnimation = nullptr;
    if (mTicking) {
        ZMessage::CTickBroadcaster ticks;
        if (ticks)
            ticks->removeListener(static_cast<ZMessage::TickListener*>(this));
    }
    mListeners.clear();
    // Playouts held elsewhere may still read the time: they read 0 from now on.
    if (mTimeAttribute)
        mTimeAttribute->detach();
}

ZUtils::Result AnimatorImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    if (!mAnimation)
        return ZUtils::kSuccess;
    // Listeners, chains or the target may drop the last outside reference.
    ZUtils::Ptr<Animator> self(this);
    // Comes before the time check, so a new animation is bound and its start announced even when
    // the time scale is 0.
    if (mPendingBind)
        bind();
    float remaining = mTimeScale * seconds;
    // Written as a negated comparison so that a NaN also ends the tick here.
    if (!(remaining > 0.0f))
        return ZUtils::kSuccess;
    for (int step = 0; remaining > 0.0f && mAnimation && step < kMaxStepsPerTick; ++step) {
        mTime += remaining * mSpeed;
        float duration = mAnimation->getDuration();
        float overflow;
        if (mTime < 0.0f) {
            overflow = -mTime;
            mTime = 0.0f;
        } else if (mTime > duration) {
            // Forward example: at time 2.5 of a 3 second animation, speed 2 and 0.5 seconds give
            // 3.5. The overflow is 0.5, the time stops at 3, and 0.5 / 2 = 0.25 seconds are left
            // for what follows. Landing exactly on 3 is not yet an end.
            overflow = mTime - duration;
            mTime = duration;
        } else {
            break;
        }
        remaining = mSpeed != 0.0f ? overflow / mSpeed : 0.0f;
        passEnd(remaining);
    }
    return ZUtils::kSuccess;
}

void AnimatorImpl::passEnd(float& remaining)
{
    // Keeps the finished animation alive while its chain is queried and while listeners may
    // replace mAnimation.
    ZUtils::Ptr<Animation> ended = mAnimation;
    ZUtils::Ptr<AnimationChain> chain;
    ZUtils::Ptr<Animation> next;
    float nextSpeed = 0.0f;
    float nextOffset = 0.0f;
    if (ZUtils::succeeded(chain.query(ended.get())))
        chain->getNext(next.put(), &nextSpeed, &nextOffset);
    if (next) {
        notify(kAnimationChained);
        // A pending bind here means a listener has just started another animation, which then
        // takes precedence over the chained one.
        if (!mPendingBind) {
            play(next.get(), nextSpeed);
            // Has to follow play, which resets the time to an end of the new animation.
            setPosition(nextOffset);
        }
    } else {
        notify(kAnimationEnd);
    }
    // Lets the new animation use up the time left. Without a pending bind, because nothing follows
    // or the animation chains to itself, the rest of the tick is dropped.
    if (mPendingBind)
        bind();
    else
        remaining = 0.0f;
}

// Needs a non-null mAnimation, which mPendingBind guarantees: play sets it only for a real
// animation and stop clears it.
void AnimatorImpl::bind()
{
    mPendingBind = false;
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> pairs;
    if (mTarget && ZUtils::succeeded(mAnimation->getAnimatedAttributes(pairs.put())) && pairs) {
        mBindings.reserve(mBindings.size() + pairs->remaining());
        ZUtils::forEachItem(pairs.get(), [&](const ZUtils::SymbolPlusSlot& pair) {
            Binding binding;
            // Attributes the target does not offer are skipped, so an animation can play on a
            // target that has only some of them.
            if (ZUtils::failed(mTarget->getAttribute(pair.symbol, pair.slot, binding.attribute.put())) ||
                !binding.attribute)
                return;
            if (ZUtils::failed(mAnimation->createPlayout(pair.symbol, pair.slot, binding.playout.put())) ||
                !binding.playout)
                return;
            binding.playout->setTimeSource(mTimeAttribute.get());
            ZUtils::Ptr<DeltaPlayout> delta;
            // A delta playout gets the attribute as its start value before it becomes that
            // attribute's generator.
            if (ZUtils::succeeded(delta.query(binding.playout.get())))
                delta->setStartValue(binding.attribute.get());
            binding.attribute->setGenerator(binding.playout.get());
            mBindings.push_back(std::move(binding));
        });
    }
    notify(kAnimationStart);
}

void AnimatorImpl::unbind()
{
    for (Binding& binding : mBindings) {
        ZUtils::Ptr<ZShell::ValueGenerator> current;
        binding.attribute->getGenerator(current.put());
        // Another animator may have put its own generator on the attribute since; that one must
        // stay.
        if (current.get() == static_cast<ZShell::ValueGenerator*>(binding.playout.get()))
            binding.attribute->setGenerator(nullptr);
    }
    mBindings.clear();
}

void AnimatorImpl::notify(uint32_t event)
{
    // Uses an index and reads the size anew each time because a listener may add others during the
    // call, which can move the storage. One added this way also receives the current event.
    for (size_t i = 0; i < mListeners.size();) {
        if (!mListeners[i]) {
            mListeners.erase(mListeners.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        mListeners[i]->animatorStateChanged(this, event);
        ++i;
    }
}

ZUtils::Result AnimatorImpl::play(Animation* animation, float speed)
{
    mSpeed = speed;
    // Backward play starts at the end: speed -1 on a 3 second animation begins at 3.
    mTime = speed >= 0.0f || !animation ? 0.0f : animation->getDuration();
    // Playing the current animation again only rewinds it and changes its speed; the bindings stay
    // and no new start is announced.
    if (animation == mAnimation.get())
        return ZUtils::kSuccess;
    unbind();
    mAnimation = animation;
    mPendingBind = animation != nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result AnimatorImpl::stop()
{
    if (!mAnimation)
        return ZUtils::kSuccess;
    unbind();
    mAnimation = nullptr;
    mPendingBind = false;
    return ZUtils::kSuccess;
}

ZUtils::Result AnimatorImpl::getAnimation(Animation** out)
{
    *out = ZUtils::Ptr<Animation>(mAnimation).detach();
    return mAnimation ? ZUtils::kSuccess : kNoAnimation;
}

ZUtils::Result AnimatorImpl::setAnimating(ZShell::AttributeProvider* target)
{
    // The target is fixed while an animation is set, so stop has to come first.
    if (mAnimation) {
        Z_LOG_WARNING("animation", "Animator::setAnimating() failed, already playing");
        return ZUtils::kFailure;
    }
    if (target == mTarget.get())
        return ZUtils::kSuccess;
    unbind();
    mTarget = target;
    return ZUtils::kSuccess;
}

ZUtils::Result AnimatorImpl::getAnimating(ZShell::AttributeProvider** out)
{
    *out = ZUtils::Ptr<ZShell::AttributeProvider>(mTarget).detach();
    return mTarget ? ZUtils::kSuccess : ZUtils::kFailure;
}

float AnimatorImpl::getPosition()
{
    if (!mAnimation)
        return 0.0f;
    float duration = mAnimation->getDuration();
    return duration == 0.0f ? 0.0f : mTime / duration;
}

ZUtils::Result AnimatorImpl::setPosition(float fraction)
{
    if (!mAnimation)
        return ZUtils::kFailure;
    // The fraction is not clamped; 0.25 of a 4 second animation sets 1 second.
    mTime = mAnimation->getDuration() * fraction;
    return ZUtils::kSuccess;
}

ZUtils::Result AnimatorImpl::addListener(AnimatorListener* listener)
{
    if (!listener || std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
        return ZUtils::kFailure;
    mListeners.push_back(listener);
    return ZUtils::kSuccess;
}

ZUtils::Result AnimatorImpl::removeListener(AnimatorListener* listener)
{
    auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (!listener || found == mListeners.end())
        return ZUtils::kFailure;
    *found = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result AnimatorImpl::setTicking(bool ticking)
{
    if (ticking == mTicking)
        return ZUtils::kSuccess;
    mTicking = ticking;
    ZMessage::CTickBroadcaster ticks;
    if (!ticks)
        return ZUtils::lastError();
    auto* listener = static_cast<ZMessage::TickListener*>(this);
    return ticking ? ticks->addListener(listener, 0, 0.0f, 0, 0) : ticks->removeListener(listener);
}

} // namespace ZAnimation
