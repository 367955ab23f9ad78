/*
 * Resizes a chunk's source map into a new texture on the processor. The task looks up the source's
 * handle when made, fetches the texture and locks both images in prepare, copies in execute, and
 * hands over the result and lets everything go in onFinished. The maker holds the settings the
 * task reads, and its setters mark it modified.
 */
#include "ScaleTransformMaker.h"

#include "MakerFields.h"
#include "PlanetLog.h"
#include "StoredLinks.h"
#include "planet/PlanetManager.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// Locks the texture into `image`; false, logged, when that fails or gives no image.
bool lockTexture(Texture* texture, ZUtils::Ptr<ZImageTools::Image>& image, const char* failure)
{
    if (ZUtils::succeeded(texture->lock(image.put())) && image)
        return true;
    // The image doubles as the sign that a lock is held, which onFinished relies on, so it must be
    // empty after a failure.
    image.reset();
    Z_LOG_ERROR(kPlanetCategory, "%s", failure);
    return false;
}

} // namespace

ScaleTransformer::ScaleTransformer(ScaleTransformMakerImpl* maker, ChunkRuntime* chunk) : mMaker(maker)
{
    if (chunk)
        chunk->getAsset(maker->getSourceCategory(), maker->getSourceName(), mSourceHandle.put());
    // Without a manager the scale stays at its default of 0.5.
    const ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    if (manager)
        mScale = manager->getMapScale();
}

ZUtils::Result ScaleTransformer::start(TaskContext*)
{
    // Without a chunk the handle was never filled, so that case fails here too.
    return mSourceHandle ? kTaskNotFinished : ZUtils::kFailure;
}

ZUtils::Result ScaleTransformer::prepare(TaskContext* context)
{
    const ZUtils::Result fetched = fetchSourceTexture(context, mSourceHandle.get(), mSource);
    // Nothing is created until the fetch has delivered a source and the context is no longer
    // waiting; until then the fetch's own code goes back.
    if (fetched != kTaskNotFinished || context->isWaiting() || !mSource)
        return fetched;
    ZUtils::Ptr<ZImageTools::PixelFormat> format(mMaker->getFormat());
    if (!format)
        mSource->getPixelFormat(format.put());
    const auto [width, height] = mSource->getSize();
    ZUtils::Ptr<Texture> destination(mMaker->getTextureClass());
    // The conversion truncates: at scale 0.5 a source of 300 by 75 gives 150 by 37.
    if (!destination || ZUtils::failed(destination->initialise(uint32_t(float(width) * mScale),
                                                               uint32_t(float(height) * mScale), format.get()))) {
        Z_LOG_ERROR(kPlanetCategory, "Could not create destination texture");
        return ZUtils::kFailure;
    }
    // Held in the member before locking, because onFinished unlocks and releases through it. If
    // the second lock fails, the source stays locked until then.
    mDestination = destination;
    if (!lockTexture(mSource.get(), mSourceImage, "Could not lock source texture") ||
        !lockTexture(mDestination.get(), mDestinationImage,
                     "Could not lock destination texture. Possibly out of memory"))
        return ZUtils::kFailure;
    return kTaskNotFinished;
}

ZUtils::Result ScaleTransformer::execute(TaskContext*)
{
    if (!mSourceImage || !mDestinationImage)
        return ZUtils::kFailure;
    const ZImageTools::Rect from{0, 0, int32_t(mSourceImage->getWidth()), int32_t(mSourceImage->getHeight())};
    const ZImageTools::Rect to{0, 0, int32_t(mDestinationImage->getWidth()), int32_t(mDestinationImage->getHeight())};
    const ZUtils::Result result = mDestinationImage->copyScaled(mSourceImage.get(), from, to, true);
    // Any success code of the copy is reduced to kSuccess.
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

void ScaleTransformer::onFinished(TaskContext* context, ZUtils::Result result)
{
    // The result must be set before mDestination is released below.
    if (!ZUtils::failed(result))
        context->setResult(mDestination.get());
    // Each image is tested on its own, since prepare may have failed between the two locks. The
    // textures are released only after their images are unlocked.
    if (mSourceImage)
        mSource->unlock(mSourceImage.get());
    if (mDestinationImage)
        mDestination->unlock(mDestinationImage.get());
    mSourceImage.reset();
    mDestinationImage.reset();
    mSource.reset();
    mDestination.reset();
    mSourceHandle.reset();
}

ZUtils::Result ScaleTransformMakerImpl::setSource(uint32_t name, uint32_t category)
{
    mSourceName = name;
    mSourceCategory = category;
    // Marks the maker modified even when the values are the ones already held.
    markModified(static_cast<OneToOneMakerAsset*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ScaleTransformMakerImpl::setDestination(uint32_t name, uint32_t category,
                                                       const ZUtils::UUID& textureClass,
                                                       ZImageTools::PixelFormat* format)
{
    mName = name;
    mCategory = category;
    mTextureClass = textureClass;
    mFormat = format;
    markModified(static_cast<OneToOneMakerAsset*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ScaleTransformMakerImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kScaleTransformMakerAssetClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result ScaleTransformMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // The keys "name" and "category" occur twice, first for the source and then for the
    // destination. Only the order tells them apart, so it must not change.
    ZUtils::Result result = codec->codeSymbol("name", &mSourceName);
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("category", &mSourceCategory);
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("name", &mName);
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("category", &mCategory);
    if (ZUtils::succeeded(result))
        result = codec->codeUUID("destinationCLSID", &mTextureClass);
    // A null id read leaves mFormat empty, and the task then takes the source's format.
    if (ZUtils::succeeded(result))
        result = codePixelFormat(codec, "destinationFormat", mFormat);
    return result;
}

} // namespace HV
