// The attract shot's descriptions for the editing tools: the class description of
// "HV::CAttractShot" (its name, its one interface, the object lists' columns and the
// "Create" command) and the interface description of HV::AttractShot, whose property
// page edits the title, clickable class, plan, active location count and the three
// locations. Made once each by class id by the editor host.
#pragma once

#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ValueGroupDescBase.h"

namespace HV {

class AttractShotDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{068B612A-CAEF-11DF-99ED-001CDF9D2E58}");
    AttractShotDescImpl();
};

class CAttractShotDescImpl final : public ZStudio::ClassDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{07CE8F8A-CAEF-11DF-99ED-001CDF9D2E58}");
    CAttractShotDescImpl();
};

} // namespace HV
