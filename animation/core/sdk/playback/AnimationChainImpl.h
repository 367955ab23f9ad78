// The chain ("ZAnimation::CAnimationChain"): plays exactly like the animation it holds
// and names the animation that follows it, with its speed and start offset.
#pragma once

#include "NextAnimation.h"
#include "zanimation/Chain.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZAnimation {

class AnimationChainImpl final
    : public ZUtils::ImplementAggregatable<AnimationChain, AnimationHolder, ZIO::Persistent> {
public:
    explicit AnimationChainImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // Those of the held animation; with none held: 0 and kFailure.
    float getDuration() override;
    ZUtils::Result getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result createPlayout(uint32_t id, uint32_t slot, Playout** out) override;

    ZUtils::Result getNext(Animation** next, float* speed, float* offset) override;
    ZUtils::Result setNext(Animation* next, float speed, float offset) override;

    // The held animation is not stored and does not mark the chain modified.
    ZUtils::Result getAnimation(Animation** out) override;
    ZUtils::Result setAnimation(Animation* animation) override { return ZUtils::setMember(mHeld, animation); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CAnimationChain::kCLSID, 1);
    }
    // Version 1: "animation" (the next one), "offset", "speed".
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<Animation> mHeld;
    NextAnimation mNext;
};

} // namespace ZAnimation
