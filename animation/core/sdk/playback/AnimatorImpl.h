// The animator ("ZAnimation::CAnimator"): plays one animation on the attributes of
// one target, advancing its time on the engine's ticks, chaining into follow-on
// animations and telling its listeners of starts, ends and chains.
#pragma once

#include <vector>

#include "PlayoutClock.h"
#include "zanimation/Animation.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZAnimation {

class AnimatorImpl final : public ZUtils::ImplementAggregatable<Animator> {
public:
    explicit AnimatorImpl(ZUtils::Unknown* outer);
    ~AnimatorImpl() override;

    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    ZUtils::Result play(Animation* animation, float speed) override;
    ZUtils::Result stop() override;
    ZUtils::Result getAnimation(Animation** out) override;
    ZUtils::Result setAnimating(ZShell::AttributeProvider* target) override;
    ZUtils::Result getAnimating(ZShell::AttributeProvider** out) override;
    float getTimeScale() override { return mTimeScale; }
    ZUtils::Result setTimeScale(float scale) override { return ZUtils::setMember(mTimeScale, scale); }
    float getPosition() override;
    ZUtils::Result setPosition(float fraction) override;
    ZUtils::Result addListener(AnimatorListener* listener) override;
    ZUtils::Result removeListener(AnimatorListener* listener) override;
    bool isTicking() override { return mTicking; }
    ZUtils::Result setTicking(bool ticking) override;

private:
    struct Binding {
        ZUtils::Ptr<Playout> playout;
        ZUtils::Ptr<ZShell::Attribute> attribute;
    };

    // Binds a playout of the animation to every driven attribute the target offers,
    // then tells "AnimationStart".
    void bind();
    // Takes the playouts off the attributes that still have them.
    void unbind();
    void notify(uint32_t event);
    // One step past an end: chains or ends; the leftover time in *remaining.
    void passEnd(float& remaining);

    ZUtils::Ptr<ZShell::AttributeProvider> mTarget;
    ZUtils::Ptr<Animation> mAnimation;
    ZUtils::Ptr<PlayoutClock> mTimeAttribute;
    float mTime = 0.0f;
    float mSpeed = 0.0f;
    float mTimeScale = 1.0f;
    bool mTicking = false;
    std::vector<Binding> mBindings;
    // Not counted; removed entries become null and are dropped by the next notify.
    std::vector<AnimatorListener*> mListeners;
    bool mPendingBind = false;
};

} // namespace ZAnimation
