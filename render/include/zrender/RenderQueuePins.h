// Queueing a container's children without a reference each.
//
// The render context holds every queued renderable until it is drawn, so a node taken
// out of the scene while the frame draws is not used after it is freed. A container
// that itself keeps every child alive until the frame is drawn (it defers freeing the
// children taken out meanwhile) can spare the context that reference per child: it
// pins itself to the frame once, then names each child in scheduledChild() while the
// child schedules itself. The context holds the container instead and, once the frame
// has been drawn, calls frameDrawn.
//
//     ZUtils::Ptr<ZRender::RenderQueuePins> pins;
//     if (ZUtils::succeeded(pins.query(context)) && pins->pin(self, this)) {
//         ZRender::Renderable** named = pins->scheduledChild();
//         ZRender::Renderable* outer = *named;
//         for (child : children) { *named = child; child->scheduleRender(context, ...); }
//         *named = outer;
//     }
#pragma once

#include "zutils/Unknown.h"

namespace ZRender {

class Renderable;

// The container side: told when a frame it was pinned to has been drawn.
class PinnedContainer {
public:
    virtual void frameDrawn() = 0;

protected:
    ~PinnedContainer() = default;
};

class RenderQueuePins : public ZUtils::Unknown {
public:
    Z_INTERFACE(RenderQueuePins, ZUtils::Unknown, "{33D82A78-D5B8-4CA5-B08C-CDEA70C99160}");

    // While the queue is being built: holds `holder` (the container's object) until the
    // frame has been drawn, then calls container->frameDrawn(), and answers true.
    // Otherwise answers false, holding nothing.
    virtual bool pin(ZUtils::Unknown* holder, PinnedContainer* container) = 0;
    // The child being scheduled by a pinned container (null when none). Entries of that
    // renderable queued meanwhile are not held by the context.
    virtual Renderable** scheduledChild() = 0;
};

} // namespace ZRender
