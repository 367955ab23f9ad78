// A control of a plan page that shows one listed object: it keeps the object's entry,
// which its handlers read the object through; the description of such a control, whose
// handlers are of one class; the page group of one such control; and the adding of
// one to a group, on the entry a bound value of the group reads its object through.
#pragma once

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

class EntryControl final : public ZStudio::ForwardingControl<ZStudio::Control, ZStudio::EntryValue> {
public:
    EntryControl(ZStudio::ControlDesc* description, ZStudio::Entry* entry)
        : ForwardingControl(description), mEntry(entry)
    {}
    ZStudio::Entry* entry() const { return mEntry.get(); }
    ZUtils::Result getEntry(ZStudio::Entry** out) override { return ZUtils::handOut(mEntry, out); }

private:
    ZUtils::Ptr<ZStudio::Entry> mEntry;
};

// Its handlers are new objects of class H, made as H(parent, control).
template <class H>
class EntryControlDesc final : public ZUtils::Implement<ZStudio::ControlDesc> {
public:
    explicit EntryControlDesc(const char* label) { mDesc.setLabel(label); }
    const char* getLabel() override { return mDesc.getLabel(); }
    ZUtils::Result setLabel(const char* label) override { return mDesc.setLabel(label); }
    ZUtils::Result setOption(int32_t option) override { return mDesc.setOption(option); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                 ZStudio::Control* control) override
    {
        *out = ZUtils::make<H>(parent, control).detach();
        return ZUtils::kSuccess;
    }

private:
    ZStudio::ControlDescImplBase mDesc;
};

// Adds the object's group to the page: the page's description, `interfaceId` and one
// EntryControl of the description on the object's entry; the page's result.
// kNoInterface when the object is no entry or the page no group; the host's failure
// when it cannot make the group.
ZUtils::Result addEntryControlGroup(ZUtils::Unknown* object, ZUtils::Unknown* page, ZStudio::GroupDesc* pageDesc,
                                    const ZUtils::UUID& interfaceId, ZStudio::ControlDesc* description);

// Adds an EntryControl of `description` on `entry` to `group`.
void addEntryControl(ZStudio::ControlGroup* group, ZStudio::ControlDesc* description, ZStudio::Entry* entry);

// The entry through which the bound `value` reads its object; null for no value or a
// value bound to no entry.
ZUtils::Ptr<ZStudio::Entry> boundEntry(ZStudio::Value* value);

} // namespace ZShowPlan
