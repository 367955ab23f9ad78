/*
 * Keeps the settings of a console render texture and creates its device texture and sampler on
 * first use. Requests for the sampler or a level buffer both go through makeDeviceObjects, which
 * makes the sampler and then calls recreate for the texture. Setters store a value and mark the
 * object modified; size and component reach the device when recreate runs. Releasing the draw
 * objects drops both pointers, so the next request builds them again from the stored settings.
 */
#include "WiiRTTextureImpl.h"

#include "LevelBuffers.h"
#include "RenderBufferImpl.h"
#include "ShaderSupport.h"
#include "zdraw/Renderer.h"
#include "zdraw/WiiRenderer.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderContext.h"
#include "zutils/LogSite.h"

namespace ZRender {

WiiRTTextureImpl::WiiRTTextureImpl(ZUtils::Unknown* outer)
    : RenderTextureBase(outer, ZImageTools::kFormatRGBA8, TextureExtent{})
{}

// Settings -------------------------------------------------------------------------------

ZUtils::Result WiiRTTextureImpl::setFormat(ZImageTools::PixelFormat* format)
{
    ZUtils::Result result = takeFormat(format);
    if (ZUtils::failed(result))
        return result;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result WiiRTTextureImpl::setExtent(int32_t width, int32_t height)
{
    mExtent.setOwn(uint32_t(width), uint32_t(height));
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result WiiRTTextureImpl::setExtentScale(float scale)
{
    mExtent.scale = scale;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result WiiRTTextureImpl::setScaleOptions(uint32_t options)
{
    mExtent.options = options;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result WiiRTTextureImpl::setComponent(uint8_t component)
{
    // The component is passed to the device when the texture is created, so it is refused while
    // this texture is listed as dynamic, which getDrawTexture brings about.
    if (listedAsDynamic()) {
        Z_LOG_ERROR("logger", "can't change the BufferComponent on an active WiiRenderTexture");
        return ZUtils::kFailure;
    }
    mComponent = component;
    markModified();
    return ZUtils::kSuccess;
}

// Device objects ---------------------------------------------------------------------------

ZUtils::Result WiiRTTextureImpl::recreate(RenderContext* context)
{
    ZUtils::Ptr<ZDraw::Renderer> device = drawDeviceOf(context, mSampler.get());
    ZUtils::Ptr<ZDraw::WiiRenderer> console;
    // createRenderTexture with a component is called on the WiiRenderer interface, so a device
    // without that interface cannot serve this class.
    if (!device || ZUtils::failed(console.query(device.get())))
        return ZUtils::kFailure;
    // If either side is zero, both are replaced by the context's size: 320 x 0 in a 640 x 480
    // context becomes 640 x 480, not 320 x 480. The result is kept in mExtent, so later calls
    // start from it.
    if (mExtent.x == 0 || mExtent.y == 0) {
        int32_t width = 0, height = 0;
        if (!context || ZUtils::failed(context->getExtent(width, height)))
            return ZUtils::kFailure;
        mExtent.x = uint16_t(width);
        mExtent.y = uint16_t(height);
    }
    uint32_t width = 0, height = 0;
    if (ZUtils::failed(mExtent.resolve(context, width, height)))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZImageTools::PixelFormat> format = deviceFormat();
    ZUtils::Ptr<ZDraw::RenderTexture> made;
    ZUtils::Result result = console->createRenderTexture(format.get(), mComponent, width, height, mLevels, made.put());
    if (ZUtils::failed(result))
        return result;
    // Replaced only once creation has succeeded, so a failure up to here leaves the previous
    // texture in place.
    mDeviceTexture = made;
    if (!mSampler)
        return ZUtils::kSuccess;
    result = mSampler->setTexture(mDeviceTexture.get());
    return ZUtils::succeeded(result) ? mSettings.applyTo(mSampler.get()) : result;
}

ZUtils::Result WiiRTTextureImpl::makeDeviceObjects(ZDraw::Renderer* device, RenderContext* context)
{
    // The sampler has to exist before recreate runs, because recreate binds the new texture to it
    // and returns early without one. When both objects exist, the call does nothing.
    if (!mSampler) {
        ZUtils::Result result = newSampler(device, mSampler);
        if (ZUtils::failed(result))
            return result;
    }
    return mDeviceTexture ? ZUtils::kSuccess : recreate(context);
}

ZUtils::Result WiiRTTextureImpl::getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out)
{
    *out = nullptr;
    ZUtils::Result result = makeDeviceObjects(device, context);
    if (ZUtils::failed(result))
        return result;
    // Listed only after both objects were made. The caller then receives its own reference to the
    // sampler, apart from the one in mSampler.
    listAsDynamic();
    *out = ZUtils::Ptr<ZDraw::Sampler>(mSampler).detach();
    return ZUtils::kSuccess;
}

// The buffer comes from the device texture, which is created here if needed. Unlike
// getDrawTexture, this does not list the texture as dynamic.
ZUtils::Result WiiRTTextureImpl::getLevelDrawBuffer(ZDraw::Renderer* device, RenderContext* context, uint32_t level,
                                                    ZDraw::Buffer** out)
{
    *out = nullptr;
    ZUtils::Result result = makeDeviceObjects(device, context);
    if (ZUtils::failed(result))
        return result;
    return mDeviceTexture ? mDeviceTexture->getLevelBuffer(level, out) : ZUtils::kFailure;
}

ZUtils::Result WiiRTTextureImpl::releaseDrawObjects()
{
    mSampler = nullptr;
    mDeviceTexture = nullptr;
    // Posted after the pointers are cleared, so whoever asks for a level again gets a buffer of a
    // new texture.
    postLevelBuffersChanged(mLevels);
    return ZUtils::kSuccess;
}

// Stored form ---------------------------------------------------------------------------

ZUtils::Result WiiRTTextureImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < 1 || version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->codeUUID("formatID", &mFormatId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("levels", &mLevels);
    if (ZUtils::succeeded(result))
        result = mSettings.codeFilterAndWrap(codec);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("bordercolor", &mSettings.borderColor);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt8("component", &mComponent);
    if (ZUtils::succeeded(result) && version == 1) {
        // The first form kept the scale as a divisor.
        uint32_t divisor = mExtent.scale > 0.0f ? uint32_t(1.0f / mExtent.scale + 0.5f) : 0;
        // Rounded to the nearest whole divisor: a scale of 0.5 is written as 2 and read back as
        // 0.5, while 0.3 becomes 3 and reads back as about 0.333. A scale of zero or less is
        // written as 0, which reads back as 0.
        result = codec->codeUInt32("scale", &divisor);
        if (ZUtils::succeeded(result) && codec->isReading())
            mExtent.scale = divisor != 0 ? 1.0f / float(divisor) : 0.0f;
    } else if (ZUtils::succeeded(result)) {
        result = codec->codeFloat("scale", &mExtent.scale);
    }
    if (ZUtils::succeeded(result))
        result = codeBuffers(codec, mBuffers);
    // Version 1 ends after the buffers. Reading it leaves the extent and scale options at the
    // values they already had.
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeUInt16("extentX", &mExtent.x);
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeUInt16("extentY", &mExtent.y);
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeUInt32("scaleOptions", &mExtent.options);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZRender
