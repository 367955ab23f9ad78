// Render-target objects: where a render context's drawing goes. Each hands the draw
// device the device render target to bind.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
class RenderTarget;
} // namespace ZDraw

namespace ZRender {

class RenderBuffer;
class RenderContext;

class RenderTarget : public ZUtils::Unknown {
public:
    Z_INTERFACE(RenderTarget, ZUtils::Unknown, "{8D7F677E-AF8D-11DA-8F00-000FEAE922AD}");

    // kind 0 colour (index 0 to 15), 1 depth (index 0).
    virtual ZUtils::Result attach(uint32_t kind, uint32_t index, RenderBuffer* buffer) = 0;
    virtual ZUtils::Result getAttachment(uint32_t kind, uint32_t index, RenderBuffer** inOut) = 0;
    // The device render target to bind, with a reference.
    virtual ZUtils::Result getDrawTarget(ZDraw::Renderer* device, RenderContext* context,
                                         ZDraw::RenderTarget** out) = 0;
    virtual ZUtils::Result releaseDrawTarget() = 0;
    // The samples a pixel keeps while the target is drawn into (1: drawn straight into
    // its buffers), asked of the device render target when it is made; the device
    // falls back to the most it can draw. Targets that stand for a device target made
    // elsewhere keep its count (kNotImplemented).
    virtual ZUtils::Result setSampleCount(uint32_t samples) = 0;
    virtual uint32_t getSampleCount() = 0;
};

// Remembers the device render target bound at one moment and binds it again later.
class CurrentRenderTarget : public RenderTarget {
public:
    Z_INTERFACE(CurrentRenderTarget, RenderTarget, "{BD9108D5-3705-11DD-8658-001BFC65C205}");

    virtual ZUtils::Result capture(ZDraw::Renderer* device) = 0;
};

// Attachment kinds.
inline constexpr uint32_t kColorAttachment = 0;
inline constexpr uint32_t kDepthAttachment = 1;

// A render target of up to 16 colour render buffers and one depth render buffer.
class CRenderTarget : public ZUtils::Ptr<RenderTarget> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5CF586E4-AF8E-11DA-8F00-000FEAE922AD}");
    CRenderTarget() : Ptr(kCLSID) {}
};

// The draw device's own default render target (one object per process).
class CDefaultRenderTarget : public ZUtils::Ptr<RenderTarget> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{97F5095E-A583-11DB-8F00-000FEAE922AD}");
    CDefaultRenderTarget() : Ptr(kCLSID) {}
};

class CCurrentRenderTarget : public ZUtils::Ptr<CurrentRenderTarget> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{10F33299-2E3F-11DD-8658-001BFC65C205}");
    CCurrentRenderTarget() : Ptr(kCLSID) {}
};

} // namespace ZRender
