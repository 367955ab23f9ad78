/*
 * Builds the jovian's surface texture from a seed. makeSurfaceRamp creates the texture, has
 * fillSurfaceRamp write level 0, scales each further level from the one before and wraps the
 * result in a sampler. A shared result variable carries the first failure past the remaining
 * steps.
 */
#include "SurfaceRamp.h"

#include <algorithm>

#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Random.h"

namespace HV {

namespace {

// The chance, per texel, that the colour moves on.
constexpr float kChangeChance = 0.1f;

} // namespace

ZUtils::Result fillSurfaceRamp(ZImageTools::Image* image, uint32_t seed)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::Ptr<ZImageTools::PixelStream> writer;
    ZUtils::Result result = image->getPixelFormat(format.put());
    // A successful call may still leave the format null, which is turned into kFailure before it
    // is used.
    if (ZUtils::succeeded(result))
        result = format ? format->createPixelStream(image, 0, writer.put()) : ZUtils::kFailure;
    if (ZUtils::failed(result))
        return result;
    ZUtils::CPseudoRandomGenerator random;
    if (!random)
        return ZUtils::lastError();
    random->setSeed(seed);
    ZImageTools::Texel colour;
    // The order of draws, blue then green then red, is part of the result: changing it gives
    // another ramp for the same seed.
    colour.b = random->nextFloat();
    colour.g = random->nextFloat();
    colour.r = random->nextFloat();
    colour.a = 1.0f;
    // The stream ends the loop: once no texel can be written, the image is full.
    while (writer->write(&colour, 1) == 1) {
        // An unchanged texel costs one draw, a change costs five.
        if (random->nextFloat() >= kChangeChance)
            continue;
        const float blue = 2.0f * random->nextFloat() - 1.0f;
        const float green = 2.0f * random->nextFloat() - 1.0f;
        const float red = 2.0f * random->nextFloat() - 1.0f;
        const float step = random->nextFloat();
        // One step scales all three channels. With red 0.8 and step 0.5, a value of 0.7 becomes
        // 1.1 and is clamped to 1.
        colour.r = std::clamp(colour.r + step * red, 0.0f, 1.0f);
        colour.g = std::clamp(colour.g + step * green, 0.0f, 1.0f);
        colour.b = std::clamp(colour.b + step * blue, 0.0f, 1.0f);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result makeSurfaceRamp(ZDraw::Renderer* device, uint32_t seed, ZDraw::Sampler** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    if (!format)
        return ZUtils::lastError();
    ZUtils::Ptr<ZDraw::RenderTexture> texture;
    // Halving 2048 eleven times reaches 1, hence twelve levels.
    ZUtils::Result result =
        device->createTexture(format.get(), 0, kSurfaceRampWidth, 1, kSurfaceRampLevels, texture.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::Image> above;
    result = texture->lockLevel(0, above.put());
    if (ZUtils::succeeded(result))
        result = fillSurfaceRamp(above.get(), seed);
    for (uint32_t level = 1; ZUtils::succeeded(result) && level < kSurfaceRampLevels; ++level) {
        ZUtils::Ptr<ZImageTools::Image> image;
        result = texture->lockLevel(level, image.put());
        if (ZUtils::failed(result))
            break;
        const ZImageTools::Rect from{0, 0, int32_t(above->getWidth()), int32_t(above->getHeight())};
        const ZImageTools::Rect to{0, 0, int32_t(image->getWidth()), int32_t(image->getHeight())};
        result = image->copyScaled(above.get(), from, to, true);
        // The level above is unlocked only now, because the scaling has just read from it.
        if (ZUtils::succeeded(result))
            result = texture->unlockLevel(level - 1, true);
        above = std::move(image);
    }
    if (ZUtils::succeeded(result))
        result = texture->unlockLevel(kSurfaceRampLevels - 1, true);
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    if (ZUtils::succeeded(result))
        result = device->createSampler(sampler.put());
    if (ZUtils::succeeded(result))
        result = sampler->setTexture(texture.get());
    if (ZUtils::failed(result))
        return result;
    *out = sampler.detach();
    // Ownership of the sampler has passed to the caller through detach.
    return ZUtils::kSuccess;
}

} // namespace HV
