// The HV1 play animation element ("HV::CHV1PlayAnimationElement"): it plays a window of
// an animation of the first product generation with itself as the animated object, so
// that the tracks of slots 1 and 0 reach two inner transforms; every tick composes the
// two (slot 0 first), scales the translation and writes position, orientation and scale
// into the target's attributes.
#pragma once

#include <stdint.h>

#include "showplan/PlanElements.h"
#include "zio/StoredVersion.h"
#include "zscene/Transform.h"
#include "zsshowplanbase/PlayWindowBase.h"

namespace HV {

class HV1PlayAnimationElementImpl final
    : public ZShowPlan::PlayWindowBase<ZShowPlan::TaggableElementBase<
          ZShowPlan::TaggableElement, HV1PlayAnimationElement, ZIO::Persistent, ZShowPlan::TimeElementExecutorFactory,
          ZShowPlan::TimeElementExecutor, ZShell::AttributeProvider>> {
public:
    static constexpr ZUtils::UUID kCLSID = CHV1PlayAnimationElement::kCLSID;

    explicit HV1PlayAnimationElementImpl(ZUtils::Unknown* outer);

    ZUtils::Result getAnimation(ZAnimation::Animation** out) override { return ZUtils::handOut(mAnimation, out); }
    ZUtils::Result setAnimation(ZAnimation::Animation* animation) override;
    ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) override
    {
        return ZUtils::handOut(mTarget, out);
    }
    ZUtils::Result setAttributeProvider(ZShell::AttributeProvider* target) override
    {
        return storeSetting(mTarget, target);
    }
    ZUtils::Result getAnimationDuration(ZShowPlan::Time* out) override;
    float getScale() override { return mScale; }
    ZUtils::Result setScale(float scale) override { return changeSetting(mScale, scale); }

    // Slot 1 is transform 1's attributes, slot 0 transform 0's.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Connectors back, and the animation's duration from the loaded animation.
    ZUtils::Result onLoaded() override;

    // kFailure while running, or without an animation or a target.
    ZUtils::Result resume(ZShowPlan::Time time) override { return startAt(time - mCore.startTime()); }
    ZUtils::Result start() override { return startAt(ZShowPlan::Time(0)); }
    // Advances the animation and places the target; stops itself once the element's
    // duration has passed. 0.
    ZUtils::Result tick(ZShowPlan::Time time) override;
    ZUtils::Result stop() override;

private:
    ZUtils::Result startAt(ZShowPlan::Time offset);
    // The animation's duration, or 0 without an animation.
    ZShowPlan::Time measure();
    // The transform's local matrix with its translation times the scale.
    ZMath::Matrix4f scaledMatrix(ZScene::Transform* transform);

    ZUtils::Ptr<ZAnimation::Animation> mAnimation;
    ZUtils::Ptr<ZShell::AttributeProvider> mTarget;
    float mScale = 1.0f;
    ZUtils::Ptr<ZAnimation::Animator> mAnimator;
    ZUtils::Ptr<ZScene::Transform> mTransform1;
    ZUtils::Ptr<ZScene::Transform> mTransform0;
    float mLastTickTime = 0.0f;
};

} // namespace HV
