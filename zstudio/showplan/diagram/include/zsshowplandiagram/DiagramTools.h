// The timeline diagram's tools and commands. A create tool (ElementCreationTool, one
// per installed plan element class, made by the diagram manager) is switched on by its
// command; a click in a diagram view then places an element of its class there
// through kDiagramCreateElementCmdClass (one undo step) and the tool puts itself away.
// The connect and group tools (kConnectToolClass, kGroupToolClass in
// DiagramEditors.h) are mode tools: while one is on a drag in a diagram connects or
// groups; they are enabled while a diagram is shown.
//
//     ZUtils::Ptr<ZStudio::Tool> tool;
//     manager->findCreateTool(ZShowPlan::CChangeAttributeElement::kCLSID, tool.put());
//     ZUtils::Ptr<ZStudio::Command> command;
//     command.query(tool.get());
//     executor->execute(command.get(), nullptr);   // on: the next click places one
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class ElementCreationTool : public Tool {
public:
    Z_INTERFACE(ElementCreationTool, Tool, "{42F40CD5-4A2D-11DA-8002-000EA6B57523}");
    // The class the tool places; the null id and 0x80000000 without one.
    virtual ZUtils::Result getClassId(ZUtils::UUID* out) = 0;
    // A click places an element where it lies in a diagram view and puts the tool away;
    // the second button puts it away; every press is marked handled.
    virtual ZUtils::Result onPointerEvent(ViewportEvent* event) = 0;
};

// The mode tools' own interfaces (each also a Tool).
class ConnectTool : public Tool {
public:
    Z_INTERFACE(ConnectTool, Tool, "{C7035C8D-6670-11DA-8CCC-00FFC29517CE}");
};
class GroupTool : public Tool {
public:
    Z_INTERFACE(GroupTool, Tool, "{9F1678F0-9FD6-11DA-8CCC-00FFC29517CE}");
};

// What a plan element class's description may answer to name its own tool-box
// category.
class DiagramCategory : public ZUtils::Unknown {
public:
    Z_INTERFACE(DiagramCategory, ZUtils::Unknown, "{42F40CD7-4A2D-11DA-8002-000EA6B57523}");
    virtual const char* getCategoryName() = 0;
};

// Places an element: the diagram (field kCreateDiagramField, an object answering
// Diagram), the diagram point (kCreatePointField, a Vec2f; (0, 0) without it), the
// class (kCreateClassField, a UUID) and, handed to the plan pages' service, an owner
// object (kCreateOwnerField). The new element is selected and left in kNewEntryField;
// 0x80000003 without a diagram or class, 0x80000000 when nothing was made.
inline constexpr ZUtils::UUID kDiagramCreateElementCmdClass =
    ZUtils::UUID::literal("{42F40CD4-4A2D-11DA-8002-000EA6B57523}");
inline constexpr uint32_t kCreateDiagramField = 0;
inline constexpr uint32_t kCreatePointField = 1;
inline constexpr uint32_t kCreateClassField = 2;
inline constexpr uint32_t kCreateOwnerField = 4;

// The diagram's commands: layout, execute and stop read the diagram from field 0; the
// view command the host viewport (field 0) and the group's entry (field 1); remove
// selection deletes the selected timeline items (DiagramMgr::removeSelection).
inline constexpr ZUtils::UUID kDiagramLayoutCmdClass = ZUtils::UUID::literal("{C7035C8A-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kDiagramExecuteCmdClass = ZUtils::UUID::literal("{C7035C8B-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kDiagramStopCmdClass = ZUtils::UUID::literal("{1992603D-30B3-11DD-B7C8-A0B1C2D3E4F5}");
inline constexpr ZUtils::UUID kViewElementDiagramCmdClass =
    ZUtils::UUID::literal("{42F40CDA-4A2D-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kRemoveSelectionCmdClass =
    ZUtils::UUID::literal("{C7035C92-6670-11DA-8CCC-00FFC29517CE}");
// Adds the plug-in's entries to the host's context menus: "Diagram" (the plans to show
// in a viewport, "Create" a new one) for a viewport, "View" (the viewports to show it
// in) for an element group's entry.
inline constexpr ZUtils::UUID kDiagramContextMenuHandlerClass =
    ZUtils::UUID::literal("{BF79A805-8223-11DC-A3E9-00FFF7E4FA55}");

} // namespace ZStudio
