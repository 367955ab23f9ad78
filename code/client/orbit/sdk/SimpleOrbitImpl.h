// The simple orbit ("HV::CSimpleOrbit"): a circle of the radius about the transform's
// parent, once per period.
#pragma once

#include "orbit/Orbiter.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

class SimpleOrbitImpl final : public ZUtils::ImplementAggregatable<SimpleOrbit, ZIO::Persistent> {
public:
    explicit SimpleOrbitImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setTransform(ZScene::Transform* transform) override
    {
        return ZUtils::setMember(mTransform, transform);
    }
    ZUtils::Result getTransform(ZScene::Transform** out) override { return ZUtils::handOut(mTransform, out); }
    // kFailure, the output untouched, while the period is 0 (no revolution to be in).
    ZUtils::Result getPosition(double julianDay, ZMath::Vec3<float>& out) override;
    float getPeriod() override { return mPeriod; }
    ZUtils::Result setRadius(float radius) override { return ZUtils::setMember(mRadius, radius); }
    ZUtils::Result setPeriod(float years) override { return ZUtils::setMember(mPeriod, years); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSimpleOrbit::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZScene::Transform> mTransform;
    float mPeriod = 0.0f;
    float mRadius = 1.0f;
};

} // namespace HV
