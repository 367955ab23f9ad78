/*
 * Resizes a chunk's map on the processor by the planet manager's map scale. prepare waits for the
 * source, creates a texture of the scaled size and locks both; execute does the whole stretch in
 * one call; onFinished publishes the result on success and releases the textures either way.
 */
#include "ScaleTransformMaker.h"

#include "MakerFields.h"
#include "PlanetLog.h"
#include "planet/PlanetManager.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace HV {

ScaleTransformer::ScaleTransformer(ScaleTransformMakerImpl* maker, ChunkRuntime* chunk)
    : OneToOneTransformTask(chunk, maker->getSourceName(), maker->getSourceCategory()), mMaker(maker)
{
    // Without a manager mScale keeps its default of 0.5.
    const ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    if (manager)
        mScale = manager->getMapScale();
}

ZUtils::Result ScaleTransformer::prepare(TaskContext* context)
{
    const ZUtils::Result fetched = fetchSourceTexture(context, mSourceHandle.get(), mSource);
    if (fetched != kTaskNotFinished || context->isWaiting() || !mSource)
        return fetched;
    ZUtils::Ptr<ZImageTools::PixelFormat> format(mMaker->getFormat());
    if (!format)
        mSource->getPixelFormat(format.put());
    const auto [width, height] = mSource->getSize();
    ZUtils::Ptr<Texture> destination(mMaker->getTextureClass());
    // Each side is truncated on its own: 513 by 257 at 0.5 gives 256 by 128.
    if (!destination || ZUtils::failed(destination->initialise(uint32_t(float(width) * mScale),
                                                               uint32_t(float(height) * mScale), format.get()))) {
        Z_LOG_ERROR(kPlanetCategory, "Could not create destination texture");
        return ZUtils::kFailure;
    }
    mDestination = destination;
    return lockTextures() ? kTaskNotFinished : ZUtils::kFailure;
}

ZUtils::Result ScaleTransformer::execute(TaskContext*)
{
    if (!mSourceImage || !mDestinationImage)
        return ZUtils::kFailure;
    // The rectangles come from the locked images, so the stretch follows their real sizes and not
    // mScale, and covers both images whole.
    const ZImageTools::Rect from{0, 0, int32_t(mSourceImage->getWidth()), int32_t(mSourceImage->getHeight())};
    const ZImageTools::Rect to{0, 0, int32_t(mDestinationImage->getWidth()), int32_t(mDestinationImage->getHeight())};
    const ZUtils::Result result = mDestinationImage->copyScaled(mSourceImage.get(), from, to, true);
    // Each result that is not a failure becomes kSuccess, so the task never asks for a second
    // step.
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

void ScaleTransformer::onFinished(TaskContext* context, ZUtils::Result result)
{
    // The result is handed over before releaseTextures lets go of mDestination.
    if (!ZUtils::failed(result))
        context->setResult(mDestination.get());
    releaseTextures();
}

ZUtils::Result ScaleTransformMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    return codeSourceAndDestination(codec, "destinationCLSID");
}

} // namespace HV
