// The attract data ("HV::CAttractData", a singleton): the attract shots content has
// loaded, in the order they were added, each once.
#pragma once

#include "ShotList.h"
#include "content/AttractServices.h"
#include "zutils/Implement.h"

namespace HV {

class AttractDataImpl final : public ZUtils::Implement<AttractData> {
public:
    ZUtils::Result addShot(AttractShot* shot) override;
    ZUtils::Result removeShot(AttractShot* shot) override;
    uint32_t getCount() override { return mShots.size(); }
    // The count times a strong random float in [0, 1), truncated.
    uint32_t getRandomIndex() override;
    ZUtils::Result getShot(uint32_t index, AttractShot** out) override;

private:
    ShotList mShots;
};

} // namespace HV
