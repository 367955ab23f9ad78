/*
 * Holds one instance of each tool the diagram's gestures depend on and answers which of them
 * counts as switched on. A tool's own active state comes first; if none is active, the viewport's
 * current tool decides whether the pointer stands in.
 */
#include "GestureTools.h"

#include "zsshowplandiagram/DiagramEditors.h"

namespace ZStudio {

GestureTools::GestureTools()
{
    static constexpr ZUtils::UUID kToolClasses[kToolCount][2] = {{kPointerToolClass, PointerTool::kIID},
                                                                 {kMoveToolClass, kMoveToolInterface},
                                                                 {kConnectToolClass, kConnectToolInterface},
                                                                 {kGroupToolClass, kGroupToolInterface}};
    // The loop index doubles as the Tool value, so the table must keep the enum's order. A tool
    // that cannot be created stays null, and isOn passes over it.
    for (size_t tool = 0; tool < kToolCount; ++tool)
        if (ZUtils::failed(ZUtils::PtrBase::createInstance(kToolClasses[tool][0], nullptr, kToolClasses[tool][1],
                                                           mTools[tool].putVoid())))
            mTools[tool] = nullptr;
}

bool GestureTools::pointerToolHasTheViewport()
{
    ZUtils::Ptr<ToolService> tools(kToolServiceClass);
    ZUtils::Ptr<ZStudio::Tool> current;
    if (!tools || ZUtils::failed(tools->getCurrentTool(kViewportToolSlot, current.put())) || !current)
        return true;
    ZUtils::Ptr<PointerTool> pointer;
    return ZUtils::succeeded(pointer.query(current.get()));
}

bool GestureTools::isOn(Tool tool) const
{
    if (mTools[tool] && mTools[tool]->isActive())
        return true;
    // The pointer stands for the move tool only while none of the diagram's tools is
    // switched on.
    if (tool != kFirstHostTool && tool != kMoveTool)
        return false;
    for (const ZUtils::Ptr<ZStudio::Tool>& each : mTools)
        if (each && each->isActive())
            return false;
    return pointerToolHasTheViewport();
}

bool GestureTools::anyOn() const
{
    for (size_t tool = 0; tool < kToolCount; ++tool)
        if (isOn(static_cast<Tool>(tool)))
            return true;
    return false;
}

} // namespace ZStudio
