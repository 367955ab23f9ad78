// A render context that queues and draws nothing, over a renderer: what shader
// classes are handed when something outside the scene's drawing begins one of their
// phases.
#pragma once

#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"

namespace HV {

class DummyRenderContext {
public:
    explicit DummyRenderContext(ZDraw::Renderer* renderer)
    {
        if (mContext)
            mContext->setRenderer(renderer);
    }
    // Null when the render layer is not installed.
    ZRender::RenderContext* get() const { return mContext.get(); }

private:
    ZRender::CRenderContext mContext;
};

} // namespace HV
