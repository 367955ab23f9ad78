// The attract shot ("HV::CAttractShot"): a plan with its title, the class of clickables
// it is shot at and up to three places (longitude, latitude in degrees) that must be in
// daylight when it is chosen. Stored in version 3; versions 1 and 2 are read too.
#pragma once

#include "navigator/AttractShots.h"
#include "navigator/TitledPlanBase.h"
#include "zmath/Vector.h"

namespace HV {

class AttractShotImpl final : public TitledPlanBase<AttractShot> {
public:
    static constexpr uint32_t kVersion = 3;
    static constexpr uint32_t kLocations = 3;

    explicit AttractShotImpl(ZUtils::Unknown* outer) : TitledPlanBase(outer) {}

    const char* getName() override { return mTitle.utf8(); }
    ZUtils::Result setActiveLocationCount(uint32_t count) override;
    uint32_t getActiveLocationCount() override { return mActiveLocations; }
    ZUtils::Result setLocation1(const ZMath::Vec2<float>& location) override { return setLocation(0, location); }
    ZUtils::Result getLocation1(ZMath::Vec2<float>& out) override { return getLocation(0, out); }
    ZUtils::Result setLocation2(const ZMath::Vec2<float>& location) override { return setLocation(1, location); }
    ZUtils::Result getLocation2(ZMath::Vec2<float>& out) override { return getLocation(1, out); }
    ZUtils::Result setLocation3(const ZMath::Vec2<float>& location) override { return setLocation(2, location); }
    ZUtils::Result getLocation3(ZMath::Vec2<float>& out) override { return getLocation(2, out); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    // Version 0 or above 3 fails with kFailure before anything is read.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Result setLocation(uint32_t index, const ZMath::Vec2<float>& location);
    ZUtils::Result getLocation(uint32_t index, ZMath::Vec2<float>& out);

    uint32_t mActiveLocations = 0;
    ZMath::Vec2<float> mLocations[kLocations] = {};
};

} // namespace HV
