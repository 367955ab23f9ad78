/*
 * Handles the source asset, locks and cleanup shared by the processor's transform tasks. The
 * constructor looks up the source, start fails the task if there is none, and derived tasks pair
 * lockTextures with releaseTextures.
 */
#include "OneToOneTransform.h"

#include "PlanetLog.h"
#include "zutils/LogSite.h"

namespace HV {

OneToOneTransformTask::OneToOneTransformTask(ChunkRuntime* chunk, uint32_t sourceName, uint32_t sourceCategory)
{
    if (chunk)
        chunk->getAsset(sourceCategory, sourceName, mSourceHandle.put());
}

ZUtils::Result OneToOneTransformTask::start(TaskContext*)
{
    return mSourceHandle ? kTaskNotFinished : ZUtils::kFailure;
}

bool OneToOneTransformTask::lockTextures()
{
    if (ZUtils::failed(mSource->lock(mSourceImage.put())) || !mSourceImage) {
        mSourceImage.reset();
        Z_LOG_ERROR(kPlanetCategory, "Could not lock source texture");
        return false;
    }
    // In place the one lock serves both sides.
    if (mDestination.get() == mSource.get()) {
        mDestinationImage = mSourceImage;
        return true;
    }
    if (ZUtils::failed(mDestination->lock(mDestinationImage.put())) || !mDestinationImage) {
        // The source stays locked on this path; releaseTextures undoes that lock later.
        mDestinationImage.reset();
        Z_LOG_ERROR(kPlanetCategory, "Could not lock destination texture. Possibly out of memory");
        return false;
    }
    return true;
}

void OneToOneTransformTask::releaseTextures()
{
    if (mSourceImage)
        mSource->unlock(mSourceImage.get());
    // In place both image pointers hold the one lock, already undone above. The comparison needs
    // both textures, so the resets come last.
    if (mDestinationImage && mDestination.get() != mSource.get())
        mDestination->unlock(mDestinationImage.get());
    mSourceImage.reset();
    mDestinationImage.reset();
    mSource.reset();
    mDestination.reset();
    mSourceHandle.reset();
}

} // namespace HV
