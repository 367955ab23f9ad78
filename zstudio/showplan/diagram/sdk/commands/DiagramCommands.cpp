/*
 * Builds the context menus for viewports and plan entries and carries out the commands behind
 * them. A menu line stores its viewport and entry in a message context; when it is chosen, the
 * view command reads them back and has the diagram manager show the plan. Layout, execute and stop
 * take their diagram from field 0 of the context in the same way. Creating a plan chains two
 * commands, create and then view, inside one compound step, and docks the plan tree afterwards.
 */
#include "DiagramCommands.h"

#include <map>
#include <string>

#include "display/DiagramDisplayImpl.h"
#include "manager/DiagramMgrImpl.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostScreens.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandiagram/DiagramTools.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace {

// The shown plans, and the tree display that lists them.
constexpr ZUtils::UUID kShowPlanInterface = ZUtils::UUID::literal("{CE44234D-4793-11DA-8002-000EA6B57523}");

// Docks the tree display of the project's plans, "ShowPlans", unless it is docked.
void dockPlanTree()
{
    ZUtils::Ptr<ScreenManager> screens = createHostService<ScreenManager>(kScreenManagerClass);
    ZUtils::Ptr<DockArea> area;
    ZUtils::Ptr<DockItem> docked;
    // A successful find means the pane is already there, so it ends the function just as a missing
    // manager or area does. The search goes by the name given with setName below; if the two
    // strings differed, each call would dock another pane.
    if (!screens || ZUtils::failed(screens->getDockArea(area.put())) || !area ||
        ZUtils::succeeded(screens->findDockItem("ShowPlans", docked.put())))
        return;
    ZUtils::Ptr<DockPane> tree;
    if (ZUtils::failed(
            ZUtils::PtrBase::createInstance(kPlanTreeDisplayClass, nullptr, DockPane::kIID, tree.putVoid())) ||
        !tree)
        return;
    tree->setName("ShowPlans");
    tree->setTitle("ShowPlans");
    tree->setDockCode(0);
    area->addPane(tree.get());
}

// The context {0: viewport, 1: entry} of the view command.
ZUtils::Ptr<ZMessage::Message> viewContext(ZUtils::Unknown* viewport, Entry* entry)
{
    // The field numbers must match those ViewElementDiagramCmdImpl::onExecute reads. Null comes
    // back when no context could be made.
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(0, viewport);
    if (context)
        context->addObjectField(1, entry);
    return context;
}

// The viewport and entry are fixed when the menu is built, not when the line is chosen. No line is
// added if the item cannot be made.
void addViewItem(ContextMenu* menu, ZUtils::Unknown* viewport, Entry* entry, const std::string& text)
{
    ZUtils::Ptr<ZMessage::Message> context = viewContext(viewport, entry);
    if (ZUtils::Ptr<CommandItem> item =
            createCommandMenuItem(kViewElementDiagramCmdClass, context.get(), text.c_str(), nullptr, nullptr))
        menu->addItem(item.get(), 0, 0);
}

// "(title)" of what the viewport shows, "(<empty>)" when it shows nothing.
std::string shownTitle(Viewport* viewport)
{
    // Content that does not answer ViewportContent, or has a null title, also counts as empty. The
    // title is copied into the string at once, since a view's title is valid just until its next
    // getTitle call.
    ZUtils::Ptr<ZUtils::Unknown> content;
    ZUtils::Ptr<ViewportContent> shown;
    if (viewport && ZUtils::succeeded(viewport->getContent(content.put())) && content &&
        ZUtils::succeeded(shown.query(content.get())) && shown->getTitle())
        return std::string("(") + shown->getTitle() + ")";
    return "(<empty>)";
}

} // namespace

DiagramOperationCmd::DiagramOperationCmd(const char* key, const char* text)
{
    setName(key);
    setText(text);
}

// Field 0 must yield a TimelineDiagram; a context with another object there, or none, is turned
// down.
bool DiagramOperationCmd::appliesTo(ZMessage::Message* context)
{
    return messageObject<TimelineDiagram>(context, 0).get() != nullptr;
}

// Looks the diagram up again and does not rely on appliesTo having been called. The local pointer
// holds the diagram while apply runs.
ZUtils::Result DiagramOperationCmd::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<TimelineDiagram> diagram = messageObject<TimelineDiagram>(context, 0);
    if (!diagram)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    return apply(diagram.get());
}

// Rebuilds the items, so item pointers taken before this call no longer belong to the diagram's
// rows; kDiagramRebuiltMessage announces both ends of the change.
ZUtils::Result DiagramLayoutCmd::apply(TimelineDiagram* diagram)
{
    return diagram->layout();
}

// Running it during a run does not fail: the plan starts again from time 0.
ZUtils::Result DiagramExecuteCmd::apply(TimelineDiagram* diagram)
{
    return diagram->execute();
}

// Needs no isExecuting check, because stopping without a run does nothing.
ZUtils::Result DiagramStopCmd::apply(TimelineDiagram* diagram)
{
    return diagram->stop();
}

ViewElementDiagramCmdImpl::ViewElementDiagramCmdImpl() : ArgumentCommand({0})
{
    setName("zstudio:showplan:diagram.element.view");
    setText("View ShowPlan Element as a Diagram");
}

// A missing manager is reported as kInvalidData too, so that code does not prove the context was
// wrong.
ZUtils::Result ViewElementDiagramCmdImpl::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<Viewport> viewport = messageObject<Viewport>(context, 0);
    ZUtils::Ptr<Entry> entry = messageObject<Entry>(context, 1);
    DiagramMgrImpl* manager = DiagramMgrImpl::shared();
    if (!viewport || !entry || !manager)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    return manager->showGroupInViewport(viewport.get(), entry.get());
}

RemoveSelectionCmdImpl::RemoveSelectionCmdImpl()
{
    setName("zstudio:showplan:diagram.selection.remove");
    setText("Remove Selection");
}

// The context is ignored: what gets removed is up to the manager.
ZUtils::Result RemoveSelectionCmdImpl::onExecute(ZMessage::Message*)
{
    DiagramMgrImpl* manager = DiagramMgrImpl::shared();
    return manager ? manager->removeSelection() : ZUtils::raiseError(ZUtils::kFailure);
}

// The class name becomes the menu text and later part of the step's name. A null description gives
// an empty text here and makes onExecute refuse.
CreateViewCmdImpl::CreateViewCmdImpl(ClassDesc* description, ZUtils::Unknown* viewport)
    : mDescription(description), mViewport(viewport)
{
    const std::string name = description && description->getName() ? description->getName() : "";
    setName("zstudio:showplan:diagram.create.view");
    setText(name.c_str());
}

ZUtils::Result CreateViewCmdImpl::onExecute(ZMessage::Message*)
{
    ZUtils::UUID classId{};
    if (!mDescription || ZUtils::failed(mDescription->getUUID(&classId)))
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // Spans both commands below. The early returns leave before commit, so a failed creation or
    // view leaves the step uncommitted. A class named "Timeline" gives "Create and View Timeline".
    CompoundStep step((std::string("Create and View ") + getText()).c_str());
    ZUtils::Ptr<TextValue> path(kTextValueClass);
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
    ZUtils::Ptr<CommandExecutor> executor = createCommandExecutor();
    if (!context || !executor)
        return ZUtils::raiseError(ZUtils::kFailure);
    if (path)
        path->setText("NewDiagram");
    // The context works in both directions: class id and name value go in, and the new entry is
    // read from kNewEntryField of the same message after the command succeeds.
    context->addUUIDField(kClassIdField, classId);
    context->addObjectField(kNewValueObjectField, path.get());
    ZUtils::Result result = executeCommandByClassId(executor.get(), kCreateObjectCommand, context.get());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<Entry> created = messageObject<Entry>(context.get(), kNewEntryField);
    if (!created)
        return ZUtils::kFailure;
    // The view command expects its viewport and entry in fields 0 and 1, so it gets a context of
    // its own.
    ZUtils::Ptr<ZMessage::Message> shown = viewContext(mViewport.get(), created.get());
    result = executeCommandByClassId(executor.get(), kViewElementDiagramCmdClass, shown.get());
    if (ZUtils::failed(result))
        return result;
    result = step.commit();
    if (ZUtils::failed(result))
        return result;
    // Comes after the commit and so lies outside the step; a failure to dock does not change the
    // result.
    dockPlanTree();
    return ZUtils::kSuccess;
}

// The viewport is tried first, so an object answering both interfaces gets the viewport menu. An
// entry that is not an element group adds nothing and still succeeds.
ZUtils::Result DiagramContextMenuHandlerImpl::addContextMenuItems(ContextMenu* menu, ZUtils::Unknown* object)
{
    if (!menu || !object)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::Ptr<Viewport> viewport;
    ZUtils::Ptr<Entry> entry;
    if (ZUtils::succeeded(viewport.query(object)))
        addViewportMenu(menu, viewport.get());
    else if (ZUtils::succeeded(entry.query(object)) && entryObject<ZShowPlan::ElementGroup>(entry.get()))
        addViewMenu(menu, entry.get());
    return ZUtils::kSuccess;
}

void DiagramContextMenuHandlerImpl::addViewportMenu(ContextMenu* menu, ZUtils::Unknown* viewport)
{
    menu->addItem(nullptr, 0, 0);
    ZUtils::Ptr<Icon> planIcon;
    // The icon is optional: without a registry or a match the submenu is made with a null one.
    if (ZUtils::Ptr<IconRegistry> icons = createHostService<IconRegistry>(kIconRegistryClass))
        icons->findIcon("zstudio:showplan:timelineplan", planIcon.put());
    ZUtils::Ptr<ContextMenu> diagram = addSubMenu(menu, "Diagram", planIcon.get());
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    if (!diagram || !entries)
        return;
    // The plans by name; a later plan of a name takes the earlier one's place.
    std::map<std::string, ZUtils::Ptr<Entry>> plans;
    ZUtils::Ptr<ZUtils::UnknownCollector> listed;
    if (ZUtils::succeeded(entries->getEntries(kShowPlanInterface, listed.put())) && listed) {
        listed->reset();
        // Entries without a name are skipped, since the name is both the map key and the menu
        // text.
        ZUtils::forEachOffering<Entry>(listed.get(), [&](Entry* entry) {
            if (entry->getName())
                plans[entry->getName()] = entry;
        });
    }
    // std::map compares strings by character code, so "Zoom" is listed before "alpha".
    for (const auto& [name, entry] : plans)
        addViewItem(diagram.get(), viewport, entry.get(), name);
    diagram->addItem(nullptr, 0, 0);
    ZUtils::Ptr<ContextMenu> create = addSubMenu(diagram.get(), "Create", nullptr);
    DiagramMgrImpl* manager = DiagramMgrImpl::shared();
    if (!create || !manager)
        return;
    // The plan classes among the element classes the host reported.
    for (const ZUtils::Ptr<ElementCreationTool>& tool : manager->createTools()) {
        // A tool that fails one of these tests is passed over alone; the rest are still offered.
        ZUtils::UUID classId{};
        ZUtils::Ptr<ClassDesc> description;
        if (ZUtils::failed(tool->getClassId(&classId)) ||
            ZUtils::failed(entries->findClassDesc(classId, description.put())) || !description ||
            !description->hasInterface(kShowPlanInterface))
            continue;
        // One command per plan class, because it holds the description and the viewport itself.
        // That is why the object is handed to the menu item, with no class id and a null context.
        ZUtils::Ptr<CreateViewCmdImpl> command = ZUtils::make<CreateViewCmdImpl>(description.get(), viewport);
        ZUtils::Ptr<ZUtils::Unknown> icon;
        description->getIcon(icon.put());
        if (ZUtils::Ptr<CommandItem> item =
                createCommandMenuItem(command.get(), nullptr, command->getText(), icon.get()))
            create->addItem(item.get(), 0, 0);
    }
}

void DiagramContextMenuHandlerImpl::addViewMenu(ContextMenu* menu, Entry* entry)
{
    ZUtils::Ptr<ScreenManager> screens = createHostService<ScreenManager>(kScreenManagerClass);
    ZUtils::Ptr<Screen> screen;
    ZUtils::Ptr<ViewportList> viewports;
    // With no viewport to show the plan in, the View submenu is left out altogether.
    if (!screens || ZUtils::failed(screens->getCurrentScreen(screen.put())) || !screen ||
        ZUtils::failed(screen->getViewports(viewports.put())) || !viewports || viewports->getCount() == 0)
        return;
    ZUtils::Ptr<ContextMenu> view = addSubMenu(menu, "View", nullptr);
    if (!view)
        return;
    // Signed, so that a negative index can mean no active viewport; it is cast to unsigned after
    // that check.
    const int32_t active = viewports->getActiveIndex();
    ZUtils::Ptr<Viewport> viewport;
    if (active >= 0 && ZUtils::succeeded(viewports->getViewport(static_cast<uint32_t>(active), viewport.put()))) {
        addViewItem(view.get(), viewport.get(), entry, "In Active Viewport " + shownTitle(viewport.get()));
        view->addItem(nullptr, 0, 0);
    }
    // The active viewport appears again here under its number. Numbers start at 1: index 0 with no
    // content reads "In Viewport 1 (<empty>)".
    for (uint32_t index = 0; index < viewports->getCount(); ++index) {
        // Drops the reference from the previous round, so put() starts from an empty pointer.
        viewport = nullptr;
        if (ZUtils::succeeded(viewports->getViewport(index, viewport.put())) && viewport)
            addViewItem(view.get(), viewport.get(), entry,
                        "In Viewport " + std::to_string(index + 1) + " " + shownTitle(viewport.get()));
    }
}

} // namespace ZStudio
