// The orbit hoop ("HV::COrbitHoop"): an orbit shown as a ring. Its hoop data, made with
// it and handed to the hoop drawer, is invisible until faded in; the orbiter fills it
// with one revolution of the orbit.
#pragma once

#include "orbit/Orbiter.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace HV {

class OrbitHoopImpl final : public ZUtils::ImplementAggregatable<OrbitHoop, ZIO::Persistent> {
public:
    explicit OrbitHoopImpl(ZUtils::Unknown* outer);

    // The hoop data's fade.
    ZUtils::Result setFade(float value) override;
    ZUtils::Result fadeTo(float target, float seconds) override;
    float getFade() override;
    // The points lie in the frame of the node bound to the orbit transform's parent
    // input (none when the orbit has no transform or the transform no parent).
    ZUtils::Result setOrbit(Orbit* orbit) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, COrbitHoop::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Registers the hoop with the orbiter again.
    ZUtils::Result onLoaded() override;

private:
    ZUtils::Ptr<Orbit> mOrbit;
    ZUtils::Ptr<HoopData> mHoop;
};

} // namespace HV
