// The set of renderables a zone hands to the render context each frame, and the view
// test it culls them with.
//
//     list->add(&worldBox, renderable);       // boxed: culled with the view
//     list->add(nullptr, overlay);            // unboxed: scheduled every frame
//     list->render(context, extra, check, 1); // low 8 bits of the flags: cull
//
// Two classes: CAABBTree (a bounding-box tree that culls whole groups of renderables)
// and CSimpleRenderList (a plain sequence that schedules everything). Both store no
// contents: a loaded list is empty and is filled again by its owner.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZRender {
class Renderable;
class RenderContext;
} // namespace ZRender

namespace ZScene {

// How much of a box the view sees: 0 outside, 1 partly, 2 wholly inside
// (ZMath::Visibility).
class VisibilityCheck : public ZUtils::Unknown {
public:
    Z_INTERFACE(VisibilityCheck, ZUtils::Unknown, "{385164BC-BB0B-11DD-8658-001BFC65C205}");

    virtual int32_t isVisible(const ZMath::Box4f& box) = 0;
    virtual int32_t isBoxVisible(const ZMath::Box3f& box) = 0;
};

class RenderList : public ZUtils::Unknown {
public:
    Z_INTERFACE(RenderList, ZUtils::Unknown, "{8E507174-E13F-11DC-8658-001BFC65C205}");

    // Holds one reference per added occurrence; `box` (the world box) may be null.
    virtual void add(const ZMath::Box4f* box, ZRender::Renderable* item) = 0;
    // `box` must be the one the item was added with. True when the item was found.
    virtual bool remove(const ZMath::Box4f* box, ZRender::Renderable* item) = 0;
    // Schedules the items into the context (`extra` is passed through). 0.
    virtual ZUtils::Result render(ZRender::RenderContext* context, ZUtils::Unknown* extra, VisibilityCheck* check,
                                  uint32_t flags) = 0;
    virtual ZUtils::Result getBoundingBox(ZMath::Box3f& box) = 0;
    virtual void clear() = 0;
    virtual bool isEmpty() = 0;
};

struct CAABBTree {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E112FEFE-E13F-11DC-8658-001BFC65C205}");
};
struct CSimpleRenderList {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{6CD8FFF3-E9CE-11DC-8658-001BFC65C205}");
};

} // namespace ZScene
