// The create tool of one plan element class (made by the diagram manager for each
// installed class) and the command that places an element in a diagram, which the
// tool and the diagram's "Create" menu run through the host's command executor.
#pragma once

#include "zsdescriptions/Descriptions.h"
#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"
#include "zsshowplandiagram/DiagramTools.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// "Create <name>": on, it takes the viewports' events; a click in a diagram view
// places an element of its class at the clicked time and row, then it puts itself
// away (one element each time it is switched on).
class CreateElementToolImpl final : public ToolCommandBase<ElementCreationTool, EventHandler> {
public:
    explicit CreateElementToolImpl(ClassDesc* description);

    ZUtils::Result getClassId(ZUtils::UUID* out) override;
    ZUtils::Result onPointerEvent(ViewportEvent* event) override;
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;
    // Makes the tool current (or puts it away): the state asked for is the opposite of
    // the current one unless the context's kEnabledField says.
    ZUtils::Result onExecute(ZMessage::Message* context) override;

private:
    ZUtils::Ptr<ClassDesc> mDescription;
};

class DiagramCreateElementCmd final : public ArgumentCommand {
public:
    DiagramCreateElementCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace ZStudio
