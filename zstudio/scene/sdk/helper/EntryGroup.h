// An editor's group on the host's page of the edited entry: the host makes it for the
// interface id with the page's description; the editor adds its rows on the entry, then
// adds the group to the page.
//
//     EntryGroup target(ZRender::Shader::kIID, object, page, mPage.get());
//     if (!target)
//         return target.status();
//     target.group()->addControl(createHostControl(mList.get(), target.entry()).get());
//     return target.addToPage();
#pragma once

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

class EntryGroup {
public:
    EntryGroup(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page, GroupDesc* description);

    // Whether the group was made.
    explicit operator bool() const { return static_cast<bool>(mGroup); }
    // 0 with a group; kNoInterface when the object is no entry or the page no control
    // group; else the host's failure to make the group (kFailure when it made none).
    ZUtils::Result status() const { return mStatus; }
    Entry* entry() const { return mEntry.get(); }
    InterfaceControlGroup* group() const { return mGroup.get(); }
    // The page's result.
    ZUtils::Result addToPage() { return mPage->addControl(mGroup.get()); }

private:
    ZUtils::Result mStatus = ZUtils::kNoInterface;
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ControlGroup> mPage;
    ZUtils::Ptr<InterfaceControlGroup> mGroup;
};

// For an editor whose page is one control of its own: the control that `make` makes
// on the object's entry (a counted pointer, null for none) is added to the host's
// page. 0, also when the object is no entry or the page no control group.
template <class Make>
ZUtils::Result addEntryControlToPage(ZUtils::Unknown* object, ZUtils::Unknown* page, Make make)
{
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<ControlGroup> pageGroup;
    if (!object || !page || ZUtils::failed(entry.query(object)) || ZUtils::failed(pageGroup.query(page)))
        return ZUtils::kSuccess;
    if (auto control = make(entry.get()))
        pageGroup->addControl(control.get());
    return ZUtils::kSuccess;
}

} // namespace ZStudio
