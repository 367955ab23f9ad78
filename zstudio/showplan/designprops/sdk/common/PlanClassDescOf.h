// The first level of the class description of a plan class: PlanClassDescOf<C> sets the
// described class id of C (the class-id holder, CJunctionElement); the class's own
// description derives from it and is registered at a class id made from the described
// class's full name ("ZShowPlan::CJunctionElement"), so that two libraries describing
// one class agree on the id.
#pragma once

#include "zsdescriptions/DescriptionBases.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

template <class C>
class PlanClassDescOf : public ZStudio::ClassDescBase {
public:
    PlanClassDescOf() { setClassId(C::kCLSID); }

protected:
    // The description's own class id; `fullName` names C's class.
    static const ZUtils::UUID& classIdFor(const char* fullName)
    {
        static const ZUtils::UUID sId = ZStudio::descriptionClassId(C::kCLSID, fullName);
        return sId;
    }
};

} // namespace ZShowPlan
