// The orbiter ("HV::COrbiter", a singleton): places and orients the registered bodies
// whenever the show's date changes. Not stored, not copied.
#pragma once

#include <vector>

#include "orbit/Orbiter.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace HV {

class OrbiterImpl final : public ZScene::NodeBaseExt<ZUtils::Implement<Orbiter, ZScene::Cloneable>> {
public:
    ZUtils::Result addOrbit(Orbit* orbit) override;
    ZUtils::Result addOrientation(OrbitOrientation* orientation) override;
    // Wants every frame; moves the bodies when the date differs from the last one read.
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;

private:
    void placeOrbits();
    void orient();

    std::vector<ZUtils::Ptr<Orbit>> mOrbits;
    std::vector<ZUtils::Ptr<OrbitOrientation>> mOrientations;
    // Julian day of the last update; -1 before the first.
    double mDate = -1.0;
};

} // namespace HV
