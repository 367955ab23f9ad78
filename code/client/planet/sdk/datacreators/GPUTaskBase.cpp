/*
 * Carries a texture-making task from its maker's settings to a finished chunk texture.
 * setUpDestination collects the asset handles of the sources; prepare turns them into textures
 * and, through prepareTargets, creates the destination and locks the images when the CPU is to do
 * the work. execute then follows the path chosen there, and onFinished hands over the result and
 * lets go of the textures. A source's handle, texture and locked image share one index across the
 * member vectors.
 */
#include "GPUTaskBase.h"

#include "PlanetLog.h"
#include "zutils/LogSite.h"

namespace HV {

// Sources keep the maker's index, so gaps can occur: indices 0 and 2 give three slots with slot 1
// null, which the later steps skip. A source without a handle fails the set-up, and so does any
// source when there is no chunk to ask.
ZUtils::Result GPUTaskBase::setUpDestination(const GPUMakerBase& maker, uint32_t name, uint32_t category)
{
    mFormat = maker.format;
    mWidth = maker.width;
    mHeight = maker.height;
    mDestinationName = name;
    mDestinationCategory = category;
    for (const auto& [index, source] : maker.sources) {
        if (mSourceHandles.size() <= index) {
            mSourceHandles.resize(index + 1);
            mSources.resize(index + 1);
        }
        ZUtils::Ptr<AssetHandle> handle;
        if (mChunk)
            mChunk->getAsset(source.category, source.name, handle.put());
        if (!handle) {
            Z_LOG_WARNING(kPlanetCategory, "Could not get data handle for source");
            return ZUtils::raiseError(ZUtils::kFailure);
        }
        mSourceHandles[index] = handle;
    }
    return kTaskNotFinished;
}

// Takes several calls: it reports kTaskNotFinished while fetches are waiting and once more after
// the targets are made, and the next call finds mDestination and succeeds.
ZUtils::Result GPUTaskBase::prepare(TaskContext* context)
{
    if (mDestination)
        return ZUtils::kSuccess;
    mSources.resize(mSourceHandles.size());
    for (size_t i = 0; i < mSourceHandles.size(); ++i)
        if (mSourceHandles[i])
            fetchSourceTexture(context, mSourceHandles[i].get(), mSources[i]); // a failed source stays empty
    if (context->isWaiting())
        return kTaskNotFinished;
    return prepareTargets();
}

ZUtils::Result GPUTaskBase::prepareTargets()
{
    // The maker's size and format win, and the first source present fills in what is missing.
    // Width and height are replaced as a pair, so 0 x 256 takes both from the source.
    if (mWidth == 0 || mHeight == 0 || !mFormat) {
        Texture* first = nullptr;
        for (const ZUtils::Ptr<Texture>& source : mSources)
            if (source && !first)
                first = source.get();
        if (!first)
            return ZUtils::raiseError(ZUtils::kFailure);
        if (mWidth == 0 || mHeight == 0)
            std::tie(mWidth, mHeight) = first->getSize();
        if (!mFormat)
            first->getPixelFormat(mFormat.put());
    }
    if (!mDestination) {
        ZUtils::Ptr<Texture> destination(mDestinationClass);
        if (destination && ZUtils::succeeded(destination->initialise(mWidth, mHeight, mFormat.get())))
            mDestination = destination;
        if (!mDestination) {
            Z_LOG_ERROR(kPlanetCategory, "Could not create destination render target");
            return ZUtils::kFailure;
        }
    }
    // A single source outside video memory sends the whole task to the CPU path; empty slots don't
    // count.
    mRenderOnGPU = getShaderName() != nullptr && mDestination->isVideoMemory();
    for (const ZUtils::Ptr<Texture>& source : mSources)
        mRenderOnGPU = mRenderOnGPU && (!source || source->isVideoMemory());
    if (mRenderOnGPU)
        return kTaskNotFinished;
    mSourceImages.assign(mSources.size(), nullptr);
    for (size_t i = 0; i < mSources.size(); ++i) {
        if (!mSources[i])
            continue;
        const ZUtils::Result locked = mSources[i]->lock(mSourceImages[i].put());
        if (ZUtils::failed(locked))
            return ZUtils::raiseError(locked);
    }
    const ZUtils::Result locked = mDestination->lock(mDestinationImage.put());
    if (ZUtils::failed(locked))
        return ZUtils::raiseError(locked);
    // From here mFormat describes the locked image itself, in place of the requested format.
    mFormat.reset();
    mDestinationImage->getPixelFormat(mFormat.put());
    return kTaskNotFinished;
}

ZUtils::Result GPUTaskBase::execute(TaskContext* context)
{
    return mRenderOnGPU ? renderOnGPU(context) : makeOnCPU(context);
}

ZUtils::Result GPUTaskBase::renderOnGPU(TaskContext*)
{
    Z_LOG_ERROR(kPlanetCategory, "The data creators have no draw device path");
    return ZUtils::kNotImplemented;
}

ZUtils::Result GPUTaskBase::makeOnCPU(TaskContext*)
{
    return ZUtils::raiseError(ZUtils::kFailure);
}

void GPUTaskBase::onFinished(TaskContext* context, ZUtils::Result result)
{
    if (ZUtils::succeeded(result) && mDestination && mChunk) {
        mDestination->setChunkKey(mChunk->getKey());
        context->setResult(mDestination.get());
    }
    // This runs after failures too, so images that were never locked are null and skipped.
    // Unlocking needs both image and texture, hence before the vectors are cleared.
    for (size_t i = 0; i < mSourceImages.size(); ++i)
        if (mSourceImages[i] && i < mSources.size() && mSources[i])
            mSources[i]->unlock(mSourceImages[i].get());
    mSourceImages.clear();
    mSources.clear();
    if (mDestination && mDestinationImage)
        mDestination->unlock(mDestinationImage.get());
    mDestinationImage.reset();
    mDestination.reset();
}

} // namespace HV
