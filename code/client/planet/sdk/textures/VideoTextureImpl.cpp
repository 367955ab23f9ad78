#include "VideoTextureImpl.h"

#include "DeviceTextures.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zdraw/Renderer.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

constexpr ZUtils::Result kAlreadyLocked = ZUtils::resultCode(0x80040301);

bool hasScreenRenderer()
{
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    return ZUtils::succeeded(getScreenRenderer(renderer));
}

} // namespace

VideoTextureImpl::VideoTextureImpl(ZUtils::Unknown* outer) : TextureFieldsExt(outer) {}

VideoTextureImpl::~VideoTextureImpl()
{
    mSampler.reset();
    mDeviceTexture.drop();
}

ZUtils::Result VideoTextureImpl::getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes)
{
    *systemBytes = 0;
    *videoBytes = deviceTextureBytes(mWidth, mHeight, mFormat.get(), mDeviceTexture.get());
    return ZUtils::kSuccess;
}

ZUtils::Result VideoTextureImpl::makeDeviceTexture()
{
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (ZUtils::failed(getScreenRenderer(renderer)))
        return ZUtils::kSuccess;
    ZUtils::Result result = renderer->createTexture(mFormat.get(), 0, mWidth, mHeight, 1, mDeviceTexture.put());
    mDeviceTexture.count(reportedVideoBytes());
    return result;
}

ZUtils::Result VideoTextureImpl::noDeviceFailure()
{
    if (!hasScreenRenderer())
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
    mSampler.reset();
}

ZUtils::Result VideoTextureImpl::getDrawTexture(ZDraw::TextureBase** texture)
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
    return makeDeviceSampler(mDeviceTexture.get(), mFilterModes[1], mSampler);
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
    ZUtils::Result result = prepareReadBack(image);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::Image> texels;
    result = mDeviceTexture->readLevel(0, texels.put());
    if (ZUtils::failed(result) || !texels)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    return copyTexels(texels.get(), image);
}

ZUtils::Result VideoTextureImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kVideoTextureClass, 1);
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
