// The tweeners ("ZAnimation::CStaticAnimationTweener" and
// "ZAnimation::CActiveAnimationTweener"): an animation of its own duration that moves
// every attribute of the next animation from its bound value into that animation,
// then chains into it. The static form tweens towards the next animation frozen at
// its start offset; the active form lets it run during the tween.
#pragma once

#include "NextAnimation.h"
#include "zanimation/Chain.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class AnimationTweenerImpl : public ZUtils::ImplementAggregatable<AnimationTweener, ZIO::Persistent> {
public:
    AnimationTweenerImpl(ZUtils::Unknown* outer, bool active) : ImplementAggregatable(outer), mActive(active) {}

    float getDuration() override { return mDuration; }
    // Those of the next animation; kFailure without one.
    ZUtils::Result getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result createPlayout(uint32_t id, uint32_t slot, Playout** out) override;

    // An active tweener hands out the offset the next animation reaches during the tween.
    ZUtils::Result getNext(Animation** next, float* speed, float* offset) override;
    ZUtils::Result setNext(Animation* next, float speed, float offset) override;
    ZUtils::Result setDuration(float seconds) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    // Version 1: "active", "duration", "animation" (the next one), "offset", "speed".
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    bool mActive;
    float mDuration = 1.0f;
    NextAnimation mNext;
};

class StaticAnimationTweenerImpl final : public AnimationTweenerImpl {
public:
    explicit StaticAnimationTweenerImpl(ZUtils::Unknown* outer) : AnimationTweenerImpl(outer, false) {}
};

class ActiveAnimationTweenerImpl final : public AnimationTweenerImpl {
public:
    explicit ActiveAnimationTweenerImpl(ZUtils::Unknown* outer) : AnimationTweenerImpl(outer, true) {}
};

} // namespace ZAnimation
