// The context object a renderable queues its parts with: when a queued part is drawn,
// the part lets its owner set and undo the device state the owner needs (its world
// matrix, its override blocks). The render context only keeps it and hands it back.
#pragma once

#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}

namespace ZRender {

class RenderContext;

class RenderableContext : public ZUtils::Unknown {
public:
    Z_INTERFACE(RenderableContext, ZUtils::Unknown, "{A6D477F4-8821-11DE-99A0-001BFC65C205}");

    // Called before `part` draws, and after it.
    virtual ZUtils::Result applyContext(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* part) = 0;
    virtual ZUtils::Result restoreContext(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* part) = 0;
};

} // namespace ZRender
