/*
 * Wraps the playouts of the next animation in tweening ones and reports a start offset that fits
 * where the tween leaves off. Everything depends on mNext: without an animation there, attributes
 * and playouts fail, while getNext still succeeds and hands out null.
 */
#include "AnimationTweenerImpl.h"

#include <algorithm>

#include "MarkModified.h"
#include "TweenerPlayout.h"
#include "zio/StoredVersion.h"

namespace ZAnimation {

ZUtils::Result AnimationTweenerImpl::getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out)
{
    if (!mNext.animation)
        return ZUtils::kFailure;
    return mNext.animation->getAnimatedAttributes(out);
}

ZUtils::Result AnimationTweenerImpl::createPlayout(uint32_t id, uint32_t slot, Playout** out)
{
    *out = nullptr;
    if (!mNext.animation)
        return ZUtils::kFailure;
    ZUtils::Ptr<Playout> inner;
    ZUtils::Result result = mNext.animation->createPlayout(id, slot, inner.put());
    if (ZUtils::failed(result))
        return result;
    if (!inner)
        return ZUtils::kFailure;
    // Only the sign of the speed is passed on: -2 gives -1, and 0 counts as forward.
    float direction = mNext.speed < 0.0f ? -1.0f : 1.0f;
    *out = new (ZUtils::CAllocator::theAllocator())
        TweenerPlayout(mDuration, mNext.animation.get(), inner.get(), mActive, direction, mNext.offset);
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result AnimationTweenerImpl::getNext(Animation** next, float* speed, float* offset)
{
    mNext.handOut(next, speed, offset);
    // Stays 0 if the caller wants no offset or nothing follows, which guards both the division and
    // the write through offset below.
    float d = offset && mNext.animation ? mNext.animation->getDuration() : 0.0f;
    if (mActive && d > 0.0f) {
        // The next animation is taken to run at unit rate during the tween. With d = 4, an offset
        // of 0.25, a positive speed and mDuration = 1, reached is 1 + 1 = 2 and the offset becomes
        // 0.5. The clamp keeps a long tween from leaving the range 0 to 1.
        float reached = d * mNext.offset + (mNext.speed >= 0.0f ? mDuration : -mDuration);
        *offset = std::clamp(reached / d, 0.0f, 1.0f);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationTweenerImpl::setNext(Animation* next, float speed, float offset)
{
    mNext.set(next, speed, offset);
    markModified(static_cast<AnimationTweener*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationTweenerImpl::setDuration(float seconds)
{
    mDuration = seconds;
    markModified(static_cast<AnimationTweener*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationTweenerImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    // The two forms share this code, so the flag picks the class id under which the object is
    // stored.
    return ZIO::describePersistent(info, mActive ? CActiveAnimationTweener::kCLSID : CStaticAnimationTweener::kCLSID,
                                   1);
}

ZUtils::Result AnimationTweenerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    ZUtils::Result result;
    if (ZUtils::failed(result = codec->codeBool("active", &mActive)) ||
        ZUtils::failed(result = codec->codeFloat("duration", &mDuration)))
        return result;
    return mNext.persist(codec);
}

} // namespace ZAnimation
