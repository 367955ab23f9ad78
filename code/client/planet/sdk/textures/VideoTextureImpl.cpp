/*
 * Gives the processor direct access to level 0 of a device texture: lock opens the level, and
 * unlock uploads it and, unless the filter mode is 0, swaps the texture for one with a mip chain.
 * A later lock then starts from a new one-level texture. While mLocked is set, checkDrawable
 * refuses with a log line.
 */
#include "VideoTextureImpl.h"

#include "planetcreatorbase/GPUPhase.h"
#include "zdraw/Renderer.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

constexpr ZUtils::Result kAlreadyLocked = ZUtils::resultCode(0x80040301);

} // namespace

VideoTextureImpl::VideoTextureImpl(ZUtils::Unknown* outer) : ScreenDeviceTextureExt("VideoTexture", outer) {}

ZUtils::Result VideoTextureImpl::makeDeviceTexture()
{
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    // Having no draw device is not an error here, so success does not prove that a texture exists;
    // lock tests mDeviceTexture afterwards.
    if (ZUtils::failed(getScreenRenderer(renderer)))
        return ZUtils::kSuccess;
    return createDeviceTexture(renderer.get(), mFormat.get());
}

ZUtils::Result VideoTextureImpl::checkDrawable(const char* operation)
{
    if (!mLocked)
        return ZUtils::kSuccess;
    Z_LOG_ERROR(kPlanetCategory, "%s failed as the texture is locked", operation);
    return ZUtils::kFailure;
}

ZUtils::Result VideoTextureImpl::lock(ZImageTools::Image** image)
{
    *image = nullptr;
    if (mLocked)
        return ZUtils::raiseError(kAlreadyLocked);
    // The levels below the first were made from the texels uploaded before: new texels
    // go into a texture of one level again, whose chain the unlock makes anew.
    if (!mDeviceTexture || mDeviceTexture->getLevelCount() > 1) {
        ZUtils::Result result = makeDeviceTexture();
        if (ZUtils::failed(result))
            return result;
        if (!mDeviceTexture)
            return noDeviceFailure();
    }
    ZUtils::Result result = mDeviceTexture->lockLevel(0, image);
    if (ZUtils::succeeded(result))
        mLocked = true;
    return result;
}

ZUtils::Result VideoTextureImpl::unlock(ZImageTools::Image*)
{
    if (!mDeviceTexture)
        return noDeviceFailure();
    ZUtils::Result result = mDeviceTexture->unlockLevel(0, true);
    // After a failed upload mLocked stays set, so checkDrawable goes on refusing and unlock can be
    // tried again.
    if (ZUtils::succeeded(result)) {
        mLocked = false;
        addMipChain();
    }
    return result;
}

void VideoTextureImpl::addMipChain()
{
    if (mFilterModes[1] == 0)
        return;
    ZUtils::Ptr<ZDraw::RenderTexture> chain = deriveMipChain(mDeviceTexture.get(), mWidth, mHeight);
    if (!chain)
        return;
    *mDeviceTexture.put() = chain.detach();
    mDeviceTexture.count(reportedVideoBytes());
    // The sampler belongs to the texture just replaced; dropping it keeps the old one-level
    // texture from being sampled further.
    mSampler.reset();
}

ZUtils::Result VideoTextureImpl::readBack(ZImageTools::Image* image)
{
    if (!mDeviceTexture)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Result result = prepareReadBack(image);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::Image> texels;
    // Reads the first level alone, which holds the uploaded texels with or without a chain.
    result = mDeviceTexture->readLevel(0, texels.put());
    if (ZUtils::failed(result) || !texels)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    return copyTexels(texels.get(), image);
}

ZUtils::Result VideoTextureImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // The flag is coded ahead of the shared fields, and a failure on it leaves those untouched.
    ZUtils::Result result = codec->codeBool("expendable", &mExpendable);
    return ZUtils::succeeded(result) ? persistFields(codec) : result;
}

ZUtils::Result VideoTextureImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneFields(context, kVideoTextureClass, copy);
}

} // namespace HV
