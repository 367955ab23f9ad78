/*
 * Keeps up to sixteen colour buffers and a depth buffer, and builds from them, on demand, a device
 * render target that it caches. Attachment calls go through one slot lookup, and getDrawTarget
 * creates the device target, fills it from the slots and hands out references. The cached target
 * is dropped when the context's extent or the sample count changes, on request, or when a message
 * reports released device objects or a changed attached buffer; the next getDrawTarget then makes
 * it again. The default target keeps no buffers and forwards to the device's own target.
 */
#include "RenderTargetImpl.h"

#include "RenderLog.h"
#include "zdraw/DeviceMessages.h"
#include "zdraw/Renderer.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderContext.h"
#include "zrender/Texture.h"

namespace ZRender {

namespace {

constexpr uint32_t kStoredObjectFlags = 1;

} // namespace

RenderTargetImpl::RenderTargetImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer)
{
    // Without a message manager the object is still built, but it then hears of no released device
    // objects or changed buffers.
    ZMessage::CMessageManager messages;
    if (!messages)
        return;
    // The class has several bases, so the cast picks the Receiver part. The destructor
    // unsubscribes with the same cast, and both must name the same pointer.
    auto* receiver = static_cast<ZMessage::Receiver*>(this);
    messages->subscribe(nullptr, receiver, ZDraw::kMessageDeviceObjectsReleased, 0, &ZDraw::Renderer::kIID);
    // This subscription names no message type, so receive checks for the buffer-changed type
    // itself.
    messages->subscribe(nullptr, receiver, 0, 0, &RenderBuffer::kIID);
}

RenderTargetImpl::~RenderTargetImpl()
{
    ZMessage::CMessageManager messages;
    if (messages)
        messages->unsubscribe(nullptr, static_cast<ZMessage::Receiver*>(this));
}

// Sets `result` on each path, so callers may pass it uninitialised. Colour accepts index 0 to 15
// and depth only index 0: colour 16 or depth 1 raises the range error, while an unknown kind
// raises the other one.
ZUtils::Ptr<RenderBuffer>* RenderTargetImpl::point(uint32_t kind, uint32_t index, ZUtils::Result& result)
{
    result = ZUtils::kSuccess;
    if (kind == kColorAttachment && index < kColorAttachments)
        return &mColor[index];
    if (kind == kDepthAttachment && index == 0)
        return &mDepth;
    if (kind == kColorAttachment || kind == kDepthAttachment)
        result =
            ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(), "Attachment index %u out of range", index);
    else
        result =
            ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(), "Invalid attachment %d", int32_t(kind));
    return nullptr;
}

// A null buffer empties the slot. On a bad kind or index no slot is touched and the raised failure
// is returned.
ZUtils::Result RenderTargetImpl::attach(uint32_t kind, uint32_t index, RenderBuffer* buffer)
{
    ZUtils::Result result;
    ZUtils::Ptr<RenderBuffer>* slot = point(kind, index, result);
    if (slot)
        *slot = buffer;
    return result;
}

// `*inOut` must hold null or a reference the caller owns, because it is released when it is
// replaced. On failure it stays as it was; an empty slot gives null with success.
ZUtils::Result RenderTargetImpl::getAttachment(uint32_t kind, uint32_t index, RenderBuffer** inOut)
{
    ZUtils::Result result;
    ZUtils::Ptr<RenderBuffer>* slot = point(kind, index, result);
    if (!slot)
        return result;
    // The new reference is taken before the old one is released, so a buffer that is in both
    // places is not destroyed in between.
    RenderBuffer* previous = *inOut;
    *inOut = ZUtils::Ptr<RenderBuffer>(*slot).detach();
    if (previous)
        previous->release();
    return ZUtils::kSuccess;
}

// A buffer that answers as a 2D texture level is judged by its texture alone; the cube face query
// runs just for the others. A buffer that is neither gives false.
bool RenderTargetImpl::drawsIntoDoubleBuffer(RenderBuffer* buffer)
{
    ZUtils::Ptr<RenderTextureBuffer> level;
    ZUtils::Ptr<RenderTexture> texture;
    if (ZUtils::succeeded(level.query(buffer)))
        return ZUtils::succeeded(level->getTexture(texture.put())) && texture && texture->isDoubleBuffered();
    ZUtils::Ptr<RenderCubeTextureBuffer> face;
    ZUtils::Ptr<RenderCubeTexture> cube;
    return ZUtils::succeeded(face.query(buffer)) && ZUtils::succeeded(face->getTexture(cube.put())) && cube &&
           cube->isDoubleBuffered();
}

ZUtils::Result RenderTargetImpl::getDrawTarget(ZDraw::Renderer* device, RenderContext* context,
                                               ZDraw::RenderTarget** out)
{
    *out = nullptr;
    // The attached surfaces may depend on the context's extent, so a new extent drops the device
    // target. With a null context this check is skipped and the recorded extent stays.
    if (context) {
        int32_t width = 0, height = 0;
        context->getExtent(width, height);
        if (width != mBuiltWidth || height != mBuiltHeight) {
            mDrawTarget = nullptr;
            mBuiltWidth = width;
            mBuiltHeight = height;
        }
    }
    // The cached target is returned as it is, without looking at the buffers, unless the last fill
    // found a double-buffered texture. The temporary Ptr adds the reference that detach passes to
    // the caller.
    if (mDrawTarget && !mRebuild) {
        *out = ZUtils::Ptr<ZDraw::RenderTarget>(mDrawTarget).detach();
        return ZUtils::kSuccess;
    }
    // A refill for a double-buffered texture keeps the existing target and just attaches the
    // surfaces again, so this branch is for a target that was dropped or never made.
    if (!mDrawTarget) {
        if (!device)
            return ZUtils::kFailure;
        ZUtils::Result result = device->createRenderTarget(mDrawTarget.put());
        if (ZUtils::failed(result))
            return result;
        mDrawTarget->setSampleCount(mSamples);
    }
    // Cleared before the loop, which sets it again if a double-buffered colour texture is still
    // attached. With such a texture each call therefore asks for the surfaces anew.
    mRebuild = false;
    // Both limits count: on a device with 4 attachments, slots 4 to 15 are left out even when they
    // hold buffers.
    const uint32_t points = mDrawTarget->getMaxAttachments();
    for (uint32_t i = 0; i < points && i < kColorAttachments; ++i) {
        if (!mColor[i])
            continue;
        ZUtils::Ptr<ZDraw::Buffer> surface;
        ZUtils::Result result = mColor[i]->getDrawBuffer(device, context, surface.put());
        if (ZUtils::succeeded(result))
            result = mDrawTarget->attach(kColorAttachment, i, surface.get());
        if (ZUtils::failed(result))
            return result;
        if (!mRebuild && drawsIntoDoubleBuffer(mColor[i].get()))
            mRebuild = true;
    }
    if (mDepth) {
        ZUtils::Ptr<ZDraw::Buffer> surface;
        ZUtils::Result result = mDepth->getDrawBuffer(device, context, surface.put());
        if (ZUtils::succeeded(result))
            result = mDrawTarget->attach(kDepthAttachment, 0, surface.get());
        if (ZUtils::failed(result))
            return result;
    }
    *out = ZUtils::Ptr<ZDraw::RenderTarget>(mDrawTarget).detach();
    return ZUtils::kSuccess;
}

// Drops just the device target. The render buffers stay in their slots, so the next getDrawTarget
// can build it again, for which it needs a device.
ZUtils::Result RenderTargetImpl::releaseDrawTarget()
{
    mDrawTarget = nullptr;
    return ZUtils::kSuccess;
}

// The device target is made again with the new count when it is next asked for.
ZUtils::Result RenderTargetImpl::setSampleCount(uint32_t samples)
{
    // 0 is taken as 1. Asking for the count already set keeps the cached target.
    samples = samples ? samples : 1;
    if (samples != mSamples) {
        mSamples = samples;
        mDrawTarget = nullptr;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTargetImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message)
{
    // With no device target there is nothing to invalidate, and the slot check below calls into
    // that target, so this test has to come first.
    if (!mDrawTarget)
        return ZUtils::kSuccess;
    if (message->getType() == ZDraw::kMessageDeviceObjectsReleased) {
        mDrawTarget = nullptr;
        return ZUtils::kSuccess;
    }
    if (message->getType() != kBufferChangedMessage || message->getInterfaceId() != RenderBuffer::kIID || !sender)
        return ZUtils::kSuccess;
    // Senders are matched by address after a cast to Unknown. The search ends at the device's
    // attachment limit, as buffers beyond it were never attached to the device target.
    bool attached = mDepth && static_cast<ZUtils::Unknown*>(mDepth.get()) == sender;
    const uint32_t points = mDrawTarget->getMaxAttachments();
    for (uint32_t i = 0; !attached && i < points && i < kColorAttachments; ++i)
        attached = mColor[i] && static_cast<ZUtils::Unknown*>(mColor[i].get()) == sender;
    if (attached)
        mDrawTarget = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTargetImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    // Read straight into the slot: a stored buffer of the database is delivered there
    // once it is loaded, which on a loading queue is after this call.
    auto code = [&](const char* name, ZUtils::Ptr<RenderBuffer>& slot) {
        if (codec->isReading()) {
            // The old reference is let go first, since the codec writes straight into the slot.
            slot = nullptr;
            return codec->codeObject(name, nullptr, RenderBuffer::kIID, slot.putVoid(), kStoredObjectFlags);
        }
        // Writing passes a local copy of the pointer, so the slot itself is out of the codec's
        // reach.
        RenderBuffer* buffer = slot.get();
        return codec->codeObject(name, nullptr, RenderBuffer::kIID, reinterpret_cast<void**>(&buffer),
                                 kStoredObjectFlags);
    };
    // All sixteen slots are coded under one name, empty ones included, so the order of the calls
    // decides which slot an entry belongs to. The depth buffer follows them.
    for (auto& color : mColor) {
        ZUtils::Result result = code("colorBuffer", color);
        if (ZUtils::failed(result))
            return result;
    }
    ZUtils::Result result = code("depthBuffer", mDepth);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// The default render target -------------------------------------------------------------

ZUtils::Result DefaultRenderTargetImpl::attach(uint32_t, uint32_t, RenderBuffer*)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Can't change buffers of the default render target",
                              renderCategory().id());
}

ZUtils::Result DefaultRenderTargetImpl::getAttachment(uint32_t, uint32_t, RenderBuffer**)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Can't access buffers of the default render target",
                              renderCategory().id());
}

ZUtils::Result DefaultRenderTargetImpl::getDrawTarget(ZDraw::Renderer* device, RenderContext*,
                                                      ZDraw::RenderTarget** out)
{
    *out = nullptr;
    // The device puts its own target into `out`; without a device `out` stays null and the call
    // fails.
    return device ? device->getDefaultRenderTarget(out) : ZUtils::kFailure;
}

} // namespace ZRender
