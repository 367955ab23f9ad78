// The IAU/IAG orientation by index into the built-in models with periodic terms
// ("HV::CIndexedIAUIAGOrbitOrientation").
#pragma once

#include <stdint.h>

#include "orbit/OrbitOrientation.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace HV {

// An orientation that is fully described by a target transform and a model index. Nothing here
// moves the transform: OrbiterImpl::orient asks for it and for the turn at the date, and skips the
// object when either is not available.
class IndexedIAUIAGOrbitOrientationImpl final
    : public ZUtils::ImplementAggregatable<IndexedIAUIAGOrbitOrientation, ZIO::Persistent> {
public:
    explicit IndexedIAUIAGOrbitOrientationImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setTransform(ZScene::Transform* transform) override;
    ZUtils::Result getTransform(ZScene::Transform** out) override { return ZUtils::handOut(mTransform, out); }
    // kFailure, `out` untouched, for an index outside 0 to 11.
    ZUtils::Result getOrientation(double julianDay, ZMath::Quat4f& out) override;
    ZUtils::Result setIndex(int32_t index) override;
    int32_t getIndex() override { return mIndex; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // The 1 is the stored version; raise it when persist gains a field.
        return ZIO::describePersistent(info, CIndexedIAUIAGOrbitOrientation::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Neither member is derived from the other, so nothing needs rebuilding after a load.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZScene::Transform> mTransform;
    // Starts outside 0 to 11, so getOrientation answers kFailure until a usable index is stored.
    int32_t mIndex = -1;
};

} // namespace HV
