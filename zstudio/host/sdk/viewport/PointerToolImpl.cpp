/*
 * Tells clicks from drags with a small state machine and turns a click into a selection. A press
 * arms it, a move too far from the pressed position disarms it, and a release of the first button
 * while still armed calls select. The state lives in the tool, so press, moves and release must
 * reach the same instance.
 */
#include "PointerToolImpl.h"

#include <cstdlib>

#include "EntryManagerImpl.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

ZUtils::Result PointerToolImpl::deactivate()
{
    mActive = false;
    mPressed = false;
    return ZUtils::kSuccess;
}

int32_t PointerToolImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ZStudio::ViewportEvent> viewportEvent;
    ZUtils::Ptr<ZStudio::ViewportPointer> pointer;
    if (!event || ZUtils::failed(viewportEvent.query(event)) || ZUtils::failed(pointer.query(event)))
        return kind;
    const ZMath::Vec2<int32_t> at = viewportEvent->getPosition();
    switch (kind) {
    case ZStudio::kViewportEventKind:
        // A press event that is not a plain click disarms the tool, so its release selects
        // nothing.
        mPressed = viewportEvent->getKind() == ZStudio::kViewportClick;
        mPressedAt = at;
        break;
    case ZStudio::kViewportPointerMove:
        // Each axis is measured alone: an offset of (3, 3) is still a click, (4, 0) is not. Moving
        // back does not arm it again.
        if (std::abs(at.x - mPressedAt.x) > kClickSlop || std::abs(at.y - mPressedAt.y) > kClickSlop)
            mPressed = false;
        break;
    case ZStudio::kViewportButtonRelease:
        if (mPressed && pointer->getButton() == ZStudio::kFirstButton)
            select(viewportEvent.get());
        mPressed = false;
        break;
    default:
        return kind;
    }
    return 0;
}

void PointerToolImpl::select(ZStudio::ViewportEvent* event)
{
    ZUtils::Ptr<ZUtils::Unknown> viewportObject;
    ZUtils::Ptr<ZStudio::ViewportHolder> viewport;
    ZUtils::Ptr<ZUtils::Unknown> view;
    ZUtils::Ptr<ZStudio::SceneView> scene;
    ZUtils::Ptr<ZStudio::HitList> hits;
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    EntryManagerImpl* entries = hostEntries();
    // Any failure up to and including the pick leaves the selection as it was.
    if (!selection || !entries || ZUtils::failed(event->getViewport(viewportObject.put())) ||
        ZUtils::failed(viewport.query(viewportObject.get())) || ZUtils::failed(viewport->getView3D(view.put())) ||
        !view || ZUtils::failed(scene.query(view.get())) ||
        ZUtils::failed(scene->pick(event->getPosition(), 0.0f, 0, hits.put())) || !hits)
        return;
    ZUtils::Ptr<EntryImpl> found;
    for (uint32_t i = 0; i < hits->getCount() && !found; ++i) {
        ZUtils::Ptr<ZUtils::Unknown> node;
        if (ZUtils::succeeded(hits->getHit(i, node.put(), nullptr)))
            found = entries->entryOf(node.get());
    }
    // Null when no hit has an entry, which is how a click on empty space clears the selection.
    selection->select(found.get());
}

} // namespace ZStudioHost
