// The change-attribute element as the editor host lists and shows it: its class
// description ("Change Attribute") and the "Change Attribute" page of the
// ChangeAttributeElement interface: the Object whose attribute changes (an object of
// the database with attributes), the Slot and the Attribute chosen among the object's
// writable attributes, and the Target Value in the attribute's type. A repopulator
// tells the later rows when an earlier one changed, so that they list and edit anew.
#pragma once

#include <vector>

#include "AttributeChoosers.h"
#include "common/PlanClassDescOf.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

class CChangeAttributeElementClassDescBase final : public PlanClassDescOf<CChangeAttributeElement> {
public:
    CChangeAttributeElementClassDescBase();
    static const ZUtils::UUID& classId() { return classIdFor("ZShowPlan::CChangeAttributeElement"); }
};

namespace ChangeAttributeElementHelpers {

// Follows the page's values in order (Object, Slot, Attribute, Target Value): a change
// of one is told to the values after it (kObjectChosen, kSlotChosen, kAttributeChosen).
class RepopulatorImpl final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ~RepopulatorImpl() override;
    void addValue(ZStudio::Value* value);
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    std::vector<ZUtils::Ptr<ZStudio::Value>> mValues;
    bool mBusy = false;
};

} // namespace ChangeAttributeElementHelpers

class ChangeAttributeElementDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{74DF55D4-7EA8-11DA-8CCC-00FFC29517CE}");
    ChangeAttributeElementDescImpl();
    // A set of the host listing the entry of the element's object.
    ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* flag, ZUtils::Unknown* reserved,
                                        ZUtils::Unknown** out) override;

private:
    // The repopulator over the page's values.
    void addWatchers(ZStudio::InterfaceControlGroup* group,
                     const std::vector<ZUtils::Ptr<ZStudio::Value>>& values) override;
};

} // namespace ZShowPlan
