// The key animation capture element ("HV::CKeyAnimationCaptureElement"): a path of keys
// (position, orientation, time) captured from an attribute provider in the editing
// tools and played back on it, through key tracks and an animator, when the plan
// reaches the element. The element lasts until its latest key.
#pragma once

#include <stdint.h>

#include <vector>

#include "showplan/PlanElements.h"
#include "zanimation/KeyTrack.h"
#include "zio/StoredVersion.h"
#include "zsshowplanbase/StandardElementBase.h"

namespace HV {

class KeyAnimationCaptureElementImpl final
    : public ZShowPlan::StandardElementBase<
          ZShowPlan::TaggableElementBase<ZShowPlan::TaggableElement, KeyAnimationCaptureElement, ZIO::Persistent,
                                         ZShowPlan::TimeElementExecutorFactory, ZShowPlan::TimeElementExecutor>> {
public:
    static constexpr ZUtils::UUID kCLSID = CKeyAnimationCaptureElement::kCLSID;
    static constexpr uint32_t kVersion = 3;
    // The most keys a stored element may claim (the tools offer no more).
    static constexpr size_t kMostKeys = 1000000;

    explicit KeyAnimationCaptureElementImpl(ZUtils::Unknown* outer);

    ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) override
    {
        return ZUtils::handOut(mProvider, out);
    }
    ZUtils::Result setAttributeProvider(ZShell::AttributeProvider* provider) override
    {
        return storeSetting(mProvider, provider);
    }
    ZUtils::Result setKeyCount(uint32_t count) override;
    uint32_t getKeyCount() override { return static_cast<uint32_t>(mKeys.size()); }
    ZUtils::Result setCurrentKeyIndex(uint32_t index) override;
    uint32_t getCurrentKeyIndex() override { return mCurrentKey; }
    ZUtils::Result setCurrentKeyPosition(const ZMath::Vec3<float>& position) override;
    ZUtils::Result getCurrentKeyPosition(ZMath::Vec3<float>& out) override;
    ZUtils::Result setCurrentKeyOrientation(const ZMath::Quat4f& orientation) override;
    ZUtils::Result getCurrentKeyOrientation(ZMath::Quat4f& out) override;
    ZUtils::Result setCurrentKeyTime(float seconds) override;
    float getCurrentKeyTime() override;
    ZUtils::Result captureCurrentKey() override;
    ZUtils::Result setCaptureToggle(bool on) override;
    bool getCaptureToggle() override { return mCaptureToggle; }
    ZUtils::Result viewCurrentKey() override;
    ZUtils::Result setViewToggle(bool on) override;
    bool getViewToggle() override { return mViewToggle; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, kVersion);
    }
    // Reads versions 1 to 3 (before 3 the keys are spread evenly over the stored
    // duration; version 1 has two keys); writes version 3.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    ZUtils::Result resume(ZShowPlan::Time time) override { return startPlayback(time - mCore.startTime()); }
    ZUtils::Result start() override { return startPlayback(ZShowPlan::Time(0)); }
    // Stops the playback once the element's duration has passed; 0.
    ZUtils::Result tick(ZShowPlan::Time time) override;
    ZUtils::Result stop() override;

private:
    struct Key {
        ZMath::Vec3<float> position{0.0f, 0.0f, 0.0f};
        ZMath::Quat4f orientation = ZMath::Quat4f::identity();
        float time = 0.0f;
    };

    // The provider's position and orientation attributes (slot 0); false without both.
    bool findAttributes(ZUtils::Ptr<ZShell::Attribute>& position, ZUtils::Ptr<ZShell::Attribute>& orientation);
    void updateKeyDuration();
    ZUtils::Result startPlayback(ZShowPlan::Time offset);

    ZUtils::Ptr<ZShell::AttributeProvider> mProvider;
    std::vector<Key> mKeys = std::vector<Key>(2);
    uint32_t mCurrentKey = 0;
    bool mCaptureToggle = false;
    bool mViewToggle = false;
    ZUtils::Ptr<ZAnimation::Animator> mAnimator;
    ZUtils::Ptr<ZAnimation::TrackAnimation> mAnimation;
};

} // namespace HV
