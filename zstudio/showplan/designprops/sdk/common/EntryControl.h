// A control of a plan page that shows one listed object: it keeps the object's entry,
// which its handlers read the object through.
#pragma once

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

class EntryControl final : public ZUtils::Implement<ZStudio::Control> {
public:
    EntryControl(ZStudio::ControlDesc* description, ZStudio::Entry* entry) : mBase(this), mEntry(entry)
    {
        mBase.setDesc(description);
    }
    ZUtils::Result getDesc(ZStudio::ControlDesc** out) override { return mBase.getDesc(out); }
    ZUtils::Result setDesc(ZStudio::ControlDesc* description) override { return mBase.setDesc(description); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out) override
    {
        return mBase.createHandler(parent, out);
    }
    ZUtils::Result updateHandlers() override { return mBase.updateHandlers(); }
    ZUtils::Result removeHandler(ZStudio::ControlHandler* handler) override { return mBase.removeHandler(handler); }
    ZStudio::Entry* entry() const { return mEntry.get(); }

private:
    ZStudio::ControlImplBase mBase;
    ZUtils::Ptr<ZStudio::Entry> mEntry;
};

} // namespace ZShowPlan
