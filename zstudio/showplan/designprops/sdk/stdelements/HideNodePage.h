// The hide-node element as the editor host lists and shows it: its class description
// ("Hide Node") and the "Hide Node" page of the HideNodeElement interface (the Node it
// hides or shows, a scene node of the database, and Hide); the node is the object the
// element refers to.
#pragma once

#include "common/PlanClassDescOf.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

class CHideNodeElementClassDescBase final : public PlanClassDescOf<CHideNodeElement> {
public:
    CHideNodeElementClassDescBase();
    static const ZUtils::UUID& classId() { return classIdFor("ZShowPlan::CHideNodeElement"); }
};

class HideNodeElementDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{74DF55D2-7EA8-11DA-8CCC-00FFC29517CE}");
    HideNodeElementDescImpl();
    // A set of the host listing the entry of the element's node (empty without one).
    ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* flag, ZUtils::Unknown* reserved,
                                        ZUtils::Unknown** out) override;
};

} // namespace ZShowPlan
