/*
 * Puts entry controls into groups, either a new interface group on a page or one that exists
 * already, and finds the entry behind a bound value.
 */
#include "EntryControl.h"

namespace ZShowPlan {

ZUtils::Result addEntryControlGroup(ZUtils::Unknown* object, ZUtils::Unknown* page, ZStudio::GroupDesc* pageDesc,
                                    const ZUtils::UUID& interfaceId, ZStudio::ControlDesc* description)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZUtils::Ptr<ZStudio::ControlGroup> pageGroup;
    ZUtils::Ptr<ZStudio::InterfaceControlGroup> group;
    // Both queries come before anything is made, so a refusal leaves the page unchanged.
    if (!object || !page || ZUtils::failed(entry.query(object)) || ZUtils::failed(pageGroup.query(page)))
        return ZUtils::kNoInterface;
    ZUtils::Result result = group.create(ZStudio::kInterfaceControlGroupClass);
    if (ZUtils::failed(result))
        return result;
    group->setDesc(pageDesc);
    group->setInterfaceId(interfaceId);
    auto control = ZUtils::make<EntryControl>(description, entry.get());
    if (!control)
        return ZUtils::kFailure;
    // The group is filled first, so the page receives it with its control inside.
    group->addControl(control.get());
    return pageGroup->addControl(group.get());
}

void addEntryControl(ZStudio::ControlGroup* group, ZStudio::ControlDesc* description, ZStudio::Entry* entry)
{
    // When no control can be made the group stays as it was, and the caller is not told.
    if (auto control = ZUtils::make<EntryControl>(description, entry))
        group->addControl(control.get());
}

ZUtils::Ptr<ZStudio::Entry> boundEntry(ZStudio::Value* value)
{
    ZUtils::Ptr<ZStudio::EntryValue> bound;
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (value && ZUtils::succeeded(bound.query(value)))
        bound->getEntry(entry.put());
    return entry;
}

} // namespace ZShowPlan
