// The editing tools' description of the time connector class: a connector can be
// created from the tools; everything else is as the description base gives it.
#pragma once

#include "zsdescriptions/DescriptionBases.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

class TimeConnectorClassDesc final : public ZStudio::ClassDescBase {
public:
    // The description's own class id: name-based on the time connector's class id, made
    // once on first use.
    static const ZUtils::UUID& classId();

    TimeConnectorClassDesc();
};

} // namespace ZShowPlan
