// The time connection as the editor host lists and shows it: its class description
// ("Time Connection ") and the "Time Connection" page of the TimeConnection interface
// (From Time and To Time read-only, Duration editable, in seconds), whose context menu
// offers "Align Connection" (duration 0) while the duration is not 0.
#pragma once

#include "common/PlanClassDescOf.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsshowplanbase/Connector.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

class CTimeConnectionClassDescBase final : public PlanClassDescOf<CTimeConnection> {
public:
    CTimeConnectionClassDescBase();
    static const ZUtils::UUID& classId() { return classIdFor("ZShowPlan::CTimeConnection"); }
};

class TimeConnectionDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E94B5910-2770-11DB-AFDA-00FFE4CA8D1F}");
    TimeConnectionDescImpl();
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu) override;
};

} // namespace ZShowPlan
