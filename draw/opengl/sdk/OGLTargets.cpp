/*
 * Describes the device's buffers by format and size, and gathers a colour and a depth buffer into
 * a render target with its viewport and scissor. The first buffer attached to an empty target
 * gives it its extent, and a new extent resets both rectangles to the full area. Setting a
 * rectangle stores it and passes it to GL at once only if this target is the device's current one.
 * On the way to GL the rectangles are turned from top-left to bottom-left origin.
 */
#include "OGLTargets.h"

#include "GLFunctions.h"
#include "OGLDevice.h"

namespace ZDraw {

// The row is held by reference, not copied, so it must outlive the buffer.
OGLBuffer::OGLBuffer(OGLDevice* device, PixelFormat* format, const GLPixelFormatRow& row, uint32_t width,
                     uint32_t height)
    : OGLResource(device, true), mFormat(format), mRow(row), mWidth(width), mHeight(height)
{
}

// The temporary pointer holds a reference of its own and detach hands it to the caller, who must
// release it. A buffer made without a format gives null and kFailure.
ZUtils::Result OGLBuffer::getFormat(PixelFormat** format)
{
    *format = ZUtils::Ptr<PixelFormat>(mFormat).detach();
    return *format ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result OGLBuffer::getExtent(uint32_t& width, uint32_t& height)
{
    width = mWidth;
    height = mHeight;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLBuffer::getScale(float& x, float& y)
{
    x = 1.0f;
    y = 1.0f;
    return ZUtils::kSuccess;
}

// Changes the recorded numbers only. A render target copies the extent when it attaches the
// buffer, so it does not follow a later change here.
void OGLBuffer::setExtent(uint32_t width, uint32_t height)
{
    mWidth = width;
    mHeight = height;
}

OGLRenderTarget::OGLRenderTarget(OGLDevice* device, uint32_t framebuffer)
    : OGLResource(device, true), mFramebuffer(framebuffer)
{
}

ZUtils::Result OGLRenderTarget::getExtent(uint32_t& width, uint32_t& height)
{
    width = mWidth;
    height = mHeight;
    return ZUtils::kSuccess;
}

// A null buffer empties the slot. Only index 0 exists, and the refusals come before any member is
// written, so a failed attach leaves the target as it was.
ZUtils::Result OGLRenderTarget::attach(uint32_t kind, uint32_t index, Buffer* buffer)
{
    ZUtils::Ptr<OGLBuffer> own;
    void* identity = nullptr;
    // The identity interface proves that the buffer is of this class before the cast down. The
    // void pointer goes through OGLBufferIdentity first because with several bases that part need
    // not lie at the start of the object. The pointer takes over the reference the query returned.
    if (buffer && ZUtils::succeeded(buffer->queryInterface(OGLBufferIdentity::kIID, &identity)))
        own.attach(static_cast<OGLBuffer*>(static_cast<OGLBufferIdentity*>(identity)));
    if ((buffer && !own) || index != 0 || kind > kAttachDepth)
        return ZUtils::raiseError(ZUtils::kInvalidData, "RenderTarget::attach called with invalid buffer",
                                  drawLogCategory());
    // Only the first buffer on an empty target sets the size: a 640x480 colour buffer gives
    // 640x480, and a depth buffer attached next leaves that and any viewport set in between alone.
    if (own && !mColor && !mDepth) {
        uint32_t width = 0;
        uint32_t height = 0;
        own->getExtent(width, height);
        setExtent(width, height);
    }
    (kind == kAttachColor ? mColor : mDepth) = own;
    return ZUtils::kSuccess;
}

// The out pointer is null on both failures: kInvalidData means a slot that cannot exist, kFailure
// a valid slot with nothing attached.
ZUtils::Result OGLRenderTarget::getAttachment(uint32_t kind, uint32_t index, Buffer** buffer)
{
    *buffer = nullptr;
    if (index != 0 || kind > kAttachDepth)
        return ZUtils::kInvalidData;
    *buffer = ZUtils::Ptr<Buffer>(kind == kAttachColor ? mColor.get() : mDepth.get()).detach();
    return *buffer ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result OGLRenderTarget::setViewport(const Viewport& viewport, bool alsoScissor)
{
    mViewport = viewport;
    if (alsoScissor)
        mScissor = viewport;
    // GL has one viewport for the context, so a target that is not current must not touch it; its
    // values stay stored until applyViewportAndScissor runs.
    if (isCurrent())
        applyViewportAndScissor();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLRenderTarget::getViewport(Viewport& viewport)
{
    viewport = mViewport;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLRenderTarget::setScissor(const Viewport& scissor)
{
    mScissor = scissor;
    if (isCurrent())
        applyViewportAndScissor();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLRenderTarget::getScissor(Viewport& scissor)
{
    scissor = mScissor;
    return ZUtils::kSuccess;
}

// Overwrites any viewport and scissor set before, and does not send the new ones to GL itself.
void OGLRenderTarget::setExtent(uint32_t width, uint32_t height)
{
    mWidth = width;
    mHeight = height;
    mViewport = Viewport{0.0f, 0.0f, float(width), float(height)};
    mScissor = mViewport;
}

bool OGLRenderTarget::isCurrent() const
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning())
        return false;
    ZUtils::Ptr<RenderTarget> current;
    owner->getRenderTarget(current.put());
    // The device handed out a reference, which the local pointer drops on return; only the
    // identity matters here.
    return current.get() == this;
}

void OGLRenderTarget::applyViewportAndScissor()
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning() || !gl.glViewport)
        return;
    owner->makeCurrent();
    // Rows count from the top here and from the bottom in GL.
    auto flip = [this](const Viewport& v) { return GLint(float(mHeight) - v.y - v.height); };
    // With a target 480 high, a viewport at y 10 and height 100 starts at GL row 480 - 10 - 100 =
    // 370. The casts cut fractions off towards zero.
    gl.glViewport(GLint(mViewport.x), flip(mViewport), GLsizei(mViewport.width), GLsizei(mViewport.height));
    gl.glScissor(GLint(mScissor.x), flip(mScissor), GLsizei(mScissor.width), GLsizei(mScissor.height));
    // Without the test enabled GL would ignore the scissor rectangle. It limits glClear as well as
    // drawing.
    gl.glEnable(GL_SCISSOR_TEST);
}

} // namespace ZDraw
