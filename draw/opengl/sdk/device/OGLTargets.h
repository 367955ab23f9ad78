// What the device draws into: the window's colour and depth buffers (over frame
// buffer 0), off-screen buffers over frame-buffer-object render buffers, the levels
// (and cube faces) of render textures as buffers, and render targets over frame
// buffer objects that attach them. A multisampled render target draws into a second
// frame buffer object of multisampled render buffers, one per attached buffer, and
// blits (resolves) it into the attached buffers when drawing moves on.
#pragma once

#include <stdint.h>

#include <GL/gl.h>

#include "GLPixelFormats.h"
#include "OGLResource.h"
#include "zdrawstates/BufferFields.h"
#include "zdrawstates/RenderTargetFields.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class OGLRenderTarget;

class OGLBufferIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLBufferIdentity, ZUtils::Unknown, "{A16FC882-035A-11D9-B416-00A0C9302C7B}");
};
class OGLRenderTargetIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLRenderTargetIdentity, ZUtils::Unknown, "{A16FC883-035A-11D9-B416-00A0C9302C7B}");
};

// A window buffer: it belongs to the default target only.
class OGLBuffer : public BufferFields<ZUtils::Implement<Buffer, OGLBufferIdentity>>, public OGLResource {
public:
    OGLBuffer(OGLDevice* device, PixelFormat* format, const GLPixelFormatRow& row, uint32_t width, uint32_t height);
    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }

    // Attaches the buffer to the target's frame buffer at (kind, index); the refusals
    // are raised with kInvalidData.
    virtual ZUtils::Result attachTo(OGLRenderTarget& target, uint32_t kind, uint32_t index);
    const GLPixelFormatRow& row() const { return mRow; }
    // Whether the buffer is a level of a texture (which shaders may read).
    virtual bool isTextureLevel() const { return false; }

protected:
    // The frame buffer object buffers: the attachment point of (kind, index), then
    // `attach` with the target's frame buffer bound (the current one bound again).
    template <typename Attach>
    ZUtils::Result attachToFramebuffer(OGLRenderTarget& target, uint32_t kind, uint32_t index, Attach&& attach);

private:
    const GLPixelFormatRow& mRow;
};

// An off-screen buffer: a GL render buffer in the row's internal format.
class FBOBuffer : public OGLBuffer {
public:
    FBOBuffer(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height);
    ~FBOBuffer() override;
    ZUtils::Result attachTo(OGLRenderTarget& target, uint32_t kind, uint32_t index) override;

private:
    GLuint mRenderBuffer = 0;
};

// A level of a render texture (of a face of a cube render texture, `imageTarget`
// naming the face; of an element of a texture array, `layer` naming it) as a buffer.
class FBOTextureBuffer : public OGLBuffer {
public:
    static constexpr int32_t kNoLayer = -1;

    FBOTextureBuffer(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height, GLuint texture,
                     GLenum imageTarget, uint32_t level, int32_t layer = kNoLayer);
    ZUtils::Result attachTo(OGLRenderTarget& target, uint32_t kind, uint32_t index) override;
    bool isTextureLevel() const override { return true; }

private:
    GLuint mTexture;
    GLenum mImageTarget;
    uint32_t mLevel;
    int32_t mLayer;
};

// Viewports are given with the origin at the top-left corner of the target (as the
// draw contract says); GL counts rows from the bottom. The first buffer attached fixes
// the extent; every later one must match it.
class OGLRenderTarget : public RenderTargetFields<ZUtils::Implement<RenderTarget, OGLRenderTargetIdentity>>,
                        public OGLResource {
public:
    static constexpr uint32_t kColorAttachments = 16;

    // Over the frame buffer object `framebuffer` (0: the window's).
    OGLRenderTarget(OGLDevice* device, uint32_t framebuffer);
    ~OGLRenderTarget() override;
    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    ZUtils::Result attach(uint32_t kind, uint32_t index, Buffer* buffer) override;
    ZUtils::Result getAttachment(uint32_t kind, uint32_t index, Buffer** buffer) override;
    uint32_t getMaxAttachments() override { return kColorAttachments; }
    ZUtils::Result setViewport(const Viewport& viewport, bool alsoScissor) override;
    ZUtils::Result setScissor(const Viewport& scissor) override;
    ZUtils::Result bindToContext(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override;
    uint32_t setSampleCount(uint32_t samples) override;
    uint32_t getSampleCount() override { return mSamples; }

    // The frame buffer object the buffers are attached to (0: the window's).
    uint32_t framebuffer() const { return mFramebuffer; }
    // The one drawing goes to: the multisampled one while there is one.
    uint32_t drawFramebuffer() const { return mSampledFramebuffer ? mSampledFramebuffer : mFramebuffer; }
    // The target became current: what is drawn from now on waits to be resolved.
    void drawingStarts() { mUnresolved = mSampledFramebuffer != 0; }
    // Averages the samples drawn since the last resolve into the attached buffers
    // (nothing when the target is not multisampled or nothing waits).
    void resolve();
    // A new extent: viewport and scissor cover all of it.
    void setExtent(uint32_t width, uint32_t height) { mExtent.setExtent(width, height); }
    // Gives GL the viewport and scissor (the target is current).
    void applyViewportAndScissor();

private:
    bool isCurrent() const;
    // The slot of (kind, index); null with the refusal raised.
    ZUtils::Ptr<OGLBuffer>* slot(uint32_t kind, uint32_t index);

    // A multisampled render buffer standing in for an attached buffer.
    struct SampledBuffer {
        GLuint name = 0;
        GLenum internalFormat = 0;
    };
    // The multisampled buffer of (kind, index) made (or kept, when its format is the
    // same) for `buffer` and attached to the multisampled frame buffer; false when GL
    // refused it.
    bool makeSampledBuffer(uint32_t kind, uint32_t index, OGLBuffer& buffer);
    // Deletes the multisampled frame buffer and its buffers: drawing goes straight
    // into the attached buffers.
    void dropSampledBuffers();

    uint32_t mFramebuffer;
    ZUtils::Ptr<OGLBuffer> mColor[kColorAttachments];
    ZUtils::Ptr<OGLBuffer> mDepth;
    uint32_t mSamples = 1;
    GLuint mSampledFramebuffer = 0;
    SampledBuffer mSampledColor[kColorAttachments];
    SampledBuffer mSampledDepth;
    bool mUnresolved = false;
};

} // namespace ZDraw
