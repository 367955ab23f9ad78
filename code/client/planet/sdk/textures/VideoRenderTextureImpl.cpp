/*
 * Texels sit in a memory image (mTexels) until a draw device can be had, and from then on in a
 * render texture (mTexture). lock hands out an image of the current texels, and unlock takes the
 * same image back and either uploads it or leaves it in mTexels for makeDrawTexture to upload
 * later. Requests for the draw texture, the sampler, the render target or the mip chain go through
 * makeDrawTexture, so the first of them creates the device texture. Uploading or asking for the
 * render target returns the texture to one level.
 */
#include "VideoRenderTextureImpl.h"

#include "PlanetLog.h"
#include "zdraw/Renderer.h"
#include "zscene/Screen.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr ZUtils::Result kAlreadyLocked = ZUtils::resultCode(0x80040301);

} // namespace

VideoRenderTextureImpl::VideoRenderTextureImpl(ZUtils::Unknown* outer) : TextureFieldsExt(outer) {}

VideoRenderTextureImpl::~VideoRenderTextureImpl()
{
    dropDrawTexture();
}

void VideoRenderTextureImpl::dropDrawTexture()
{
    // getRenderTarget makes a target only when mTarget is empty, so one kept past its texture
    // would be handed out for the next texture.
    mTarget.reset();
    mTexture.drop();
}

// The whole size counts as video memory even before the device texture exists; an image waiting in
// mTexels is not reported as system memory.
ZUtils::Result VideoRenderTextureImpl::getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes)
{
    *systemBytes = 0;
    *videoBytes = mTexture ? deviceTextureBytes(mWidth, mHeight, mFormat.get(), mTexture.get()) : byteSize();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureImpl::initialise(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format)
{
    dropDrawTexture();
    mTexels.reset();
    return TextureFieldsExt::initialise(width, height, format);
}

ZUtils::Result VideoRenderTextureImpl::makeDrawTexture()
{
    if (mTexture)
        return ZUtils::kSuccess;
    if (!mFormat || mWidth == 0 || mHeight == 0)
        return ZUtils::kFailure;
    // The renderer is fetched once and kept. When the Screen has none yet, mRenderer stays empty
    // and the next call asks again.
    if (!mRenderer) {
        ZScene::CScreen screen;
        if (screen)
            screen->getRenderer(mRenderer.put());
        if (!mRenderer)
            return ZUtils::kFailure;
    }
    const ZUtils::Result made = mRenderer->createRenderTexture(mFormat.get(), mWidth, mHeight, 1, mTexture.put());
    if (ZUtils::failed(made) || !mTexture) {
        mTexture.drop();
        return ZUtils::failed(made) ? made : ZUtils::kFailure;
    }
    mTexture.count(byteSize());
    if (!mTexels)
        return ZUtils::kSuccess;
    // Taken out of mTexels before the upload, so that the render texture is the one holder of the
    // texels from here on.
    ZUtils::Ptr<ZImageTools::Image> texels = std::move(mTexels);
    return upload(texels.get());
}

ZUtils::Result VideoRenderTextureImpl::readTexels(ZImageTools::Image** image)
{
    *image = nullptr;
    // Once there is a device texture its level is read each time, as drawing may have changed it.
    // Before that the caller gets mTexels itself, not a copy, so writes under a lock land directly
    // in the stored texels.
    if (mTexture)
        return mTexture->readLevel(0, image);
    if (!mTexels) {
        if (!mFormat || mWidth == 0 || mHeight == 0)
            return ZUtils::kFailure;
        const ZUtils::Result made = mFormat->createImage(mWidth, mHeight, mTexels.put());
        if (ZUtils::failed(made))
            return made;
    }
    *image = ZUtils::Ptr<ZImageTools::Image>(mTexels.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureImpl::lock(ZImageTools::Image** image)
{
    *image = nullptr;
    // Locks do not nest: mLocked remembers one image, and unlock accepts no other.
    if (mLocked)
        return kAlreadyLocked;
    ZUtils::Ptr<ZImageTools::Image> texels;
    const ZUtils::Result read = readTexels(texels.put());
    if (ZUtils::failed(read) || !texels || !texels->getData())
        return ZUtils::kFailure;
    mLocked = texels;
    *image = texels.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureImpl::unlock(ZImageTools::Image* image)
{
    if (!mLocked || image != mLocked.get())
        return ZUtils::kFailure;
    // The lock ends here whatever the upload returns; a second unlock with the same image fails
    // the check above.
    ZUtils::Ptr<ZImageTools::Image> locked = std::move(mLocked);
    if (!mTexture) {
        // Without a draw device the texels stay in memory; uploaded when it is made.
        mTexels = std::move(locked);
        return makeDrawTexture();
    }
    return upload(locked.get());
}

ZUtils::Result VideoRenderTextureImpl::makeMipChain()
{
    if (mLocked)
        return ZUtils::kFailure;
    const ZUtils::Result made = makeDrawTexture();
    if (ZUtils::failed(made))
        return made;
    // An existing chain can be kept as it is, because upload and getRenderTarget both remove it
    // before the first level changes.
    if (mTexture->getLevelCount() > 1)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::RenderTexture> chain = deriveMipChain(mTexture.get(), mWidth, mHeight);
    if (!chain)
        return ZUtils::kFailure;
    mTarget.reset();
    *mTexture.put() = chain.detach();
    mTexture.count(reportedVideoBytes());
    return ZUtils::kSuccess;
}

// Copies into a new one-level texture and swaps it in only when the copy has succeeded, so a
// failure leaves the chain in place. A 256 x 256 texture with a full chain goes from 9 levels to
// 1.
ZUtils::Result VideoRenderTextureImpl::dropMipChain()
{
    if (!mTexture || mTexture->getLevelCount() <= 1)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::RenderTexture> level;
    ZUtils::Result result = mRenderer->createRenderTexture(mFormat.get(), mWidth, mHeight, 1, level.put());
    if (ZUtils::succeeded(result))
        result = level ? level->copyFrom(mTexture.get()) : ZUtils::kFailure;
    if (ZUtils::failed(result))
        return result;
    mTarget.reset();
    *mTexture.put() = level.detach();
    mTexture.count(byteSize());
    return ZUtils::kSuccess;
}

// Needs mTexture and mRenderer, which both callers make sure of. Each step runs only if the one
// before succeeded, and the staging level is unlocked before the device copy reads it.
ZUtils::Result VideoRenderTextureImpl::upload(ZImageTools::Image* texels)
{
    // Render textures take no texels from the processor: they come through a plain
    // texture copied on the device.
    ZUtils::Result result = dropMipChain();
    ZUtils::Ptr<ZDraw::RenderTexture> staging;
    if (ZUtils::succeeded(result))
        result = mRenderer->createTexture(mFormat.get(), 0, mWidth, mHeight, 1, staging.put());
    ZUtils::Ptr<ZImageTools::Image> level;
    if (ZUtils::succeeded(result))
        result = staging->lockLevel(0, level.put());
    if (ZUtils::failed(result))
        return result;
    result = copyTexels(texels, level.get());
    if (ZUtils::succeeded(result))
        result = staging->unlockLevel(0, true);
    if (ZUtils::succeeded(result))
        result = mTexture->copyFrom(staging.get());
    return result;
}

ZUtils::Result VideoRenderTextureImpl::getDrawTexture(ZDraw::TextureBase** texture)
{
    *texture = nullptr;
    if (mLocked) {
        Z_LOG_ERROR(kPlanetCategory, "getDrawTexture() failed as the texture is locked");
        return ZUtils::kFailure;
    }
    const ZUtils::Result made = makeDrawTexture();
    if (ZUtils::failed(made))
        return made;
    *texture = ZUtils::Ptr<ZDraw::Texture>(mTexture.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureImpl::getDrawSampler(ZDraw::Sampler** sampler)
{
    *sampler = nullptr;
    ZUtils::Ptr<ZDraw::TextureBase> texture;
    ZUtils::Result result = getDrawTexture(texture.put());
    if (ZUtils::failed(result))
        return result;
    // A new sampler is made at each call and bound to the texture of this moment. After
    // makeMipChain or dropMipChain has swapped the texture, callers must ask again to sample the
    // new one.
    ZUtils::Ptr<ZDraw::Sampler> made;
    result = mRenderer->createSampler(made.put());
    if (ZUtils::failed(result))
        return result;
    made->setTexture(texture.get());
    setTextureFilter(made.get(), mFilterModes[1] != 0, texture.get());
    made->setAddressMode(ZDraw::kAddressClamp, ZDraw::kAddressClamp, ZDraw::kAddressClamp);
    *sampler = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureImpl::readBack(ZImageTools::Image* image)
{
    const ZUtils::Result prepared = prepareReadBack(image);
    if (ZUtils::failed(prepared))
        return prepared;
    // Nothing is scaled or cropped: a 256 x 1 texture refuses a 1 x 256 image.
    if (image->getWidth() != mWidth || image->getHeight() != mHeight)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZImageTools::Image> texels;
    const ZUtils::Result read = readTexels(texels.put());
    if (ZUtils::failed(read) || !texels)
        return ZUtils::failed(read) ? read : ZUtils::kFailure;
    return copyTexels(texels.get(), image);
}

ZUtils::Result VideoRenderTextureImpl::getRenderTarget(ZDraw::RenderTarget** target)
{
    *target = nullptr;
    ZUtils::Result result = makeDrawTexture();
    if (ZUtils::succeeded(result))
        result = dropMipChain();
    // The target is reused between calls; the places that replace mTexture reset it, so it stays
    // attached to the current level 0. Any chain is gone by now, so makeMipChain has to be called
    // again after drawing.
    if (ZUtils::succeeded(result) && !mTarget) {
        ZUtils::Ptr<ZDraw::RenderTarget> made;
        ZUtils::Ptr<ZDraw::Buffer> level;
        result = mRenderer->createRenderTarget(made.put());
        if (ZUtils::succeeded(result))
            result = mTexture->getLevelBuffer(0, level.put());
        if (ZUtils::succeeded(result))
            result = made->attach(ZDraw::kAttachColor, 0, level.get());
        // Kept only once the level is attached, so that a failed attempt is started afresh by the
        // next call.
        if (ZUtils::succeeded(result))
            mTarget = made;
    }
    if (ZUtils::failed(result))
        return result;
    *target = ZUtils::Ptr<ZDraw::RenderTarget>(mTarget.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoRenderTextureImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneFields(context, kVideoRenderTextureClass, copy);
}

} // namespace HV
