/*
 * Runs GL framebuffers as render targets for renderbuffers, texture levels and the window's own
 * buffers. attach() checks a buffer and lets it bind itself through attachTo(), since the GL call
 * depends on the buffer type. With more than one sample, drawing goes to a second framebuffer
 * whose buffers mirror the attached ones, and resolve() copies the samples into the real ones,
 * which must happen before buffers or samples are replaced. Code that binds a framebuffer for its
 * own work binds the device's current one again afterwards.
 */
#include "OGLTargets.h"

#include <algorithm>

#include "GLFunctions.h"
#include "OGLDevice.h"
#include "zdrawstates/OwnObject.h"

namespace ZDraw {
namespace {

ZUtils::Result refuse(const char* text)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, text, drawLogCategory());
}

} // namespace

OGLBuffer::OGLBuffer(OGLDevice* device, PixelFormat* format, const GLPixelFormatRow& row, uint32_t width,
                     uint32_t height)
    : BufferFields(format, width, height), OGLResource(device, true), mRow(row)
{}

// There is nothing to attach: GL keeps the window's buffers in framebuffer 0, so this only refuses
// any other target.
ZUtils::Result OGLBuffer::attachTo(OGLRenderTarget& target, uint32_t, uint32_t)
{
    if (target.framebuffer() != 0)
        return refuse("The default back buffer and depth buffer cannot be attached to user-created render targets");
    return ZUtils::kSuccess;
}

// Does what the offscreen buffers have in common: the checks, the choice of the attachment point
// and the binding. The callable makes the one GL call that differs and runs while the target's
// framebuffer is bound.
template <typename Attach>
ZUtils::Result OGLBuffer::attachToFramebuffer(OGLRenderTarget& target, uint32_t kind, uint32_t index, Attach&& attach)
{
    if (target.framebuffer() == 0)
        return refuse("The offscreen buffers cannor be attached to the default render target");
    GLenum point = 0;
    if (kind == kAttachColor)
        point = GL_COLOR_ATTACHMENT0_EXT + index;
    else if (kind == kAttachDepth)
        point = GL_DEPTH_ATTACHMENT_EXT;
    else
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, drawLogCategory(), "Unsupported attachment type %d",
                                   int(kind));
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning())
        return ZUtils::kFailure;
    owner->makeCurrent();
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer());
    attach(point);
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, owner->currentFramebuffer());
    owner->checkGLError("RenderTarget::attach");
    return ZUtils::kSuccess;
}

// Creates the GL storage at once, so the device must be there and usable; unlike the other
// methods, this one does not test it.
FBOBuffer::FBOBuffer(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height)
    : OGLBuffer(device, ZUtils::Ptr<PixelFormat>(row.actual).get(), row, width, height)
{
    device->makeCurrent();
    gl.glGenRenderbuffersEXT(1, &mRenderBuffer);
    gl.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, mRenderBuffer);
    gl.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, row.internalFormat, GLsizei(width), GLsizei(height));
    gl.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
}

FBOBuffer::~FBOBuffer()
{
    // GL names can only be deleted through a live context; with the device gone or stopped there
    // is none to ask.
    if (device() && device()->isRunning()) {
        device()->makeCurrent();
        gl.glDeleteRenderbuffersEXT(1, &mRenderBuffer);
    }
}

ZUtils::Result FBOBuffer::attachTo(OGLRenderTarget& target, uint32_t kind, uint32_t index)
{
    return attachToFramebuffer(target, kind, index, [this](GLenum point) {
        gl.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, point, GL_RENDERBUFFER_EXT, mRenderBuffer);
    });
}

FBOTextureBuffer::FBOTextureBuffer(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height,
                                   GLuint texture, GLenum imageTarget, uint32_t level, int32_t layer)
    : OGLBuffer(device, ZUtils::Ptr<PixelFormat>(row.actual).get(), row, width, height), mTexture(texture),
      mImageTarget(imageTarget), mLevel(level), mLayer(layer)
{}

ZUtils::Result FBOTextureBuffer::attachTo(OGLRenderTarget& target, uint32_t kind, uint32_t index)
{
    return attachToFramebuffer(target, kind, index, [this](GLenum point) {
        // The layer call takes no image target, so an image chosen by its target, such as a cube
        // face, needs the first branch.
        if (mLayer == kNoLayer)
            gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, point, mImageTarget, mTexture, GLint(mLevel));
        else
            gl.glFramebufferTextureLayerEXT(GL_FRAMEBUFFER_EXT, point, mTexture, GLint(mLevel), mLayer);
    });
}

OGLRenderTarget::OGLRenderTarget(OGLDevice* device, uint32_t framebuffer)
    : OGLResource(device, true), mFramebuffer(framebuffer)
{}

OGLRenderTarget::~OGLRenderTarget()
{
    dropSampledBuffers();
    if (mFramebuffer && device() && device()->isRunning()) {
        device()->makeCurrent();
        gl.glDeleteFramebuffersEXT(1, &mFramebuffer);
    }
}

// Returns the place where the buffer is held, not the buffer, so that attach() can fill it and an
// empty slot differs from a bad attachment point, which gives null.
ZUtils::Ptr<OGLBuffer>* OGLRenderTarget::slot(uint32_t kind, uint32_t index)
{
    if (ZUtils::failed(checkAttachmentPoint(kind, index, kColorAttachments)))
        return nullptr;
    return kind == kAttachColor ? &mColor[index] : &mDepth;
}

// A buffer of another driver or device is refused; so is a buffer of another extent.
ZUtils::Result OGLRenderTarget::attach(uint32_t kind, uint32_t index, Buffer* buffer)
{
    // The tests and the GL attachment come before *held is written, so a refused buffer leaves the
    // old one held.
    ZUtils::Ptr<OGLBuffer> own = ownObject<OGLBuffer, OGLBufferIdentity>(buffer);
    if (!own || own->device() != device())
        return refuse("RenderTarget::attach called with foreign buffer");
    uint32_t width = 0;
    uint32_t height = 0;
    own->getExtent(width, height);
    if (ZUtils::Result r = mExtent.checkExtent(width, height); ZUtils::failed(r))
        return r;
    ZUtils::Ptr<OGLBuffer>* held = slot(kind, index);
    if (!held)
        return ZUtils::kInvalidData;
    // The samples drawn so far belong to the buffers attached until now (the same
    // buffer attached again keeps them).
    if (held->get() != own.get())
        resolve();
    if (ZUtils::Result attached = own->attachTo(*this, kind, index); ZUtils::failed(attached))
        return attached;
    // The first buffer attached fixes the extent, and only once attachTo() has succeeded, so a
    // refused one does not tie the target to its size.
    if (!mExtent.extentKnown())
        setExtent(width, height);
    *held = own;
    // A target with samples needs a sampled copy for the new buffer too; if GL cannot make it, the
    // whole target goes back to one sample.
    if (mSampledFramebuffer && !makeSampledBuffer(kind, index, *own))
        setSampleCount(1);
    return ZUtils::kSuccess;
}

uint32_t OGLRenderTarget::setSampleCount(uint32_t samples)
{
    OGLDevice* owner = device();
    // The window's target keeps the window's own samples.
    if (mFramebuffer == 0 || !owner || !owner->isRunning())
        return mSamples;
    // With a maximum of 8, a request for 0 gives 1 and one for 16 gives 8.
    const uint32_t wanted = std::clamp(samples, 1u, owner->maxSamples());
    if (wanted == mSamples)
        return mSamples;
    resolve();
    dropSampledBuffers();
    // Set before the buffers are made, because makeSampledBuffer() takes its sample count from
    // here.
    mSamples = wanted;
    if (wanted > 1) {
        owner->makeCurrent();
        gl.glGenFramebuffersEXT(1, &mSampledFramebuffer);
        bool made = true;
        for (uint32_t i = 0; i < kColorAttachments && made; ++i)
            made = !mColor[i] || makeSampledBuffer(kAttachColor, i, *mColor[i]);
        if (made && mDepth)
            made = makeSampledBuffer(kAttachDepth, 0, *mDepth);
        if (!made) {
            dropSampledBuffers();
            mSamples = 1;
        }
    }
    // The framebuffer dropped may have been the bound one, in which case GL has gone back to 0, so
    // the one to draw to now is bound.
    if (isCurrent()) {
        gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, drawFramebuffer());
        drawingStarts();
    }
    owner->checkGLError("RenderTarget::setSampleCount");
    return mSamples;
}

// Gives one attachment its multisampled copy in mSampledFramebuffer, which must exist. On false
// the slot may still hold a renderbuffer name; both callers answer by going back to one sample.
bool OGLRenderTarget::makeSampledBuffer(uint32_t kind, uint32_t index, OGLBuffer& buffer)
{
    OGLDevice* owner = device();
    SampledBuffer& sampled = kind == kAttachColor ? mSampledColor[index] : mSampledDepth;
    const GLenum format = buffer.row().internalFormat;
    // The buffers of a target share one extent, so a copy of the same format still fits.
    if (sampled.name && sampled.internalFormat == format)
        return true;
    uint32_t width = 0, height = 0;
    buffer.getExtent(width, height);
    owner->makeCurrent();
    if (!sampled.name)
        gl.glGenRenderbuffersEXT(1, &sampled.name);
    gl.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, sampled.name);
    gl.glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, GLsizei(mSamples), format, GLsizei(width),
                                           GLsizei(height));
    // GL may give more samples than asked (the next count it has), or refuse the format.
    GLint samples = 0, madeWidth = 0;
    gl.glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_SAMPLES_EXT, &samples);
    gl.glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &madeWidth);
    gl.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    if (samples < 2 || madeWidth != GLint(width))
        return false;
    // The count GL chose is kept for the buffers that follow: asked for 3 it may give 4, and the
    // next buffer then asks for 4. A framebuffer needs equal counts on its attachments to be
    // complete.
    mSamples = uint32_t(samples);
    sampled.internalFormat = format;
    const GLenum point = kind == kAttachColor ? GL_COLOR_ATTACHMENT0_EXT + index : GL_DEPTH_ATTACHMENT_EXT;
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, mSampledFramebuffer);
    gl.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, point, GL_RENDERBUFFER_EXT, sampled.name);
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, owner->currentFramebuffer());
    return true;
}

// Forgets the names even when no context is left to delete them in. Samples not yet resolved are
// lost, so setSampleCount() resolves first.
void OGLRenderTarget::dropSampledBuffers()
{
    OGLDevice* owner = device();
    if (mSampledFramebuffer && owner && owner->isRunning()) {
        owner->makeCurrent();
        for (SampledBuffer& sampled : mSampledColor)
            if (sampled.name)
                gl.glDeleteRenderbuffersEXT(1, &sampled.name);
        if (mSampledDepth.name)
            gl.glDeleteRenderbuffersEXT(1, &mSampledDepth.name);
        gl.glDeleteFramebuffersEXT(1, &mSampledFramebuffer);
    }
    for (SampledBuffer& sampled : mSampledColor)
        sampled = SampledBuffer{};
    mSampledDepth = SampledBuffer{};
    mSampledFramebuffer = 0;
    mUnresolved = false;
}

void OGLRenderTarget::resolve()
{
    OGLDevice* owner = device();
    if (!mUnresolved || !mSampledFramebuffer || !owner || !owner->isRunning())
        return;
    // While the target stays current, later drawing waits for the next resolve.
    mUnresolved = isCurrent();
    owner->makeCurrent();
    const GLint width = GLint(mExtent.width());
    const GLint height = GLint(mExtent.height());
    // The scissor rectangle would clip the blit.
    const bool scissor = gl.glIsEnabled(GL_SCISSOR_TEST);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, mSampledFramebuffer);
    gl.glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, mFramebuffer);
    // One buffer at a time, as the blit reads from a single selected buffer. The two rectangles
    // are equal because GL cannot scale while it resolves samples.
    for (uint32_t i = 0; i < kColorAttachments; ++i) {
        if (!mColor[i] || !mSampledColor[i].name)
            continue;
        gl.glReadBuffer(GL_COLOR_ATTACHMENT0_EXT + i);
        gl.glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT + i);
        gl.glBlitFramebufferEXT(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Drawing and reading go to the first colour buffer again, as in every target.
    gl.glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
    gl.glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
    // Depth is read back only from a texture; a depth render buffer serves this target.
    if (mDepth && mSampledDepth.name && mDepth->isTextureLevel())
        gl.glBlitFramebufferEXT(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER_EXT sets the read and the draw binding together, which ends both
    // separate ones above.
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, owner->currentFramebuffer());
    if (scissor)
        gl.glEnable(GL_SCISSOR_TEST);
    owner->checkGLError("RenderTarget::resolve");
}

ZUtils::Result OGLRenderTarget::getAttachment(uint32_t kind, uint32_t index, Buffer** buffer)
{
    *buffer = nullptr;
    ZUtils::Ptr<OGLBuffer>* held = slot(kind, index);
    // A bad attachment point gives kInvalidData, a valid but empty one kFailure; *buffer is null
    // in both cases.
    if (!held)
        return ZUtils::kInvalidData;
    *buffer = ZUtils::Ptr<Buffer>(held->get()).detach();
    return *buffer ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result OGLRenderTarget::setViewport(const Viewport& viewport, bool alsoScissor)
{
    // GL has one viewport per context, not per target, so a target that is not current only keeps
    // its values.
    mExtent.keepViewport(viewport, alsoScissor);
    if (isCurrent())
        applyViewportAndScissor();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLRenderTarget::setScissor(const Viewport& scissor)
{
    mExtent.keepScissor(scissor);
    if (isCurrent())
        applyViewportAndScissor();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLRenderTarget::bindToContext(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    return device() ? ZUtils::kNotImplemented : ZUtils::kFailure;
}

bool OGLRenderTarget::isCurrent() const
{
    OGLDevice* owner = device();
    return owner && owner->isRunning() && owner->currentTarget() == this;
}

void OGLRenderTarget::applyViewportAndScissor()
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning() || !gl.glViewport)
        return;
    owner->makeCurrent();
    // Rows count from the top here and from the bottom in GL.
    auto flip = [this](const Viewport& v) { return GLint(float(mExtent.height()) - v.y - v.height); };
    const Viewport& viewport = mExtent.viewport();
    const Viewport& scissor = mExtent.scissor();
    // For a target 600 high, a viewport at y 50 and 100 high starts at GL row 600 - 50 - 100 =
    // 450.
    gl.glViewport(GLint(viewport.x), flip(viewport), GLsizei(viewport.width), GLsizei(viewport.height));
    gl.glScissor(GLint(scissor.x), flip(scissor), GLsizei(scissor.width), GLsizei(scissor.height));
    // The test is turned on even for a full-size rectangle. It limits clears as well: glClear
    // ignores the viewport but obeys the scissor.
    gl.glEnable(GL_SCISSOR_TEST);
}

} // namespace ZDraw
