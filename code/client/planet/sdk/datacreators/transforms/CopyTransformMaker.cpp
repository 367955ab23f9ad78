/*
 * Copies a chunk's map through a pair of pixel streams, applying a matrix to each texel on the way
 * unless it is the identity. prepare waits for the source, picks the destination and opens both
 * streams; execute then moves one block per call until a short read ends the copy; onFinished
 * publishes the destination and releases everything. Without a texture class, source and
 * destination are the same texture under one lock.
 */
#include "CopyTransformMaker.h"

#include "MakerFields.h"
#include "PlanetLog.h"
#include "StoredLinks.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace HV {

CopyTransformer::CopyTransformer(CopyTransformMakerImpl* maker, ChunkRuntime* chunk)
    : OneToOneTransformTask(chunk, maker->getSourceName(), maker->getSourceCategory()), mMaker(maker), mChunk(chunk),
      mTransform(maker->getTransform())
{
    // The matrix was copied from the maker above, so a later setTransform does not reach this
    // task; the class and format are still read from the maker in prepare.
    mTransforms = !(mTransform == ZMath::Matrix4f::identity);
}

ZUtils::Result CopyTransformer::prepare(TaskContext* context)
{
    const ZUtils::Result fetched = fetchSourceTexture(context, mSourceHandle.get(), mSource);
    // kTaskNotFinished alone does not mean the texture has arrived, so nothing is created while
    // the context waits or the source is null.
    if (fetched != kTaskNotFinished || context->isWaiting() || !mSource)
        return fetched;
    if (mMaker->getTextureClass() != ZUtils::UUID{}) {
        ZUtils::Ptr<ZImageTools::PixelFormat> format(mMaker->getFormat());
        if (!format)
            mSource->getPixelFormat(format.put());
        const auto [width, height] = mSource->getSize();
        ZUtils::Ptr<Texture> destination(mMaker->getTextureClass());
        if (!destination || ZUtils::failed(destination->initialise(width, height, format.get()))) {
            Z_LOG_ERROR(kPlanetCategory, "Could not create destination texture");
            return ZUtils::kFailure;
        }
        mDestination = destination;
    } else {
        mDestination = mSource;
    }
    passHeightRange(mSource.get(), mDestination.get());
    if (!lockTextures())
        return ZUtils::kFailure;
    ZUtils::Ptr<ZImageTools::PixelFormat> sourceFormat, destinationFormat;
    mSourceImage->getPixelFormat(sourceFormat.put());
    mDestinationImage->getPixelFormat(destinationFormat.put());
    if (!sourceFormat || !destinationFormat ||
        ZUtils::failed(destinationFormat->createPixelStream(mDestinationImage.get(), 0, mWriter.put())) ||
        ZUtils::failed(sourceFormat->createPixelStream(mSourceImage.get(), 0, mReader.put())) || !mReader || !mWriter)
        return ZUtils::kFailure;
    mBuffer.resize(kBlock);
    return kTaskNotFinished;
}

ZUtils::Result CopyTransformer::execute(TaskContext*)
{
    if (!mReader || !mWriter)
        return ZUtils::kFailure;
    // A short read marks the end: 2500 texels go as 1024, 1024 and 452. An exact multiple such as
    // 2048 takes a third call that reads 0 texels.
    const uint32_t count = mReader->read(mBuffer.data(), kBlock);
    if (mTransforms) {
        const ZMath::Matrix4f& m = mTransform;
        for (uint32_t i = 0; i < count; ++i) {
            const ZImageTools::Texel t = mBuffer[i];
            // The texel's fourth value is not read, and m[3] is added whole: r 0.25 with 2 in
            // m[0].x and 0.5 in m[3].x gives x 1.0, if g and b are 0.
            const ZMath::Vec4f out = m[0] * t.r + m[1] * t.g + m[2] * t.b + m[3];
            mBuffer[i] = {out.x, out.y, out.z, out.w};
        }
    }
    mWriter->write(mBuffer.data(), count);
    return count == kBlock ? kTaskNotFinished : ZUtils::kSuccess;
}

void CopyTransformer::onFinished(TaskContext* context, ZUtils::Result result)
{
    if (!ZUtils::failed(result) && mDestination && mChunk) {
        mDestination->setChunkKey(mChunk->getKey());
        // Must come before releaseTextures, which clears mDestination.
        context->setResult(mDestination.get());
    }
    // The streams were opened on the locked images, so they are dropped before the unlock.
    mReader.reset();
    mWriter.reset();
    releaseTextures();
}

ZUtils::Result CopyTransformMakerImpl::setTransform(const ZMath::Matrix4f& transform)
{
    mTransform = transform;
    markModified(static_cast<CopyTransformMakerAsset*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result CopyTransformMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = ZUtils::kSuccess;
    const char* rows[] = {"tranformRow0", "tranformRow1", "tranformRow2", "tranformRow3"};
    for (uint32_t row = 0; row < 4 && ZUtils::succeeded(result); ++row)
        result = codec->codeVec4f(rows[row], &mTransform[row]);
    return ZUtils::succeeded(result) ? codeSourceAndDestination(codec, "clsid") : result;
}

} // namespace HV
