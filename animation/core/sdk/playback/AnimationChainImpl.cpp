/*
 * Forwards duration, attributes and playouts to the held animation, while mNext separately keeps
 * what follows. An animator plays the chain through the first group and asks getNext only once
 * time has run past the end.
 */
#include "AnimationChainImpl.h"

#include "MarkModified.h"
#include "zio/StoredVersion.h"

namespace ZAnimation {

float AnimationChainImpl::getDuration()
{
    return mHeld ? mHeld->getDuration() : 0.0f;
}

ZUtils::Result AnimationChainImpl::getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out)
{
    if (!mHeld)
        return ZUtils::kFailure;
    return mHeld->getAnimatedAttributes(out);
}

ZUtils::Result AnimationChainImpl::createPlayout(uint32_t id, uint32_t slot, Playout** out)
{
    // Clears the result before failing, so a caller never reads a stale pointer.
    if (!mHeld) {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    return mHeld->createPlayout(id, slot, out);
}

ZUtils::Result AnimationChainImpl::getNext(Animation** next, float* speed, float* offset)
{
    mNext.handOut(next, speed, offset);
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationChainImpl::setNext(Animation* next, float speed, float offset)
{
    mNext.set(next, speed, offset);
    markModified(static_cast<AnimationChain*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationChainImpl::getAnimation(Animation** out)
{
    *out = ZUtils::Ptr<Animation>(mHeld).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationChainImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Only the follow-on is coded; after loading, mHeld has to be set again through setAnimation.
    if (version != 1)
        return ZUtils::kFailure;
    return mNext.persist(codec);
}

} // namespace ZAnimation
