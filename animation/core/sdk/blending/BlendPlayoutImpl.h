// The playout of a blended animation for one attribute: the weighted sum of the
// playouts of the weighted animations, each read at the same fraction of its own
// duration. Quaternions are aligned with the most heavily weighted one before they are
// added, and the result is normalised; a Vec3f blend has 1 as its fourth component.
#pragma once

#include <utility>
#include <vector>

#include "FourFloatPlayout.h"
#include "zattributes/TypedAttributes.h"

namespace ZAnimation {

class BlendedAnimationImpl;

class BlendPlayoutImpl final : public FourFloatPlayout<Playout> {
public:
    BlendPlayoutImpl(BlendedAnimationImpl* animation, uint32_t id, uint32_t slot, uint32_t kind);
    ~BlendPlayoutImpl() override;

    uint32_t getType() override { return mKind; }

protected:
    void refresh() override;

private:
    // (sub-playout, its animation): one per weighted animation, in the weights' order.
    using SubPlayouts = std::vector<std::pair<ZUtils::Ptr<Playout>, Animation*>>;

    void rebuild();
    void evaluate(float fraction);

    ZUtils::Ptr<Animation> mHeld;
    BlendedAnimationImpl* mAnimation;
    uint32_t mId;
    uint32_t mSlot;
    uint32_t mKind;
    float mRememberedDuration;
    int32_t mComputedCounter;
    float mLastFraction = 0.0f;
    SubPlayouts mSubPlayouts;
    ZUtils::Ptr<PlayoutClock> mInnerTimeAttribute;
    float mInnerTime = 0.0f;
};

} // namespace ZAnimation
