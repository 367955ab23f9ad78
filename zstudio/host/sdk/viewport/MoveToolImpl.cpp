/*
 * Switches the viewports to this tool and passes their events on while it is in use. execute
 * places the tool in the viewport slot; handleEvent watches for the second button, which empties
 * that slot again, and hands the remaining events to the pointer tool. A return of the unchanged
 * kind means the event was not taken here.
 */
#include "MoveToolImpl.h"

#include "zutils/Ptr.h"

namespace ZStudioHost {

ZUtils::Result MoveToolImpl::activate()
{
    mActive = true;
    return ZUtils::kSuccess;
}

ZUtils::Result MoveToolImpl::deactivate()
{
    mActive = false;
    return ZUtils::kSuccess;
}

ZUtils::Result MoveToolImpl::execute(ZMessage::Message*)
{
    ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
    return tools ? tools->setCurrentTool(ZStudio::kViewportToolSlot, this) : ZUtils::kFailure;
}

int32_t MoveToolImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ZStudio::ViewportEvent> viewportEvent;
    ZUtils::Ptr<ZStudio::ViewportPointer> pointer;
    if (!event || ZUtils::failed(viewportEvent.query(event)) || viewportEvent->isHandled())
        return kind;
    if (kind == ZStudio::kViewportEventKind && ZUtils::succeeded(pointer.query(event)) &&
        pointer->getButton() == ZStudio::kSecondButton) {
        ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
        ZUtils::Ptr<ZStudio::Tool> current;
        // The slot is emptied only if this tool still holds it, so another tool made current
        // meanwhile stays.
        if (tools && ZUtils::succeeded(tools->getCurrentTool(ZStudio::kViewportToolSlot, current.put())) &&
            current.get() == static_cast<ZStudio::MoveTool*>(this))
            tools->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
        // Marking the event handled keeps the same press from reaching the navigator or opening
        // the viewport's context menu.
        viewportEvent->setHandled(true);
        return 0;
    }
    ZUtils::Ptr<ZStudio::EventHandler> pointerTool;
    if (ZUtils::failed(ZUtils::PtrBase::createInstance(ZStudio::kPointerToolClass, nullptr, ZStudio::EventHandler::kIID,
                                                       pointerTool.putVoid())) ||
        !pointerTool)
        return kind;
    return pointerTool->handleEvent(kind, event);
}

} // namespace ZStudioHost
