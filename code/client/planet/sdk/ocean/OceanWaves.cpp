/*
 * Builds a table of random waves and packs it into small float textures, ten waves to each. update
 * drives both steps: a table whose size differs from the wanted count is made anew and marks the
 * textures dirty, and dirty textures are then rebuilt from it through texel. Other changes to the
 * shape go unnoticed until the table is dropped.
 */
#include "OceanWaves.h"

#include <math.h>

#include "zimagetools/ImageTools.h"
#include "zutils/Random.h"

namespace HV {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kRoundPhaseStep = 0.3f;
constexpr float kScaleFactor = 2000.0f;

} // namespace

uint32_t OceanWaves::waveCountOfMode(uint32_t mode)
{
    return mode == 0 ? 32 : mode == 1 ? 64 : 128;
}

uint32_t OceanWaves::texturesSummed(uint32_t mode, uint32_t layer, uint32_t textures)
{
    // With 4 textures, layers 0 to 3 sum 4, 2, 1 and 1 of them: layer 1 gives 4 / 2 + 0.5 = 2.5,
    // cut to 2.
    if (mode == 0)
        return uint32_t(float(textures) / float(layer + 1) + 0.5f);
    return mode == 1 || mode == 2 ? textures : 0;
}

float OceanWaves::waveMapScale(double height)
{
    // A height of 1024 gives 10 x 2000 = 20000. The height has to be above 1 for a positive scale.
    return float(log(height) / log(2.0)) * kScaleFactor;
}

void OceanWaves::makeTable(const OceanWaveShape& shape)
{
    ZUtils::CPseudoRandomGenerator random;
    mTable.resize(shape.count);
    mTexturesDirty = true;
    for (uint32_t i = 0; i < shape.count; ++i) {
        // Each wave is smaller than the one before by a constant factor: with the default shape,
        // 50, then 45.45, then 41.32.
        const float size = shape.baseSize / powf(1.0f + shape.sizeDecay, float(i));
        const float r1 = random->nextFloat();
        const float r2 = random->nextFloat();
        const float angle = shape.baseAngle + (r1 - 0.5f) * 2.0f * kTwoPi * shape.angleSpread;
        mTable[i] = ZMath::Vec4f(size, size * shape.lengthScale, r2 * kTwoPi, angle);
    }
}

uint32_t OceanWaves::textureCount() const
{
    // Rounds up, so 64 waves need 7 textures. The empty case is split off because 0 - 1 would wrap
    // around.
    return mTable.empty() ? 0 : (uint32_t(mTable.size()) - 1) / kWavesPerTexture + 1;
}

ZMath::Vec4f OceanWaves::texel(uint32_t k) const
{
    // The table must not be empty, as n divides. With 64 waves, texel 64 is wave 0 again with 0.3
    // added to its phase.
    const uint32_t n = uint32_t(mTable.size());
    const ZMath::Vec4f& wave = mTable[k % n];
    return ZMath::Vec4f(wave.x, kTwoPi / wave.y, wave.z + float(k / n) * kRoundPhaseStep, wave.w);
}

ZUtils::Result OceanWaves::makeTextures(ZDraw::Renderer* device)
{
    mTextures.clear();
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA16F);
    uint32_t k = 0;
    for (uint32_t t = 0; t < textureCount(); ++t) {
        WaveTexture wave;
        ZUtils::Result result = device->createTexture(format.get(), 0, kWavesPerTexture, 1, 1, wave.texture.put());
        if (ZUtils::succeeded(result))
            result = device->createSampler(wave.sampler.put());
        if (ZUtils::succeeded(result))
            result = wave.sampler->setTexture(wave.texture.get());
        ZUtils::Ptr<ZImageTools::Image> image;
        if (ZUtils::succeeded(result))
            result = wave.texture->lockLevel(0, image.put());
        // The locked image's own layout takes the texels.
        ZUtils::Ptr<ZImageTools::PixelFormat> layout;
        if (ZUtils::succeeded(result))
            result = image->getPixelFormat(layout.put());
        if (ZUtils::failed(result))
            return result;
        for (uint32_t i = 0; i < kWavesPerTexture; ++i, ++k) {
            const ZMath::Vec4f value = texel(k);
            layout->writePixel(image.get(), i, 0, {value.x, value.y, value.z, value.w});
        }
        result = wave.texture->unlockLevel(0, true);
        if (ZUtils::failed(result))
            return result;
        mTextures.push_back(std::move(wave));
    }
    // Cleared only after the last texture, so that an earlier failure leaves the flag set and the
    // next update starts over.
    mTexturesDirty = false;
    return ZUtils::kSuccess;
}

ZUtils::Result OceanWaves::update(const OceanWaveShape& shape, ZDraw::Renderer* device)
{
    if (mTable.size() != shape.count) {
        makeTable(shape);
        mTextures.clear();
    }
    return mTexturesDirty ? makeTextures(device) : ZUtils::kSuccess;
}

} // namespace HV
