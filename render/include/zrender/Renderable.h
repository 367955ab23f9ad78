// What draws: a renderable queues its drawing work into a render context by phase
// (scheduleRender) and draws one queued piece when the context reaches it (render).
//
//     ZUtils::Result MeshImpl::scheduleRender(RenderContext* context, ZDraw::Renderer*,
//                                             ShaderProfile*, ZUtils::Unknown*, uint32_t)
//     {
//         return context->queueRenderable(this, kPhaseSimpleLighting, 0, nullptr, 1, 0);
//     }
//     ZUtils::Result MeshImpl::render(RenderContext*, ZDraw::Renderer* device, ShaderProfile*,
//                                     uint32_t phase, ZUtils::Unknown*) { ... draw ... }
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}

namespace ZRender {

class RenderContext;
class ShaderProfile;

class Renderable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Renderable, ZUtils::Unknown, "{1C8ACB70-4629-11DA-8F03-000FEAE922AD}");

    // Queues the renderable's work into the context. `flags` is kTestVisibility when
    // the renderable tests its own visibility, 0 when the caller knows it is visible.
    virtual ZUtils::Result scheduleRender(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                          ZUtils::Unknown* extra, uint32_t flags) = 0;
    // Draws one queued piece in `phase`; `extra` is the object it was queued with.
    virtual ZUtils::Result render(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                  uint32_t phase, ZUtils::Unknown* extra) = 0;

    static constexpr uint32_t kTestVisibility = 1;
};

} // namespace ZRender

#include "zrender/ShaderProfile.h"
