// The timeline diagram's pointer and key handling: the viewport's events as its view
// hands them on go to the running plan's keys, the active drag editor, the hovered
// item and then the diagram's gestures (DiagramGestureController), in that order.
#include "TimelineDiagramImpl.h"

namespace ZStudio {

ZUtils::Result TimelineDiagramImpl::setView(TimelineDiagramView* view)
{
    mView = view;
    if (!view)
        mGestures.dropHover();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::getView(TimelineDiagramView** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = mView;
    if (mView)
        mView->addRef();
    return ZUtils::kSuccess;
}

int32_t TimelineDiagramImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> viewportEvent;
    if (!mView || !event || ZUtils::failed(viewportEvent.query(event)))
        return kind;
    // The plan is run and stopped by its keys whatever tool is on; while it runs, the
    // diagram takes every event.
    if (kind == kViewportKeyPress && runExecutionKey(event))
        return 0;
    if (mExecution) {
        viewportEvent->setHandled(true);
        return 0;
    }
    if (mGestures.passToEditor(kind, viewportEvent.get(), event))
        return 0;
    const bool toolOn = mGestures.anyToolOn();
    toolOn ? trackHover(kind, viewportEvent.get()) : mGestures.dropHover();
    if (mGestures.passToHovered(kind, viewportEvent.get(), event))
        return 0;
    if (!toolOn)
        return kind;
    switch (kind) {
    case kViewportKeyPress:
        runShortcut(event);
        break;
    case kViewportPointerMove:
        mGestures.dragEditor(kind, viewportEvent.get(), event);
        break;
    case kViewportEventKind:
        beginGesture(viewportEvent.get(), event);
        break;
    case kViewportButtonRelease:
        mGestures.endGesture(viewportEvent.get(), event);
        break;
    default:
        break;
    }
    return 0;
}

void TimelineDiagramImpl::trackHover(int32_t kind, ViewportEvent* event)
{
    mGestures.trackHover(kind, event);
}

bool TimelineDiagramImpl::runShortcut(ZUtils::Unknown* event)
{
    return mGestures.runShortcut(event);
}

void TimelineDiagramImpl::beginGesture(ViewportEvent* event, ZUtils::Unknown* grab)
{
    if (const std::optional<DiagramGestureController::Press> press = mGestures.takePress(event))
        mGestures.beginGesture(chooseEditor(*press), event, grab);
}

ZUtils::Ptr<DiagramEditor> TimelineDiagramImpl::chooseEditor(const DiagramGestureController::Press& press)
{
    return mGestures.chooseEditor(press);
}

} // namespace ZStudio
