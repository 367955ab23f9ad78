// The play-animation element ("ZShowPlan::CPlayAnimationElement"): plays one named
// animation of a binding (a set of animations and the object they drive) between two
// offsets into it at a speed, through an animator of its own; when its time is over it
// puts the driven position, scale and orientation attributes back as they were.
#pragma once

#include <stdint.h>

#include <map>

#include "zanimation/Animation.h"
#include "zanimation/Chain.h"
#include "zsshowplanbase/PlayWindowBase.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

class PlayAnimationElementImpl final
    : public PlayWindowBase<TaggableElementBase<TaggableElement, PlayAnimationElement, ZIO::Persistent,
                                                TimeElementExecutorFactory, TimeElementExecutor>> {
public:
    static constexpr ZUtils::UUID kCLSID = CPlayAnimationElement::kCLSID;

    explicit PlayAnimationElementImpl(ZUtils::Unknown* outer) : PlayWindowBase(outer) {}

    uint32_t getAnimation() override { return mAnimation; }
    ZUtils::Result setAnimation(const uint32_t& name) override;
    ZUtils::Result getBinding(ZAnimation::AnimationSetLink** out) override { return ZUtils::handOut(mBinding, out); }
    ZUtils::Result setBinding(ZAnimation::AnimationSetLink* binding) override;
    ZUtils::Result getAnimationLength(Time* out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override { return answerVersion1(kCLSID, info); }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // Start and resume play from the start offset plus the time into the element
    // (from the end offset backward at a negative speed): kFailure while playing or
    // without the named animation.
    ZUtils::Result resume(Time current) override;
    ZUtils::Result start() override { return startAt(Time(0)); }
    // Stops the animator once the element's time is over; always 0.
    ZUtils::Result tick(Time current) override;
    // Stops the animator and restores the attributes.
    ZUtils::Result stop() override;

private:
    // What an attribute was before the animation drove it: its generator (when it had
    // one) or its value.
    struct Saved {
        ZUtils::Ptr<ZShell::Attribute> attribute;
        ZUtils::Ptr<ZShell::ValueGenerator> generator;
        uint32_t kind = 0;
        ZMath::Vec4f value{0.0f};
    };

    // The named animation of the binding's set, or null.
    ZUtils::Ptr<ZAnimation::Animation> findAnimation();
    Time measure();
    ZUtils::Result startAt(Time intoElement);
    void saveAttributes();

    ZUtils::Ptr<ZAnimation::AnimationSetLink> mBinding;
    uint32_t mAnimation = 0;
    ZUtils::Ptr<ZAnimation::Animator> mAnimator;
    std::map<ZShell::Attribute*, Saved> mSaved;
};

} // namespace ZShowPlan
