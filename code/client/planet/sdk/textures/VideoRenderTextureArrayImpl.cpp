/*
 * Presents a set of equally sized render textures that share one device texture array, or stand as
 * separate textures where the device has no arrays. initialise() only records extent, format and
 * count; the first getElement() to meet an empty slot runs makeArray(), which goes through all the
 * slots at once. Elements over a device array hold no texels: they reach the array, sampler and
 * renderer through their owner, and depend on it staying alive. An element refuses to be drawn
 * between its lock() and a successful unlock().
 */
#include "VideoRenderTextureArrayImpl.h"

#include "PlanetLog.h"
#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "zdraw/Renderer.h"
#include "zdraw/TextureArrays.h"
#include "zscene/Screen.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr ZUtils::Result kAlreadyLocked = ZUtils::resultCode(0x80040301);

// Asks the device for each interface in turn and uses the first it supports, always with a single
// mip level. kNotImplemented is more than an error here: makeArray() takes it as the sign to fall
// back to separate textures, while other failures are passed on to the caller.
ZUtils::Result makeDeviceArray(ZDraw::Renderer* device, ZImageTools::PixelFormat* format, uint32_t width,
                               uint32_t height, uint32_t count, ZDraw::RenderTextureArray** array)
{
    if (ZUtils::Ptr<ZDraw::DX10Renderer> dx10; ZUtils::succeeded(dx10.query(device)))
        return dx10->createRenderTextureArray(format, width, height, 1, count, array);
    if (ZUtils::Ptr<ZDraw::DX11Renderer> dx11; ZUtils::succeeded(dx11.query(device)))
        return dx11->createRenderTextureArray(format, width, height, 1, count, array);
    if (ZUtils::Ptr<ZDraw::TextureArrayRenderer> arrays; ZUtils::succeeded(arrays.query(device)))
        return arrays->createRenderTextureArray(format, width, height, 1, count, array);
    return ZUtils::kNotImplemented;
}

} // namespace

VideoRenderTextureArrayImpl::~VideoRenderTextureArrayImpl()
{
    // The elements reach the array through a plain pointer: they go first.
    mElements.clear();
}

ZUtils::Result VideoRenderTextureArrayImpl::getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes)
{
    for (const ZUtils::Ptr<Texture>& element : mElements) {
        uint32_t system = 0, video = 0;
        if (element && ZUtils::succeeded(element->getMemoryUsage(&system, &video))) {
            *systemBytes += system;
            *videoBytes += video;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureArrayImpl::initialise(uint32_t count, uint32_t width, uint32_t height,
                                                       ZImageTools::PixelFormat* format)
{
    mWidth = width;
    mHeight = height;
    mFormat = format;
    // New slots are null, and a null slot is what makes getElement() call makeArray(); nothing is
    // made on the device yet.
    mElements.resize(count);
    return ZUtils::kSuccess;
}

// Fills the slots for the whole array, not just the one asked for. The elements come last, so a
// failure while making the array or its sampler returns before any slot is written.
ZUtils::Result VideoRenderTextureArrayImpl::makeArray()
{
    // Cleared first, so that without a Screen the check below sees null and not the renderer of an
    // earlier call.
    mRenderer.reset();
    if (ZScene::CScreen screen; screen)
        screen->getRenderer(mRenderer.put());
    if (!mRenderer)
        return ZUtils::kFailure;
    mDeviceArray.reset();
    mSampler.reset();
    const uint32_t count = getCount();
    const ZUtils::Result made =
        makeDeviceArray(mRenderer.get(), mFormat.get(), mWidth, mHeight, count, mDeviceArray.put());
    if (made == ZUtils::kNotImplemented) {
        // A device without texture arrays: independent textures, no array.
        for (uint32_t index = 0; index < count; ++index) {
            ZUtils::Ptr<Texture> texture(kVideoRenderTextureClass);
            if (texture && ZUtils::failed(texture->initialise(mWidth, mHeight, mFormat.get())))
                texture.reset();
            // A texture that could not be made or initialised leaves its slot null. makeArray()
            // still succeeds, and getElement() then gives kFailure for that index alone.
            mElements[index] = texture;
        }
        return ZUtils::kSuccess;
    }
    // A create call that reports success but hands out no array counts as kFailure; a real failure
    // code is kept as it is.
    ZUtils::Result result = ZUtils::failed(made) || mDeviceArray ? made : ZUtils::kFailure;
    if (ZUtils::succeeded(result))
        result = mRenderer->createSampler(mSampler.put());
    if (ZUtils::succeeded(result))
        result = mSampler->setTexture(mDeviceArray.get());
    if (ZUtils::failed(result))
        return result;
    for (uint32_t index = 0; index < count; ++index)
        mElements[index] = ZUtils::make<VideoRenderTextureArrayElement>(this, index);
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureArrayImpl::getElement(uint32_t index, Texture** element)
{
    *element = nullptr;
    if (index >= getCount())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    if (!mElements[index]) {
        if (const ZUtils::Result made = makeArray(); ZUtils::failed(made))
            return made;
        // Still null after a successful makeArray() when the separate texture for this index could
        // not be made.
        if (!mElements[index])
            return ZUtils::kFailure;
    }
    *element = ZUtils::Ptr<Texture>(mElements[index]).detach();
    return ZUtils::kSuccess;
}

// Gives null together with kSuccess while there is no device array, which includes the fallback to
// separate textures, so callers must check the pointer.
ZUtils::Result VideoRenderTextureArrayImpl::getDrawTexture(ZDraw::TextureArray** texture)
{
    *texture = ZUtils::Ptr<ZDraw::TextureArray>(mDeviceArray.get()).detach();
    return ZUtils::kSuccess;
}

// Reports one slice, which the array's own getMemoryUsage() sums over its elements. At 512 x 512
// and 32 bits per pixel that is 262144 * 32 / 8 = 1048576 bytes.
ZUtils::Result VideoRenderTextureArrayElement::getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes)
{
    *systemBytes = 0;
    ZImageTools::PixelFormat* format = mArray->format();
    *videoBytes = format ? mArray->width() * mArray->height() * format->getBitsPerPixel() / 8 : 0;
    return ZUtils::kSuccess;
}

// Extent, format and sampler belong to the whole array, so a single element cannot change them.
ZUtils::Result VideoRenderTextureArrayElement::initialise(uint32_t, uint32_t, ZImageTools::PixelFormat*)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented);
}

ZUtils::Result VideoRenderTextureArrayElement::setFilterMode(int32_t, int32_t)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented);
}

ZUtils::Result VideoRenderTextureArrayElement::getPixelFormat(ZImageTools::PixelFormat** format)
{
    *format = ZUtils::Ptr<ZImageTools::PixelFormat>(mArray->format()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureArrayElement::lock(ZImageTools::Image** image)
{
    *image = nullptr;
    if (mLocked)
        return ZUtils::raiseError(kAlreadyLocked);
    const ZUtils::Result result = mArray->deviceArray()->lockLevel(0, mIndex, image);
    // A lock that fails leaves the element unlocked, so it can still be drawn or locked again.
    mLocked = ZUtils::succeeded(result);
    return result;
}

ZUtils::Result VideoRenderTextureArrayElement::unlock(ZImageTools::Image*)
{
    const ZUtils::Result result = mArray->deviceArray()->unlockLevel(0, mIndex, true);
    // When the device refuses the unlock the flag stays set, and drawing and further locks remain
    // refused.
    if (ZUtils::succeeded(result))
        mLocked = false;
    return result;
}

// An element is drawn from the whole device array, whose slice its index names.
ZUtils::Result VideoRenderTextureArrayElement::getDrawTexture(ZDraw::TextureBase** texture)
{
    *texture = nullptr;
    if (mLocked) {
        Z_LOG_ERROR(kPlanetCategory, "getDrawTexture() failed as the texture is locked");
        return ZUtils::kFailure;
    }
    *texture = ZUtils::Ptr<ZDraw::TextureBase>(mArray->deviceArray()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureArrayElement::getDrawSampler(ZDraw::Sampler** sampler)
{
    *sampler = nullptr;
    if (mLocked) {
        Z_LOG_ERROR(kPlanetCategory, "getDrawSampler() failed as the texture is locked");
        return ZUtils::kFailure;
    }
    *sampler = ZUtils::Ptr<ZDraw::Sampler>(mArray->sampler()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureArrayElement::readBack(ZImageTools::Image*)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented);
}

// The render target is made at the first request and kept for later ones. It is bound to this
// element's slice alone, at level 0, so rendering into it leaves the other slices untouched.
ZUtils::Result VideoRenderTextureArrayElement::getRenderTarget(ZDraw::RenderTarget** target)
{
    *target = nullptr;
    if (!mTarget) {
        ZDraw::Renderer* device = mArray->renderer();
        if (!device)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZDraw::RenderTarget> made;
        ZUtils::Ptr<ZDraw::Buffer> slice;
        ZUtils::Result result = device->createRenderTarget(made.put());
        if (ZUtils::succeeded(result))
            result = mArray->deviceArray()->getLevelBuffer(0, mIndex, slice.put());
        if (ZUtils::succeeded(result))
            result = made->attach(ZDraw::kAttachColor, 0, slice.get());
        if (ZUtils::failed(result))
            return result;
        // Stored only after the slice is attached, so a failed step leaves mTarget null and the
        // next call starts afresh.
        mTarget = made;
    }
    *target = ZUtils::Ptr<ZDraw::RenderTarget>(mTarget).detach();
    return ZUtils::kSuccess;
}

} // namespace HV
