// The documentary's descriptions for the editing tools: the class description of
// "HV::CDocumentary" (its name, its one interface, the object lists' columns and the
// "Create" command) and the interface description of HV::Documentary, whose property
// page edits the title, clickable class, plan and clean-up script. Made once each by
// class id by the editor host.
#pragma once

#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ValueGroupDescBase.h"

namespace HV {

class DocumentaryDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{DCDC6BA0-C723-11DF-99ED-001CDF9D2E58}");
    DocumentaryDescImpl();
};

class CDocumentaryDescImpl final : public ZStudio::ClassDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E5814000-C723-11DF-99ED-001CDF9D2E58}");
    CDocumentaryDescImpl();
};

} // namespace HV
