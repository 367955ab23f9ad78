// The diagram commands of the host's menus and key bindings (layout a diagram, show a
// group as a diagram in a viewport, remove the selected timeline items), the command
// that makes a new plan and shows it, and the handler that adds the plug-in's entries
// to the host's context menus of viewports and element groups.
#pragma once

#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostViewContent.h"
#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class TimelineDiagram;

// A command that runs one operation of the diagram in its context's field 0;
// 0x80000003 (raised) without one. It applies only to a context that names a diagram:
// the host's window keys ("Esc" with no diagram) and Commands menu leave it alone.
class DiagramOperationCmd : public CommandBase<ObjectCommand> {
public:
    DiagramOperationCmd(const char* key, const char* text);
    bool appliesTo(ZMessage::Message* context) override;
    ZUtils::Result onExecute(ZMessage::Message* context) override;
    virtual ZUtils::Result apply(TimelineDiagram* diagram) = 0;
};

// Lays the diagram out again.
class DiagramLayoutCmd final : public DiagramOperationCmd {
public:
    DiagramLayoutCmd() : DiagramOperationCmd("zstudio:showplan:diagram.layout", "Layout a diagram") {}
    ZUtils::Result apply(TimelineDiagram* diagram) override;
};

// Runs the diagram's plan from its start.
class DiagramExecuteCmd final : public DiagramOperationCmd {
public:
    DiagramExecuteCmd() : DiagramOperationCmd("zstudio:showplan:diagram.execute", "Execute a diagram") {}
    ZUtils::Result apply(TimelineDiagram* diagram) override;
};

// Stops the diagram's running plan.
class DiagramStopCmd final : public DiagramOperationCmd {
public:
    DiagramStopCmd() : DiagramOperationCmd("zstudio:showplan:diagram.stop", "Stop a diagram") {}
    ZUtils::Result apply(TimelineDiagram* diagram) override;
};

class ViewElementDiagramCmdImpl final : public ArgumentCommand {
public:
    ViewElementDiagramCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

class RemoveSelectionCmdImpl final : public CommandBase<> {
public:
    RemoveSelectionCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

// "Create and View <class>": a new plan of the class, shown in the viewport, as one
// step; the "ShowPlans" tree display is docked the first time.
class CreateViewCmdImpl final : public CommandBase<> {
public:
    CreateViewCmdImpl(ClassDesc* description, ZUtils::Unknown* viewport);
    ZUtils::Result onExecute(ZMessage::Message* context) override;

private:
    ZUtils::Ptr<ClassDesc> mDescription;
    ZUtils::Ptr<ZUtils::Unknown> mViewport;
};

class DiagramContextMenuHandlerImpl final : public ZUtils::Implement<ContextMenuHandler> {
public:
    ZUtils::Result addContextMenuItems(ContextMenu* menu, ZUtils::Unknown* object) override;

private:
    // "Diagram": the plans by name, each shown in the viewport, and "Create".
    static void addViewportMenu(ContextMenu* menu, ZUtils::Unknown* viewport);
    // "View": the group in the active viewport and in each viewport.
    static void addViewMenu(ContextMenu* menu, Entry* entry);
};

} // namespace ZStudio
