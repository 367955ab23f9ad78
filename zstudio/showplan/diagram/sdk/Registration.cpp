// The plug-in's classes, installed while it is loaded (library name
// "zsshowplandiagram", priority 0) and revoked when it is unloaded.
#include "commands/DiagramCommands.h"
#include "diagram/TimelineDiagramClassDesc.h"
#include "diagram/TimelineDiagramImpl.h"
#include "display/DiagramDisplayImpl.h"
#include "editors/DurationEditorImpl.h"
#include "editors/ElementGrouperImpl.h"
#include "editors/TimeConnectionCreatorImpl.h"
#include "editors/TimeConnectorMoverImpl.h"
#include "editors/TimeElementMoverImpl.h"
#include "items/TimelineConnItemImpl.h"
#include "items/TimelineElemGrpItemImpl.h"
#include "items/TimelineItemBase.h"
#include "manager/DiagramMgrImpl.h"
#include "palette/StdDiagramPaletteImpl.h"
#include "toolbox/DiagramToolBoxImpl.h"
#include "tools/CreateElementToolImpl.h"
#include "tools/ModeTools.h"
#include "view/TimelineDiagramViewImpl.h"
#include "view/ViewToggleCommands.h"
#include "zsframework/PluginRegistration.h"
#include "zsshowplandiagram/DiagramEditors.h"
#include "zsshowplandiagram/DiagramPalette.h"
#include "zsshowplandiagram/DiagramTools.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

// Passed to each registration below as the library name. Being constexpr, it has its value before
// the constructors of the registration objects run, so their order does not matter to it.
constexpr const char* kLibrary = "zsshowplandiagram";

// Objects at namespace scope in one source file are constructed from top to bottom and destroyed
// in reverse, so the manager is registered first here and revoked last. The commands reach it
// through DiagramMgrImpl::shared() and check for null: viewing and removing then fail, and the
// Create menu stays empty.
const PluginSingleton<DiagramMgrImpl> sDiagramMgr(kDiagramMgrClass, "ZStudio::CDiagramMgr", "Show Plan Diagramming",
                                                  kLibrary);
const PluginSingleton<StdDiagramPaletteImpl> sPalette(kStandardDiagramPaletteClass, "ZStudio::CStandardDiagramPalette",
                                                      "Standard Showplan Diagram Color definitions", kLibrary);
// A new object per request, because a diagram keeps its own element group, scene, view and run;
// with a shared one, two viewports could not show different plans.
const PluginNewEachTime<TimelineDiagramImpl> sTimelineDiagram(kTimelineDiagramClass, "ZStudio::CTimelineDiagram",
                                                              "Diagram for viewing a timeline show plan", kLibrary);
// The id comes from the class's own classId(), so that function must not depend on objects that
// are set up later than this one.
const PluginSingleton<CTimelineDiagramClassDescBase> sTimelineDiagramClass(
    CTimelineDiagramClassDescBase::classId(), "CTimelineDiagramClassDescBase",
    "ClassDescBase implementation for CTimelineDiagram", kLibrary);
const PluginNewEachTime<TimelineContainerItemImpl> sContainerItem(kTimelineContainerItemClass,
                                                                  "ZStudio::CTimelineContainerItem",
                                                                  "TimelineElementItem", kLibrary);
// makeMemberItem hands out an element item for an element that is not a group. It is a new object
// each time, because an item has its own element, depth and box: three plain elements need three
// items.
const PluginNewEachTime<TimelineElementItemImpl> sElementItem(kTimelineElementItemClass,
                                                              "ZStudio::CTimelineElementItem", "TimelineElementItem",
                                                              kLibrary);
// The counterpart for an element that is itself a group: makeMemberItem chooses between the two by
// the element's type, and a group item makes its members' items the same way, so groups can nest.
const PluginNewEachTime<TimelineElemGrpItemImpl> sGroupItem(kTimelineElementGroupItemClass,
                                                            "ZStudio::CTimelineElementGroupItem",
                                                            "TimelineElementGroupItem", kLibrary);
// A shared command among items that are made anew. The expanded flag is not lost with an item: the
// diagram keeps it by entry key (setGroupExpanded), and addItem applies it to the group's next
// item.
const PluginSingleton<ExpandGroupItemCmd> sExpandCommand(kExpandGroupItemCommandClass,
                                                         "ZStudio::TEGItemHelpers::ExpandCmd", "Expand/Collapse",
                                                         kLibrary);
const PluginNewEachTime<TimelineConnItemImpl> sConnectionItem(kTimelineConnectionItemClass,
                                                              "ZStudio::CTimelineConnectionItem",
                                                              "TimelineConnectionItem", kLibrary);
// New per request, since a view has its own camera, zoom, viewport rectangle and execution state;
// two viewports can then show diagrams at different zooms.
const PluginNewEachTime<TimelineDiagramViewImpl> sTimelineDiagramView(kTimelineDiagramViewClass,
                                                                      "ZStudio::CTimelineDiagramView",
                                                                      "View onto a timeline diagram", kLibrary);
// The editors from here to the element grouper are made per request, whereas the tools after them
// are single shared objects.
const PluginNewEachTime<DurationEditorImpl> sDurationEditor(kDurationEditorClass, "ZStudio::CDurationEditor",
                                                            "Change a time element's duration", kLibrary);
const PluginNewEachTime<TimeConnectorMoverImpl> sConnectorMover(kTimeConnectorMoverClass,
                                                                "ZStudio::CTimeConnectorMover", "Move a time connector",
                                                                kLibrary);
const PluginNewEachTime<TimeElementMoverImpl> sElementMover(kTimeElementMoverClass, "ZStudio::CTimeElementMover",
                                                            "Move a TimeElement on a diagram", kLibrary);
const PluginNewEachTime<TimeConnectionCreatorImpl> sConnectionCreator(
    kTimeConnectionCreatorClass, "ZStudio::CTimeConnectionCreator",
    "Make a connection between two elements on a timeline diagram", kLibrary);
const PluginNewEachTime<ElementGrouperImpl> sElementGrouper(kElementGrouperClass, "ZStudio::CElementGrouper",
                                                            "Change a time element's duration", kLibrary);

// The tools, the diagram commands and the context-menu handler.
const PluginSingleton<ConnectToolImpl> sConnectTool(kConnectToolClass, "ZStudio::CConnectTool",
                                                    "Tool to connect diagram elements", kLibrary);
const PluginSingleton<GroupToolImpl> sGroupTool(kGroupToolClass, "ZStudio::CGroupTool",
                                                "Tool to connect diagram elements", kLibrary);
// Has a class id of its own, separate from kCreateObjectCommand, which CreateViewCmdImpl runs to
// create a plan.
const PluginSingleton<DiagramCreateElementCmd> sCreateElementCommand(
    kDiagramCreateElementCmdClass, "ZStudio::DiagramMgrHelpers::DiagramCreateElementCmd", "DiagramCreateElementCmd",
    kLibrary);
// A single object is enough for layout, and likewise for execute and stop: the diagram to act on
// comes in field 0 of the context at each call and is not kept in the command.
const PluginSingleton<DiagramLayoutCmd> sLayoutCommand(kDiagramLayoutCmdClass,
                                                       "ZStudio::DiagramMgrHelpers::DiagramLayoutCmd",
                                                       "Layout a diagram", kLibrary);
const PluginSingleton<DiagramExecuteCmd> sExecuteCommand(kDiagramExecuteCmdClass,
                                                         "ZStudio::DiagramMgrHelpers::DiagramExecuteCmd",
                                                         "Execute a diagram", kLibrary);
const PluginSingleton<DiagramStopCmd> sStopCommand(kDiagramStopCmdClass, "ZStudio::DiagramMgrHelpers::DiagramStopCmd",
                                                   "Stop a diagram", kLibrary);
// Menu items and CreateViewCmdImpl name this command by its class id, so without this registration
// neither could open a plan. Viewport and entry travel in the context, which lets one object serve
// many menu lines.
const PluginSingleton<ViewElementDiagramCmdImpl> sViewCommand(kViewElementDiagramCmdClass,
                                                              "ZStudio::DiagramMgrHelpers::ViewElementDiagramCmdImpl",
                                                              "View ShowPlan Element as a Diagram", kLibrary);
const PluginSingleton<RemoveSelectionCmdImpl> sRemoveSelectionCommand(
    kRemoveSelectionCmdClass, "ZStudio::DiagramMgrHelpers::RemoveSelectionCmdImpl", "Remove Selection", kLibrary);
// Can be shared because its menu building works from the arguments of addContextMenuItems, the
// menu and the clicked object, and keeps nothing between calls.
const PluginSingleton<DiagramContextMenuHandlerImpl> sContextMenuHandler(
    kDiagramContextMenuHandlerClass, "ZStudio::DiagramMgrHelpers::DiagramContextMenuHandlerImpl",
    "DiagramContextMenuHandlerImpl", kLibrary);
// The view's toggle commands, the diagram tool box and the plan display.
const PluginSingleton<ShowVerticalGuideCmdImpl> sShowVerticalGuide(
    kShowVerticalGuideCommandClass, "ZStudio::TimelineDiagramViewCommands::ShowVerticalGuideCmdImpl",
    "Show/Hide the vertical guide", kLibrary);
// Shared like the vertical guide's command: the setting is a preference that every view follows,
// so the toggle is not tied to one view.
const PluginSingleton<ShowTimeAxisCmdImpl> sShowTimeAxis(kShowTimeAxisCommandClass,
                                                         "ZStudio::TimelineDiagramViewCommands::ShowTimeAxisCmdImpl",
                                                         "Show/Hide the time axis", kLibrary);
const PluginNewEachTime<DiagramToolBoxImpl> sToolBox(kDiagramToolBoxClass, "ZStudio::CDiagramToolBox", "DiagramToolBox",
                                                     kLibrary);
// Not the class that dockPlanTree creates for the docked list of plans: that one is
// kPlanTreeDisplayClass.
const PluginNewEachTime<DiagramDisplayImpl> sPlanDisplay(kDiagramDisplayClass, "ZStudio::DiagramDisplayImpl",
                                                         "DiagramDisplay", kLibrary);

} // namespace

} // namespace ZStudio
