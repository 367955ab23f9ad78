/*
 * Supplies draw surfaces to render code from three sources: surfaces made here and cached, levels
 * of a render texture, and attachments of the device's default target. The first kind is created
 * lazily in getDrawBuffer from a format id and either a fixed extent or a scale of the context's
 * extent. Changing those settings, or a message that the device released its objects, empties the
 * caches and announces the change, and the next draw creates surfaces again. Level buffers own no
 * surface and forward to their texture, while the default buffers keep just a reference to the
 * render target.
 */
#include "RenderBufferImpl.h"

#include <bit>

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "TextureSettings.h"
#include "zdraw/DeviceMessages.h"
#include "zdraw/Renderer.h"
#include "zimagetools/ImageTools.h"
#include "zio/StoredVersion.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderManager.h"
#include "zrender/Texture.h"

namespace ZRender {

namespace {

// Each number is both what getPersistentInfo reports and what persist checks against. Version 2 of
// the render buffer added the scale options.
constexpr uint32_t kBufferVersion = 2;
constexpr uint32_t kLevelBufferVersion = 1;
constexpr uint32_t kDefaultBufferVersion = 1;

// The largest power of two not above the value: 640 has 10 bits and gives 1 << 9 = 512, and 512
// stays 512. Zero is handled apart because it would shift by -1.
uint32_t powerOfTwoBelow(uint32_t value)
{
    return value == 0 ? 0 : uint32_t{1} << (std::bit_width(value) - 1);
}

// The smallest power of two greater than the value: 640 gives 1 << 10 = 1024, and 0 gives 1.
// Values with the top bit set yield 0x80000000, since a shift by 32 is undefined.
uint32_t powerOfTwoAbove(uint32_t value)
{
    const int bits = std::bit_width(value);
    return bits >= 32 ? 0x80000000u : uint32_t{1} << bits;
}

} // namespace

void scaledExtent(int32_t width, int32_t height, float scale, uint32_t options, uint32_t& outWidth, uint32_t& outHeight)
{
    // A context of 1920x1080 at scale 0.5 gives 960x540; the smaller square makes that 540x540,
    // and rounding down to a power of two 512x512.
    long double w = static_cast<long double>(static_cast<uint32_t>(width)) * scale;
    long double h = static_cast<long double>(static_cast<uint32_t>(height)) * scale;
    // The test also turns a negative or NaN product into 0, which could not be converted to an
    // unsigned value.
    outWidth = w > 0 ? static_cast<uint32_t>(w) : 0;
    outHeight = h > 0 ? static_cast<uint32_t>(h) : 0;
    // If both square options are set the smaller one wins, and likewise the lower power of two
    // below. Squaring comes first, so both sides round to the same power.
    if (options & kScaleSquareSmaller)
        outWidth = outHeight = std::min(outWidth, outHeight);
    else if (options & kScaleSquareLarger)
        outWidth = outHeight = std::max(outWidth, outHeight);
    if (options & kScalePowerOfTwoBelow) {
        outWidth = powerOfTwoBelow(outWidth);
        outHeight = powerOfTwoBelow(outHeight);
    } else if (options & kScalePowerOfTwoAbove) {
        outWidth = powerOfTwoAbove(outWidth);
        outHeight = powerOfTwoAbove(outHeight);
    }
}

ZUtils::Result textureExtent(RenderContext* context, uint32_t width, uint32_t height, float scale, uint32_t options,
                             uint32_t& outWidth, uint32_t& outHeight)
{
    // Set before the context is asked, so a scale of 0 or less needs no context at all.
    outWidth = width;
    outHeight = height;
    if (scale > 0.0f) {
        int32_t contextWidth = 0, contextHeight = 0;
        if (!context || ZUtils::failed(context->getExtent(contextWidth, contextHeight)))
            return ZUtils::kFailure;
        scaledExtent(contextWidth, contextHeight, scale, options, outWidth, outHeight);
    }
    return ZUtils::kSuccess;
}

void postBufferChanged(RenderBuffer* buffer)
{
    ZMessage::CMessageManager messages;
    ZMessage::CMessage message;
    // Without the message service or a message object the change goes unannounced; callers are not
    // told.
    if (!messages || !message)
        return;
    message->setType(kBufferChangedMessage);
    message->setInterfaceId(RenderBuffer::kIID);
    messages->post(buffer, nullptr, message.get());
}

// The render buffer --------------------------------------------------------------------

RenderBufferImpl::RenderBufferImpl(ZUtils::Unknown* outer)
    : ImplementAggregatable(outer), mFormatId(ZImageTools::kFormatRGBA8)
{
    // The device's release message ends in receive, which drops the cached surfaces so that they
    // are made again at the next draw.
    ZMessage::CMessageManager messages;
    if (messages)
        messages->subscribe(nullptr, static_cast<ZMessage::Receiver*>(this), ZDraw::kMessageDeviceObjectsReleased, 0,
                            &ZDraw::Renderer::kIID);
}

RenderBufferImpl::~RenderBufferImpl()
{
    ZMessage::CMessageManager messages;
    // The cast has to match the one in the constructor: with several base classes the Receiver
    // pointer can differ from this, and the subscription was made under it.
    if (messages)
        messages->unsubscribe(nullptr, static_cast<ZMessage::Receiver*>(this));
}

ZUtils::Result RenderBufferImpl::setFormat(ZImageTools::PixelFormat* format)
{
    if (!format)
        return ZUtils::kFailure;
    // Just the class id is kept, not the format object. It is what the stored form holds, and
    // getFormat makes a format from it when asked.
    ZUtils::Result result = format->getClassId(mFormatId);
    if (ZUtils::failed(result))
        return result;
    markModified(static_cast<RenderBuffer*>(this));
    return invalidate();
}

ZUtils::Result RenderBufferImpl::getFormat(ZImageTools::PixelFormat** out)
{
    return newPixelFormat(mFormatId, out);
}

ZUtils::Result RenderBufferImpl::setExtent(int32_t width, int32_t height)
{
    const uint16_t x = uint16_t(width), y = uint16_t(height);
    // The scale is part of the test because setting an extent also ends relative sizing. A new
    // buffer starts at scale 1.0, so even setExtent(0, 0) is a change there.
    if (x == mExtentX && y == mExtentY && mExtentScale == 0.0f)
        return ZUtils::kSuccess;
    mExtentX = x;
    mExtentY = y;
    mExtentScale = 0.0f;
    markModified(static_cast<RenderBuffer*>(this));
    return invalidate();
}

ZUtils::Result RenderBufferImpl::getExtent(int32_t& width, int32_t& height)
{
    // A relative buffer has no size until a context is given, so the arguments are left untouched.
    if (mExtentScale > 0.0f)
        return ZUtils::kFailure;
    width = mExtentX;
    height = mExtentY;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderBufferImpl::setExtentScale(float scale)
{
    if (scale == mExtentScale)
        return ZUtils::kSuccess;
    mExtentScale = scale;
    markModified(static_cast<RenderBuffer*>(this));
    return invalidate();
}

ZUtils::Result RenderBufferImpl::setScaleOptions(uint32_t options)
{
    if (options == mScaleOptions)
        return ZUtils::kSuccess;
    mScaleOptions = options;
    return invalidate();
}

void RenderBufferImpl::dropResizedSurfaces(ZUtils::Unknown* owner, const std::pair<int32_t, int32_t>& kept)
{
    // Surfaces of a fixed extent are recorded with a null owner, so null identifies no particular
    // context and must not match them.
    if (!owner)
        return;
    for (auto it = mByExtent.begin(); it != mByExtent.end();) {
        // If an owner goes from 800x600 to 1024x768, its 800x600 entry is erased here. An entry
        // that another owner has asked for since carries that owner's pointer and stays.
        if (it->second.owner == owner && it->first != kept)
            it = mByExtent.erase(it);
        else
            ++it;
    }
}

ZUtils::Result RenderBufferImpl::getDrawBuffer(ZDraw::Renderer* device, RenderContext* context, ZDraw::Buffer** out)
{
    *out = nullptr;
    if (!device)
        return ZUtils::kFailure;
    const bool relative = mExtentScale > 0.0f;
    // For a relative buffer the key becomes the context's extent before scaling, so contexts of
    // equal extent share one surface unless the per-owner option is set.
    std::pair<int32_t, int32_t> key(mExtentX, mExtentY);
    if (relative) {
        if (!context || ZUtils::failed(context->getExtent(key.first, key.second)))
            return ZUtils::kFailure;
    }
    ZUtils::Ptr<ZDraw::Buffer>* slot = nullptr;
    bool made = false;
    if (mScaleOptions & kScalePerOwner) {
        if (!context)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZUtils::Unknown> owner;
        context->getOwner(owner.put());
        // Looked up before the subscript below, which inserts an empty entry and would make every
        // owner seem known. The owner pointer serves as a key and holds no reference.
        made = mByOwner.find(owner.get()) == mByOwner.end();
        slot = &mByOwner[owner.get()];
    } else {
        ZUtils::Ptr<ZUtils::Unknown> owner;
        if (relative)
            context->getOwner(owner.put());
        auto found = mByExtent.find(key);
        made = found == mByExtent.end();
        // Runs before the new entry is inserted, and just when an extent is seen for the first
        // time; a repeated extent takes the cached surface.
        if (made)
            dropResizedSurfaces(owner.get(), key);
        ExtentSurface& surface = mByExtent[key];
        // Updated on every request, not just on creation, so the entry belongs to whoever used it
        // last when surfaces are dropped after a resize.
        surface.owner = owner.get();
        slot = &surface.buffer;
    }
    // The slot points into a map, whose elements stay in place. If creation fails, the empty entry
    // remains and marks the failure for later calls.
    if (made) {
        uint32_t width = mExtentX, height = mExtentY;
        if (relative)
            scaledExtent(key.first, key.second, mExtentScale, mScaleOptions, width, height);
        ZUtils::Ptr<ZImageTools::PixelFormat> format;
        getFormat(format.put());
        ZUtils::Result result = device->createBuffer(format.get(), width, height, slot->put());
        if (ZUtils::failed(result))
            return result;
    }
    // Reached with a null slot when an earlier creation failed: the entry exists, so made is false
    // and the device is not asked again.
    if (!*slot)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<ZDraw::Buffer>(*slot).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result RenderBufferImpl::invalidate()
{
    // Both caches are emptied before the message goes out, so a receiver that asks for the draw
    // buffer gets a new surface. Callers still holding an old surface keep their own reference.
    mByExtent.clear();
    mByOwner.clear();
    postBufferChanged(static_cast<RenderBuffer*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result RenderBufferImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*)
{
    // The message is not examined, because the constructor subscribed to a single message type.
    return invalidate();
}

ZUtils::Result RenderBufferImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CRenderBuffer::kCLSID, kBufferVersion);
}

ZUtils::Result RenderBufferImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kBufferVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->codeUUID("formatID", &mFormatId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("extentX", &mExtentX);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("extentY", &mExtentY);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("extentScale", &mExtentScale);
    // Version 1 data has no such field, and mScaleOptions then keeps the value it had, which is 0
    // in a new object.
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeUInt32("scaleOptions", &mScaleOptions);
    return result;
}

// A level of a render texture ---------------------------------------------------------

ZUtils::Result RenderTextureBufferImpl::getExtent(int32_t& width, int32_t& height)
{
    if (!texture())
        return ZUtils::kFailure;
    int32_t w = 0, h = 0;
    ZUtils::Result result = texture()->getExtent(w, h);
    if (ZUtils::failed(result))
        return result;
    // Each level halves the extent: 256x64 at level 3 is 32x8. Shifting a 32-bit value by 32 or
    // more is undefined, hence the explicit 0.
    width = mLevel < 32 ? w >> mLevel : 0;
    height = mLevel < 32 ? h >> mLevel : 0;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTextureBufferImpl::getDrawBuffer(ZDraw::Renderer* device, RenderContext* context,
                                                      ZDraw::Buffer** out)
{
    *out = nullptr;
    if (!texture())
        return ZUtils::kFailure;
    // The surface belongs to the texture, which is either the one set or read, or else the owner
    // that bound this buffer.
    return texture()->getLevelDrawBuffer(device, context, mLevel, out);
}

ZUtils::Result RenderTextureBufferImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CRenderTextureBuffer::kCLSID, kLevelBufferVersion);
}

ZUtils::Result RenderTextureBufferImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kLevelBufferVersion)
        return ZUtils::kFailure;
    // The level precedes the texture in the stored form, and the cube variant below puts the face
    // before both. Reading depends on this order staying as written.
    ZUtils::Result result = codec->codeUInt32("level", &mLevel);
    return ZUtils::failed(result) ? result : codeTexture(codec);
}

// A face and level of a render cube texture -----------------------------------------------

ZUtils::Result RenderCubeTextureBufferImpl::getDrawBuffer(ZDraw::Renderer* device, RenderContext* context,
                                                          ZDraw::Buffer** out)
{
    *out = nullptr;
    if (!texture())
        return ZUtils::kFailure;
    return texture()->getLevelDrawBuffer(device, context, mLevel, mFace, out);
}

ZUtils::Result RenderCubeTextureBufferImpl::setFace(uint32_t face)
{
    mFace = face;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result RenderCubeTextureBufferImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CRenderCubeTextureBuffer::kCLSID, kLevelBufferVersion);
}

ZUtils::Result RenderCubeTextureBufferImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kLevelBufferVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = codec->codeUInt32("face", &mFace);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("level", &mLevel);
    return ZUtils::failed(result) ? result : codeTexture(codec);
}

// The default colour and depth buffers --------------------------------------------------

ZUtils::Result DefaultBufferImpl::attachment(ZDraw::Renderer* device, ZDraw::Buffer** out)
{
    *out = nullptr;
    // The target is fetched once and kept until invalidate, so the device argument matters only
    // while none is held. Format and extent queries pass null and then rely on the render
    // manager's device.
    if (!mTarget) {
        ZUtils::Ptr<ZDraw::Renderer> reached(device);
        if (!reached) {
            CRenderManager manager;
            if (manager)
                manager->getRenderer(reached.put());
        }
        if (!reached)
            return ZUtils::kFailure;
        ZUtils::Result result = reached->getDefaultRenderTarget(mTarget.put());
        if (ZUtils::failed(result) || !mTarget)
            return ZUtils::kFailure;
    }
    ZUtils::Result result = mTarget->getAttachment(mKind, 0, out);
    // A call that succeeds without yielding a buffer counts as a failure, which lets getFormat and
    // getExtent use the buffer without a null check.
    return ZUtils::failed(result) || !*out ? ZUtils::kFailure : ZUtils::kSuccess;
}

ZUtils::Result DefaultBufferImpl::getFormat(ZImageTools::PixelFormat** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    ZUtils::Result result = attachment(nullptr, buffer.put());
    return ZUtils::failed(result) ? result : buffer->getFormat(out);
}

ZUtils::Result DefaultBufferImpl::getExtent(int32_t& width, int32_t& height)
{
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    ZUtils::Result result = attachment(nullptr, buffer.put());
    uint32_t w = 0, h = 0;
    if (ZUtils::succeeded(result))
        result = buffer->getExtent(w, h);
    // The caller's width and height are written only after both the attachment and its extent were
    // obtained.
    if (ZUtils::failed(result))
        return result;
    width = int32_t(w);
    height = int32_t(h);
    return ZUtils::kSuccess;
}

ZUtils::Result DefaultBufferImpl::getDrawBuffer(ZDraw::Renderer* device, RenderContext*, ZDraw::Buffer** out)
{
    return attachment(device, out);
}

ZUtils::Result DefaultBufferImpl::invalidate()
{
    // Lets go of the old target; the next request fetches the device's current one. Unlike the
    // render buffer's invalidate, this posts no message.
    mTarget = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result DefaultBufferImpl::persist(ZIO::Codec*, uint32_t version)
{
    // There are no fields to code, since everything comes from the device, so the version check is
    // all that reading does.
    if (version != kDefaultBufferVersion)
        return ZIO::refuseStoredVersion();
    return ZUtils::kSuccess;
}

ZUtils::Result ColorBufferImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CDefaultColorBuffer::kCLSID, kDefaultBufferVersion);
}

ZUtils::Result DepthBufferImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CDefaultDepthBuffer::kCLSID, kDefaultBufferVersion);
}

} // namespace ZRender
