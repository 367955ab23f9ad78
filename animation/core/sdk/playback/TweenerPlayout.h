// The playout a tweener makes for one attribute: from the value the attribute had
// when bound (the start) to the value of the next animation's playout of the same
// attribute, linearly over the tween (quaternions the short way, normalised).
#pragma once

#include "FourFloatPlayout.h"
#include "zattributes/TypedAttributes.h"

namespace ZAnimation {

class TweenerPlayout final : public FourFloatPlayout<DeltaPlayout> {
public:
    // `inner` is `target`'s playout of the attribute; its time source becomes the
    // tweener's inner time. `direction` is -1 or 1.
    TweenerPlayout(float duration, Animation* target, Playout* inner, bool active, float direction, float offset);
    ~TweenerPlayout() override;

    uint32_t getType() override { return mInner->getType(); }
    ZUtils::Result setStartValue(ZShell::ValueGenerator* start) override;

protected:
    void refresh() override;

private:
    ZUtils::Ptr<Animation> mTarget;
    ZUtils::Ptr<Playout> mInner;
    ZUtils::Ptr<PlayoutClock> mInnerTimeAttribute;
    ZMath::Vec4f mStart{0.0f};
    float mLastTime = 0.0f;
    float mDuration;
    float mDirection;
    float mOffset;
    float mInnerTime = 0.0f;
    bool mActive;
};

} // namespace ZAnimation
