// The IAU/IAG orientation with the linear model of six stored terms
// ("HV::CIAUIAGOrbitOrientation").
#pragma once

#include "orbit/OrbitOrientation.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace HV {

class IAUIAGOrbitOrientationImpl final : public ZUtils::ImplementAggregatable<IAUIAGOrbitOrientation, ZIO::Persistent> {
public:
    // outer is the object this one is aggregated into, handed straight to the base class.
    explicit IAUIAGOrbitOrientationImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setTransform(ZScene::Transform* transform) override;
    ZUtils::Result getTransform(ZScene::Transform** out) override { return ZUtils::handOut(mTransform, out); }
    // Always kSuccess.
    ZUtils::Result getOrientation(double julianDay, ZMath::Quat4f& out) override;

    // The six setters differ only in the field they pass to set, which stores the value unchecked
    // and marks the object as modified.
    ZUtils::Result setRightAscensionConstantTerm(float degrees) override { return set(mAlpha, degrees); }
    ZUtils::Result setRightAscensionTTerm(float degreesPerCentury) override { return set(mAlphaT, degreesPerCentury); }
    ZUtils::Result setDeclinationConstantTerm(float degrees) override { return set(mDelta, degrees); }
    ZUtils::Result setDeclinationTTerm(float degreesPerCentury) override { return set(mDeltaT, degreesPerCentury); }
    ZUtils::Result setWConstantTerm(float degrees) override { return set(mW, degrees); }
    ZUtils::Result setWDTerm(float degreesPerDay) override { return set(mWD, degreesPerDay); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // The 1 is the stored version. persist ignores the version it is given, so a change to the
        // stored fields needs a new number here and a branch there.
        return ZIO::describePersistent(info, CIAUIAGOrbitOrientation::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Nothing is derived from the stored terms, since getOrientation computes from them on each
    // call, so loading leaves nothing to rebuild.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Result set(float& field, float value);

    // May be null. getOrientation neither reads nor moves it.
    ZUtils::Ptr<ZScene::Transform> mTransform;
    // Degrees, with mAlphaT and mDeltaT per Julian century but mWD per day. With the defaults all
    // three angles are 0 at every date.
    float mAlpha = 0.0f;
    float mAlphaT = 0.0f;
    float mDelta = 0.0f;
    float mDeltaT = 0.0f;
    float mW = 0.0f;
    float mWD = 0.0f;
};

} // namespace HV
