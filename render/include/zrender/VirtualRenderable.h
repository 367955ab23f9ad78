// A renderable that draws nothing itself: it holds member renderables under 32-bit
// keys and forwards each scheduling and drawing to the first member, in ascending key
// order, whose filter accepts the shader profile in use. Members are profile
// renderables; a member without a filter accepts every profile.
//
//     ZRender::CVirtualRenderable choice;
//     choice->setRenderable(fullQuality.get(), 1);
//     choice->setRenderable(fallback.get(), 2);
#pragma once

#include <stdint.h>

#include "zrender/Renderable.h"
#include "zutils/Ptr.h"

namespace ZRender {

class VirtualRenderable : public Renderable {
public:
    Z_INTERFACE(VirtualRenderable, Renderable, "{B8C90897-DAA2-11DE-818B-001167000000}");

    // Stores the member under the key (none leaves an empty entry).
    virtual ZUtils::Result setRenderable(Renderable* renderable, uint32_t key) = 0;
    // The member chosen for the profile, with a reference; kFailure when none suits.
    virtual ZUtils::Result getRenderable(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                         Renderable** out) = 0;
};

class CVirtualRenderable : public ZUtils::Ptr<VirtualRenderable> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B8C90898-DAA2-11DE-818B-001167000000}");
    CVirtualRenderable() : Ptr(kCLSID) {}
};

} // namespace ZRender
