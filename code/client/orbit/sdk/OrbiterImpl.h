// The orbiter ("HV::COrbiter", a singleton): places and orients the registered bodies
// and fills the registered hoops whenever the show's date changes. Not stored, not
// copied.
#pragma once

#include <map>
#include <vector>

#include "orbit/Orbiter.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace HV {

class OrbiterImpl final : public ZScene::NodeBaseExt<ZUtils::Implement<Orbiter, ZScene::Cloneable>> {
public:
    ZUtils::Result addOrbit(Orbit* orbit) override;
    ZUtils::Result addOrientation(OrbitOrientation* orientation) override;
    // kFailure without a hoop.
    ZUtils::Result addHoop(HoopData* hoop, Orbit* orbit) override;
    // Wants every frame; moves the bodies when the date differs from the last one read.
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;

private:
    void placeOrbits();
    void orient();
    // Eight points of one revolution of the orbit from the date, and their mean.
    void refresh(HoopData* hoop, Orbit* orbit);

    std::vector<ZUtils::Ptr<Orbit>> mOrbits;
    std::vector<ZUtils::Ptr<OrbitOrientation>> mOrientations;
    // By the hoop's identity; the entry holds the hoop and its orbit.
    struct HoopEntry {
        ZUtils::Ptr<HoopData> hoop;
        ZUtils::Ptr<Orbit> orbit;
    };
    std::map<HoopData*, HoopEntry> mHoops;
    // Julian day of the last update; -1 before the first.
    double mDate = -1.0;
};

} // namespace HV
