// The diagram manager's create tools (one per installed plan element class), the
// tool-box categories of the classes, and showing a group's diagram in a viewport.
#include "DiagramMgrImpl.h"

#include "../tools/CreateElementToolImpl.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostScreens.h"
#include "zsframework/EditorHost.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/TimelineDiagram.h"

namespace ZStudio {

namespace {

// Null when there is no entry manager as well as when the class is not found; callers test the
// pointer, so the result of the search is not needed.
ZUtils::Ptr<ClassDesc> classDescOf(const ZUtils::UUID& classId)
{
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<ClassDesc> description;
    if (entries)
        entries->findClassDesc(classId, description.put());
    return description;
}

} // namespace

const char* DiagramMgrImpl::getCategoryName(const ZUtils::UUID& classId)
{
    ZUtils::Ptr<ClassDesc> description = classDescOf(classId);
    if (!description)
        return nullptr;
    // A name given by the class description itself wins over the four general ones below.
    ZUtils::Ptr<DiagramCategory> own;
    if (ZUtils::succeeded(own.query(description.get())) && own->getCategoryName())
        return own->getCategoryName();
    // A class with the TimeElement interface but not ElementGroup falls under "Timeline Elements";
    // one with neither falls under "Other Elements".
    const bool timed = description->hasInterface(ZShowPlan::TimeElement::kIID);
    const bool group = description->hasInterface(ZShowPlan::ElementGroup::kIID);
    if (timed)
        return group ? "Timeline Containers" : "Timeline Elements";
    return group ? "Other Containers" : "Other Elements";
}

ZUtils::Result DiagramMgrImpl::findCreateTool(const ZUtils::UUID& classId, Tool** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    // The first match in the order of installation is returned, with a reference the caller must
    // release. A tool that cannot tell its class is passed over.
    for (const ZUtils::Ptr<ElementCreationTool>& tool : mCreateTools) {
        ZUtils::UUID toolClass{};
        if (ZUtils::succeeded(tool->getClassId(&toolClass)) && toolClass == classId) {
            *out = ZUtils::Ptr<Tool>(tool.get()).detach();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::raiseError(ZUtils::kInvalidData);
}

// The interface id is ignored because registerUUIDs() asks for one interface only. Classes without
// a description are skipped with success.
ZUtils::Result DiagramMgrImpl::classInstalled(const ZUtils::UUID&, const ZUtils::UUID& classId, ZUtils::Unknown*,
                                              bool installed)
{
    ZUtils::Ptr<ClassDesc> description = classDescOf(classId);
    if (!description)
        return ZUtils::kSuccess;
    if (installed) {
        mCreateTools.emplace_back(ZUtils::make<CreateElementToolImpl>(description.get()).get());
        return ZUtils::kSuccess;
    }
    // Takes out every tool of the class, not just the first, and keeps the order of the rest,
    // which createTools() exposes.
    std::erase_if(mCreateTools, [&](const ZUtils::Ptr<ElementCreationTool>& tool) {
        ZUtils::UUID toolClass{};
        return ZUtils::succeeded(tool->getClassId(&toolClass)) && toolClass == classId;
    });
    return ZUtils::kSuccess;
}

ZUtils::Result DiagramMgrImpl::registerUUIDs(ZUtils::UUIDCollector* collector)
{
    if (!collector)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // This one id decides which classes are reported to classInstalled().
    return collector->add(1, &ZShowPlan::Element::kIID);
}

ZUtils::Result DiagramMgrImpl::showGroupInViewport(ZUtils::Unknown* viewport, Entry* entry)
{
    ZUtils::Ptr<Viewport> shownIn;
    ZUtils::Ptr<ZShowPlan::ElementGroup> group;
    // The null tests come first because the later conditions use both pointers. An entry that
    // holds no element group is refused as invalid data.
    if (!viewport || !entry || ZUtils::failed(shownIn.query(viewport)) ||
        ZUtils::failed(entry->getObject(ZShowPlan::ElementGroup::kIID, group.putVoid())) || !group)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::Ptr<TimelineDiagram> diagram;
    ZUtils::Ptr<TimelineDiagramView> view;
    // Everything that can fail to be made is made before the viewport is touched, so a failure
    // here leaves its present content in place.
    if (ZUtils::failed(diagram.create(kTimelineDiagramClass)) || !diagram ||
        ZUtils::failed(diagram->setElementGroup(group.get())) ||
        ZUtils::failed(view.create(kTimelineDiagramViewClass)) || !view)
        return ZUtils::kFailure;
    // The view gets its diagram and viewport before it becomes the viewport's content. The local
    // pointers let go on return, so from then on the objects live by the references others took.
    // Only the result of setContent() reaches the caller.
    view->setDiagram(diagram.get());
    view->setViewport(shownIn.get());
    return shownIn->setContent(view.get());
}

} // namespace ZStudio
