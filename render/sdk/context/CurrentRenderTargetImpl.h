// The current render target (class "ZRender::CCurrentRenderTarget"): remembers the
// device render target bound when it captured and hands it back to be bound again.
#pragma once

#include "RenderLog.h"
#include "zdraw/Renderer.h"
#include "zrender/RenderTarget.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

class CurrentRenderTargetImpl final : public ZUtils::Implement<CurrentRenderTarget> {
public:
    // Attachments belong to render targets made of render buffers; this one has none.
    ZUtils::Result attach(uint32_t, uint32_t, RenderBuffer*) override
    {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Can't change buffers of the current render target",
                                  renderCategory().id());
    }
    ZUtils::Result getAttachment(uint32_t, uint32_t, RenderBuffer**) override
    {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Can't access buffers of the current render target",
                                  renderCategory().id());
    }
    ZUtils::Result getDrawTarget(ZDraw::Renderer*, RenderContext*, ZDraw::RenderTarget** out) override
    {
        return ZUtils::handOutOrFail(mCaptured, out);
    }
    ZUtils::Result releaseDrawTarget() override
    {
        mCaptured = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setSampleCount(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getSampleCount() override { return mCaptured ? mCaptured->getSampleCount() : 1; }
    ZUtils::Result capture(ZDraw::Renderer* device) override
    {
        if (!device)
            return ZUtils::kFailure;
        return device->getRenderTarget(mCaptured.put());
    }

private:
    ZUtils::Ptr<ZDraw::RenderTarget> mCaptured;
};

} // namespace ZRender
