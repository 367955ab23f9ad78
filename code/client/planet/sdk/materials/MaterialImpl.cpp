/*
 * Works out a material's average colour when its colour map is set, and codes the material's
 * fields to or from a stream. Setting a map decodes its first level through an image source,
 * averages the texels and keeps the result, which getAverageColor returns without further work.
 * Reading through persist takes the average from the stream instead, so no texture is decoded on
 * that path.
 */
#include "MaterialImpl.h"

#include "MaterialBlends.h"
#include "PlanetLog.h"
#include "StoredLinks.h"
#include "zimagetools/ImageTools.h"
#include "zio/Media.h"
#include "zio/StoredVersion.h"
#include "zio/URIManager.h"
#include "zutils/LogSite.h"

namespace HV {

ZUtils::Result MaterialImpl::setColorMap(ZRender::MipMapTexture* map)
{
    // The map is stored first because computeAverageColor reads mColorMap. A null map empties the
    // member and succeeds without touching mAverageColor.
    mColorMap = map;
    return map ? computeAverageColor() : ZUtils::kSuccess;
}

ZUtils::Result MaterialImpl::getAverageColor(ZMath::Vec4f* color)
{
    *color = mAverageColor;
    return ZUtils::kSuccess;
}

ZUtils::Result MaterialImpl::computeAverageColor()
{
    ZUtils::Ptr<ZIO::MediaObject> level;
    ZUtils::Result result = mColorMap->getLevel(0, level.put());
    ZUtils::Ptr<ZImageTools::Source> source;
    if (ZUtils::succeeded(result)) {
        ZIO::CURIManager uris;
        result = uris ? uris->createMediaHandler(level.get(), ZImageTools::Source::kIID, source.putVoid())
                      : ZUtils::kFailure;
        // A call that succeeds without giving a source counts as a failure, since source is
        // dereferenced below.
        if (ZUtils::succeeded(result) && !source)
            result = ZUtils::kFailure;
    }
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kPlanetCategory, "Could not create source on first level of texture");
        return result;
    }

    const uint32_t width = source->getWidth(), height = source->getHeight();
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::Ptr<ZImageTools::Image> image;
    result = source->getPixelFormat(format.put());
    // The extent comes from stored data: it is bounded before it sizes the image.
    if (ZUtils::succeeded(result) && (width > ZImageTools::kMaxStoredExtent || height > ZImageTools::kMaxStoredExtent))
        result = ZUtils::kInvalidData;
    // Each step runs only if the one before it succeeded: the image gets its format and size
    // before allocate, and its memory before read fills it.
    if (ZUtils::succeeded(result))
        result = image.create(ZImageTools::kCLSIDImage);
    if (ZUtils::succeeded(result))
        result = image->setPixelFormat(format.get());
    if (ZUtils::succeeded(result))
        result = image->setSize(width, height);
    if (ZUtils::succeeded(result))
        result = image->allocate();
    if (ZUtils::succeeded(result))
        result = source->read(image.get(), 0, 0);
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kPlanetCategory, "Could not decompress first level of texture");
        return result;
    }

    // An empty first level has no colour to average: the sum (0, 0, 0, 0) stands.
    ZMath::Vec4f sum(0.0f);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const ZImageTools::Texel texel = format->readPixel(image.get(), x, y);
            sum += ZMath::Vec4f(texel.r, texel.g, texel.b, texel.a);
        }
    }
    const uint32_t count = width * height;
    // The guard avoids a division by zero. Two texels with red 0.2 and 0.6 sum to 0.8 and give
    // 0.4; alpha is averaged in the same way.
    mAverageColor = count ? sum / float(count) : sum;
    return ZUtils::kSuccess;
}

// The order of the calls is the order in the stream, so it must match for reading and writing. The
// first failure skips the remaining fields and is returned.
ZUtils::Result MaterialImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = codec->codeFloat("stretchScale", &mStretchScale);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("heightScale", &mHeightScale);
    if (ZUtils::succeeded(result))
        result = codeChunkLink(codec, "colorMap", mColorMap);
    if (ZUtils::succeeded(result))
        result = codeChunkLink(codec, "normalAndHeightMap", mNormalAndHeightMap);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("averageColor", &mAverageColor);
    return result;
}

} // namespace HV
