#include "SelectionPage.h"

namespace ZStudio {

ZUtils::Result beginSelectionPage(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page,
                                  GroupDesc* description, ZUtils::Ptr<Entry>* entry,
                                  ZUtils::Ptr<ControlGroup>* pageGroup, ZUtils::Ptr<InterfaceControlGroup>* group)
{
    if (!object || !page || ZUtils::failed(entry->query(object)) || ZUtils::failed(pageGroup->query(page)))
        return ZUtils::kNoInterface;
    const ZUtils::Result made = group->create(kInterfaceControlGroupClass);
    if (ZUtils::failed(made))
        return made;
    (*group)->setDesc(description);
    (*group)->setInterfaceId(id);
    return ZUtils::kSuccess;
}

void addStateControl(ControlGroup* group, ControlDesc* description, Entry* entry, ZUtils::Unknown* state)
{
    ZUtils::Ptr<EntryControl> control;
    if (ZUtils::failed(control.create(kEntryControlClass)) || !control)
        return;
    control->setDesc(description);
    control->setEntry(entry);
    control->setContext(state);
    group->addControl(control.get());
}

} // namespace ZStudio
