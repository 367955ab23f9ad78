// The class ids of attract mode: the attract shot, made by class id (or read from a
// database), the attract data that lists the shots content has loaded, and the shot
// selector (a singleton whose id is HV::kAttractShotSelectorClass):
//
//     ZUtils::Ptr<HV::AttractShot> shot(HV::CAttractShot::kCLSID);
//     ZUtils::Ptr<HV::AttractData> shots(HV::kAttractDataClass);
#pragma once

#include "content/AttractServices.h"
#include "navigator/AttractShots.h"

namespace HV {

struct CAttractShot {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8552FA83-C661-11DB-8C00-000CF1FF8D88}");
};

} // namespace HV
