/*
 * Compresses a map by drawing it into a compressed render texture and then resolving that texture.
 * The task copies the maker's settings when it is made. prepareTargets either passes the source
 * through untouched, when compression is switched off, or provides the destination and leaves the
 * work to renderOnGPU. There the base draws first and resolve follows, since it works on what was
 * drawn.
 */
#include "MapCompressor.h"

#include "MakerFields.h"
#include "PlanetLog.h"
#include "StoredLinks.h"
#include "planet/FieldSetters.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace HV {

MapCompressorTask::MapCompressorTask(MapCompressorImpl* maker, ChunkRuntime* chunk) : GPUTaskBase(chunk)
{
    setUpDestination(maker->getGPU(), maker->getDestinationName(), maker->getDestinationCategory());
    // Assigned after setUpDestination so that this class stands whatever that call chose.
    // prepareTargets needs a texture that offers the CompressedVideoRenderTexture interface.
    mDestinationClass = kCompressedVideoRenderTextureClass;
    maker->getPrestructuredFormat(mPrestructuredFormat.put());
    mTextureType = maker->getTextureType();
    // Type 0 is a normal map and other values are colour maps. getShaderName makes the same test,
    // and the two must agree so that the source is bound to the entry of the shader in use.
    mSamplerBindings[0] = mTextureType != 0 ? kCompressColourSourceMapEntry : kCompressNormalSourceMapEntry;
}

const char* MapCompressorTask::getShaderName()
{
    return mTextureType != 0 ? "up-compress-colourmap-ycocg-dxt5" : "up-compress-normalmap-dxt5";
}

ZUtils::Result MapCompressorTask::prepareTargets()
{
    Texture* source = nullptr;
    // The first source that is present supplies the size, or the result when compression is off.
    for (const ZUtils::Ptr<Texture>& texture : mSources)
        if (texture && !source)
            source = texture.get();
    if (!source)
        return ZUtils::kFailure;
    const ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    // The source itself becomes the destination, and kSuccess instead of kTaskNotFinished reports
    // that nothing is left to draw. Without a manager, compression goes ahead.
    if (manager && !manager->getCompressMaps()) {
        mDestination = source;
        return ZUtils::kSuccess;
    }
    // One missing extent replaces both: 256 x 0 with a 512 x 512 source becomes 512 x 512.
    if (mWidth == 0 || mHeight == 0)
        std::tie(mWidth, mHeight) = source->getSize();
    if (!mDestination) {
        ZUtils::Ptr<Texture> destination(mDestinationClass);
        if (!destination) {
            Z_LOG_ERROR(kPlanetCategory, "Could not create destination CompressedVideoRenderTexture");
            return ZUtils::raiseError(ZUtils::kFailure);
        }
        destination->initialise(mWidth, mHeight, mFormat.get());
        ZUtils::Ptr<CompressedVideoRenderTexture> compressed;
        if (ZUtils::failed(compressed.query(destination.get())))
            return ZUtils::raiseError(ZUtils::kFailure);
        compressed->setPrestructuredFormat(mPrestructuredFormat.get());
        // Stored only after the interface query has succeeded, so a failure above leaves
        // mDestination null.
        mDestination = destination;
    }
    // The destination and each source present must be in video memory. There is no processor
    // fallback, so one texture elsewhere fails the task.
    mRenderOnGPU = mDestination->isVideoMemory();
    for (const ZUtils::Ptr<Texture>& texture : mSources)
        mRenderOnGPU = mRenderOnGPU && (!texture || texture->isVideoMemory());
    return mRenderOnGPU ? kTaskNotFinished : ZUtils::raiseError(ZUtils::kFailure);
}

ZUtils::Result MapCompressorTask::renderOnGPU(TaskContext* context)
{
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (ZUtils::failed(getScreenRenderer(renderer))) {
        Z_LOG_ERROR(kPlanetCategory, "Could not get the renderer");
        Z_LOG_ERROR(kPlanetCategory, "No renderer");
        return ZUtils::kFailure;
    }
    // Queried before drawing, so a destination of the wrong kind fails before any work is done.
    ZUtils::Ptr<CompressedVideoRenderTexture> compressed;
    if (ZUtils::failed(compressed.query(mDestination.get())))
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Result result = GPUTaskBase::renderOnGPU(context);
    if (ZUtils::failed(result))
        return result;
    result = compressed->resolve();
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kPlanetCategory, "Could not update Compressed video texture");
        return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result MapCompressorImpl::setDestination(uint32_t name, uint32_t category, const ZUtils::UUID&,
                                                 ZImageTools::PixelFormat* format)
{
    assignDestination(name, category, format);
    return ZUtils::kSuccess;
}

ZUtils::Result MapCompressorImpl::setTextureType(uint32_t type)
{
    return storeChanged(mTextureType, type, [this] { modified(); });
}

ZUtils::Result MapCompressorImpl::setPrestructuredFormat(ZImageTools::PixelFormat* format)
{
    // Pointers are compared, so setting the same format object again does not mark the maker
    // modified.
    if (format != mPrestructuredFormat.get()) {
        mPrestructuredFormat = format;
        modified();
    }
    return ZUtils::kSuccess;
}

// detach gives the caller a reference of its own to release. With no format set, the caller gets
// null and kFailure.
ZUtils::Result MapCompressorImpl::getPrestructuredFormat(ZImageTools::PixelFormat** format)
{
    *format = ZUtils::Ptr<ZImageTools::PixelFormat>(mPrestructuredFormat.get()).detach();
    return *format ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result MapCompressorImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // The prestructured format comes before the shared draw-device fields, and this order is part
    // of the stored form.
    ZUtils::Result result = codePixelFormat(codec, "prestructuredFormatType", mPrestructuredFormat);
    if (ZUtils::succeeded(result))
        result = mGPU.code(codec, mName, mCategory);
    // Version 1 data ends here, and mTextureType keeps the value it had.
    if (ZUtils::failed(result) || version < 2)
        return result;
    // Coded through a local copy so that a failed read leaves mTextureType unchanged.
    uint32_t type = mTextureType;
    result = codec->codeUInt32("textureType", &type);
    if (ZUtils::succeeded(result) && codec->isReading())
        mTextureType = type;
    return result;
}

} // namespace HV
