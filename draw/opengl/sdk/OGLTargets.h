// The device's default colour and depth buffers and its render target over frame
// buffer 0 (the window's framebuffer).
#pragma once

#include <stdint.h>

#include "GLPixelFormats.h"
#include "OGLResource.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class OGLBufferIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLBufferIdentity, ZUtils::Unknown, "{A16FC882-035A-11D9-B416-00A0C9302C7B}");
};
class OGLRenderTargetIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLRenderTargetIdentity, ZUtils::Unknown, "{A16FC883-035A-11D9-B416-00A0C9302C7B}");
};

class OGLBuffer : public ZUtils::Implement<Buffer, OGLBufferIdentity>, public OGLResource {
public:
    OGLBuffer(OGLDevice* device, PixelFormat* format, const GLPixelFormatRow& row, uint32_t width, uint32_t height);
    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    ZUtils::Result getFormat(PixelFormat** format) override;
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) override;
    ZUtils::Result getScale(float& x, float& y) override;

    void setExtent(uint32_t width, uint32_t height);
    const GLPixelFormatRow& row() const { return mRow; }

private:
    ZUtils::Ptr<PixelFormat> mFormat;
    const GLPixelFormatRow& mRow;
    uint32_t mWidth;
    uint32_t mHeight;
};

// Viewports are given with the origin at the top-left corner of the target (as the
// draw contract says); GL counts rows from the bottom.
class OGLRenderTarget : public ZUtils::Implement<RenderTarget, OGLRenderTargetIdentity>, public OGLResource {
public:
    OGLRenderTarget(OGLDevice* device, uint32_t framebuffer);
    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) override;
    ZUtils::Result attach(uint32_t kind, uint32_t index, Buffer* buffer) override;
    ZUtils::Result getAttachment(uint32_t kind, uint32_t index, Buffer** buffer) override;
    uint32_t getMaxAttachments() override { return 1; }
    ZUtils::Result setViewport(const Viewport& viewport, bool alsoScissor) override;
    ZUtils::Result getViewport(Viewport& viewport) override;
    ZUtils::Result setScissor(const Viewport& scissor) override;
    ZUtils::Result getScissor(Viewport& scissor) override;
    ZUtils::Result bindToContext(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        return ZUtils::kNotImplemented;
    }

    uint32_t framebuffer() const { return mFramebuffer; }
    // A new extent: viewport and scissor cover all of it.
    void setExtent(uint32_t width, uint32_t height);
    // Gives GL the viewport and scissor (the target is current).
    void applyViewportAndScissor();

private:
    bool isCurrent() const;

    uint32_t mFramebuffer;
    ZUtils::Ptr<OGLBuffer> mColor;
    ZUtils::Ptr<OGLBuffer> mDepth;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    Viewport mViewport;
    Viewport mScissor;
};

} // namespace ZDraw
