// The classes of the clickable library; their interfaces are the navigator's
// (navigator/Clickables.h):
//
//     ZUtils::Ptr<HV::Clickable> clickable(HV::CClickable::kCLSID);
//     clickable->setNode(placed);
//     clickable->setRegion(sphere);
//     ZUtils::Ptr<HV::ClickableManager> manager(HV::CClickableManager::kCLSID);
//     manager->addClickable(clickable);
#pragma once

#include "navigator/Clickables.h"
#include "zutils/UUID.h"

namespace HV {

struct CClickable {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D44EF50E-8BA2-11DB-8CD3-00146CE2681C}");
};

struct CMarker {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{03BF73BA-BE43-11DE-8BCB-00044B03032B}");
};

struct CClickableManager {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9708BC14-8C30-11DB-8CD3-00146CE2681C}");
};

} // namespace HV
