#pragma once
// A frame's root for drawing tests: it sets the view matrix it was given and a
// perspective projection zoomed `zoom` times (depth 0..1 from the context's near to its
// far clip, `aspect` the picture's width over its height), then schedules the drawn
// renderable, which it does not hold.
#include "zmath/Matrix.h"
#include "zrender/Renderable.h"
#include "zutils/Implement.h"

namespace ZRenderTest {

class ViewRoot final : public ZUtils::Implement<ZRender::Renderable> {
public:
    ViewRoot(ZRender::Renderable* drawn, const ZMath::Matrix4f& view, float zoom, float aspect)
        : mDrawn(drawn), mView(view), mZoom(zoom), mAspect(aspect)
    {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

private:
    ZRender::Renderable* mDrawn;
    ZMath::Matrix4f mView;
    float mZoom;
    float mAspect;
};

} // namespace ZRenderTest
