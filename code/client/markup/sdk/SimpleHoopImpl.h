// The simple hoop ("HV::CSimpleHoop"): a markup drawn as a horizontal ring of its
// radius around its position transform. The hoop data it makes is drawn by the hoop
// drawer; its fade is the hoop data's.
#pragma once

#include <array>

#include "markup/Markups.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class SimpleHoopImpl final : public ZUtils::ImplementAggregatable<SimpleHoop, ZIO::Persistent> {
public:
    // Makes its hoop data (centred on the transform, for the plain hoop shader) and
    // registers it with the hoop drawer (when there is one).
    explicit SimpleHoopImpl(ZUtils::Unknown* outer);

    // The eight points of a ring of the radius in the x-z plane, 45 degrees apart,
    // starting on the positive x axis and turning right-handed about y.
    static std::array<ZMath::Vec3<float>, 8> ringPoints(float radius);

    ZUtils::Result setFade(float value) override;
    ZUtils::Result fadeTo(float target, float seconds) override;
    float getFade() override { return mHoop ? mHoop->getFade() : 0.0f; }
    ZUtils::Result setPositionTransform(ZScene::Transform* transform) override;
    ZUtils::Result setRadius(float radius) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSimpleHoop::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Hands the loaded transform to the hoop data and rebuilds the points.
    ZUtils::Result onLoaded() override;

private:
    void rebuildPoints();

    ZUtils::Ptr<ZScene::Transform> mPositionTransform;
    float mRadius = 0.0f;
    ZUtils::Ptr<HoopData> mHoop;
};

} // namespace HV
