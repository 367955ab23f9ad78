// The ocean's waves: a table of directional waves (size, length, phase, angle) drawn
// at random once per wave shape, and the small wave textures (ten waves of 10 x 1
// texels each) that the displacement generator sums into the ocean's wave maps. The
// texels past the end of the table repeat its first waves with their phase moved on
// by 0.3.
//
//     HV::OceanWaves waves;
//     waves.update(shape, device);   // the table and the textures, when the shape changed
//     for (const auto& texture : waves.textures()) ... bind texture.sampler as "wavemap"
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Renderer.h"
#include "zmath/Vec4f.h"
#include "zutils/Ptr.h"

namespace HV {

struct OceanWaveShape {
    uint32_t count = 64;
    float baseSize = 50.0f;
    float lengthScale = 700.0f;
    float sizeDecay = 0.1f;
    float baseAngle = 0.0f;
    float angleSpread = 2.0f;
};

class OceanWaves {
public:
    static constexpr uint32_t kWavesPerTexture = 10;

    // 32, 64 and 128 waves for the detail modes 0, 1 and 2.
    static uint32_t waveCountOfMode(uint32_t mode);
    // How many wave textures the displacement layer sums: in mode 0 fewer for each
    // larger layer (the integer part of textures / (layer + 1) + 0.5), in modes 1 and 2
    // all of them, in any other mode none.
    static uint32_t texturesSummed(uint32_t mode, uint32_t layer, uint32_t textures);
    // The scale of the first wave map for a camera that high above the planet's
    // radius: log2(height) x 2000.
    static float waveMapScale(double height);

    // Makes the table again (drawing from the process's pseudo-random generator) when
    // its size is not the shape's count, and the wave textures on the device when the
    // table is new; the first failure is returned.
    ZUtils::Result update(const OceanWaveShape& shape, ZDraw::Renderer* device);
    // Drops the table, so that the next update makes it with the new shape.
    void reset() { mTable.clear(); }

    // (size, length, phase, angle) of each wave.
    const std::vector<ZMath::Vec4f>& table() const { return mTable; }
    // Texel k counted over all wave textures: (size, 2 pi / length, phase + 0.3 x each
    // round through the table, angle).
    ZMath::Vec4f texel(uint32_t k) const;
    uint32_t textureCount() const;

    struct WaveTexture {
        ZUtils::Ptr<ZDraw::RenderTexture> texture;
        ZUtils::Ptr<ZDraw::Sampler> sampler;
    };
    const std::vector<WaveTexture>& textures() const { return mTextures; }

private:
    void makeTable(const OceanWaveShape& shape);
    ZUtils::Result makeTextures(ZDraw::Renderer* device);

    std::vector<ZMath::Vec4f> mTable;
    std::vector<WaveTexture> mTextures;
    bool mTexturesDirty = false;
};

} // namespace HV
