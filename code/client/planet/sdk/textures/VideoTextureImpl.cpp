#include "VideoTextureImpl.h"

#include "TextureMemory.h"
#include "zdraw/Renderer.h"
#include "zscene/Screen.h"

namespace HV {

namespace {

constexpr ZUtils::Result kAlreadyLocked = ZUtils::resultCode(0x80040301);

ZUtils::Ptr<ZDraw::Renderer> screenRenderer()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (screen)
        screen->getRenderer(renderer.put());
    return renderer;
}

} // namespace

VideoTextureImpl::VideoTextureImpl(ZUtils::Unknown* outer) : TextureFieldsExt(outer) {}

VideoTextureImpl::~VideoTextureImpl()
{
    mSampler.reset();
    dropDeviceTexture();
}

void VideoTextureImpl::dropDeviceTexture()
{
    if (!mDeviceTexture)
        return;
    uncountVideoTexture(mVideoBytes);
    mDeviceTexture.reset();
    mVideoBytes = 0;
}

ZUtils::Result VideoTextureImpl::getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes)
{
    *systemBytes = 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> format = mFormat;
    if (mDeviceTexture) {
        ZUtils::Ptr<ZImageTools::PixelFormat> deviceFormat;
        if (ZUtils::succeeded(mDeviceTexture->getFormat(deviceFormat.put())) && deviceFormat)
            format = deviceFormat;
    }
    *videoBytes = format ? mWidth * mHeight * format->getBitsPerPixel() / 8 : 0;
    return ZUtils::kSuccess;
}

ZUtils::Result VideoTextureImpl::makeDeviceTexture()
{
    ZUtils::Ptr<ZDraw::Renderer> renderer = screenRenderer();
    if (!renderer)
        return ZUtils::kSuccess;
    dropDeviceTexture();
    ZUtils::Result result = renderer->createTexture(mFormat.get(), 0, mWidth, mHeight, 1, mDeviceTexture.put());
    if (mDeviceTexture) {
        uint32_t system = 0;
        getMemoryUsage(&system, &mVideoBytes);
        countVideoTexture(mVideoBytes);
    }
    return result;
}

ZUtils::Result VideoTextureImpl::noDeviceFailure()
{
    if (!screenRenderer())
        Z_LOG_ERROR(kPlanetCategory, "Cannot use VideoTexture as there is no renderer");
    else
        Z_LOG_ERROR(kPlanetCategory, "VideoTexture not initialized");
    return ZUtils::kFailure;
}

ZUtils::Result VideoTextureImpl::needDeviceTexture(const char* lockedMessage)
{
    if (mLocked) {
        Z_LOG_ERROR(kPlanetCategory, "%s", lockedMessage);
        return ZUtils::kFailure;
    }
    if (!mDeviceTexture) {
        ZUtils::Result result = makeDeviceTexture();
        if (ZUtils::failed(result))
            return result;
    }
    return mDeviceTexture ? ZUtils::kSuccess : noDeviceFailure();
}

ZUtils::Result VideoTextureImpl::lock(ZImageTools::Image** image)
{
    *image = nullptr;
    if (mLocked)
        return ZUtils::raiseError(kAlreadyLocked);
    if (!mDeviceTexture) {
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
    if (ZUtils::succeeded(result))
        mLocked = false;
    return result;
}

ZUtils::Result VideoTextureImpl::getDrawTexture(ZDraw::Texture** texture)
{
    *texture = nullptr;
    ZUtils::Result result = needDeviceTexture("getDrawTexture() failed as the texture is locked");
    if (ZUtils::failed(result))
        return result;
    *texture = mDeviceTexture.get();
    (*texture)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoTextureImpl::makeSampler()
{
    ZUtils::Ptr<ZDraw::Renderer> renderer = screenRenderer();
    if (!renderer)
        return ZUtils::kSuccess;
    mSampler.reset();
    ZUtils::Result result = renderer->createSampler(mSampler.put());
    if (ZUtils::failed(result) || !mSampler)
        return result;
    const uint32_t filter = mFilterModes[1] == 1 ? 1 : 0;
    mSampler->setFilter(filter, filter);
    mSampler->setTexture(mDeviceTexture.get());
    return ZUtils::kSuccess;
}

ZUtils::Result VideoTextureImpl::getDrawSampler(ZDraw::Sampler** sampler)
{
    *sampler = nullptr;
    ZUtils::Result result = needDeviceTexture("getDrawSampler() failed as the texture is locked");
    if (ZUtils::failed(result))
        return result;
    if (!mSampler) {
        result = makeSampler();
        if (ZUtils::failed(result))
            return result;
        if (!mSampler)
            return ZUtils::kFailure;
    }
    *sampler = mSampler.get();
    (*sampler)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result VideoTextureImpl::readBack(ZImageTools::Image* image)
{
    if (!mDeviceTexture)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Ptr<ZImageTools::Image> texels;
    ZUtils::Result result = mDeviceTexture->readLevel(0, texels.put());
    if (ZUtils::failed(result) || !texels)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    return copyTexels(texels.get(), image);
}

ZUtils::Result VideoTextureImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kVideoTextureClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result VideoTextureImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = codec->codeBool("expendable", &mExpendable);
    return ZUtils::succeeded(result) ? persistFields(codec) : result;
}

ZUtils::Result VideoTextureImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneFields(context, kVideoTextureClass, copy);
}

} // namespace HV
