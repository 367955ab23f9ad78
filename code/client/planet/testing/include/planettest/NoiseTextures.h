#pragma once
// The noise textures that the data creators' gradient noise reads, made from tables the
// tests know, and the same noise worked out on the processor: 256 texels each, the
// permutation in red (0..255 as 0..1), the gradients in red, green and blue (-1..1 as
// 0..1; the 2D noise reads red and green only), handed to shaders through a
// render-layer texture over a planet texture.

#include <gtest/gtest.h>

#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <random>
#include <string>

#include "planet/Texture.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"

namespace PlanetTest {

struct NoiseTables {
    int32_t permutation[256];
    float gradient[256][3];

    NoiseTables()
    {
        for (int32_t i = 0; i < 256; ++i)
            permutation[i] = (i * 167 + 13) % 256;
        for (int32_t i = 0; i < 256; ++i) {
            const double angle = 2.0 * M_PI * double((i * 37) % 256) / 256.0;
            gradient[i][0] = float(std::cos(angle));
            gradient[i][1] = float(std::sin(angle));
            gradient[i][2] = float(std::cos(2.0 * M_PI * double((i * 91) % 256) / 256.0));
        }
    }
    // Tables of a shuffled permutation (of the seed) whose gradients go round in the
    // order of the entries, each component a multiple of 1/255 of -1..1 as 8-bit
    // texels hold it exactly.
    static NoiseTables shuffled(uint32_t seed)
    {
        NoiseTables tables;
        std::iota(std::begin(tables.permutation), std::end(tables.permutation), 0);
        std::shuffle(std::begin(tables.permutation), std::end(tables.permutation), std::mt19937(seed));
        auto eightBit = [](double value) { return float(std::lround(127.5 + 127.5 * value)) / 255.0f * 2.0f - 1.0f; };
        for (int32_t i = 0; i < 256; ++i) {
            const double angle = 2.0 * M_PI * double(i) / 256.0;
            tables.gradient[i][0] = eightBit(std::cos(angle));
            tables.gradient[i][1] = eightBit(std::sin(angle));
            tables.gradient[i][2] = eightBit(0.0);
        }
        return tables;
    }
    static float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
    int32_t hash(int32_t x, int32_t y) const { return permutation[(permutation[x & 255] + y) & 255]; }
    float corner(int32_t x, int32_t y, float dx, float dy) const
    {
        const float* g = gradient[hash(x, y)];
        return g[0] * dx + g[1] * dy;
    }
    // 2D gradient noise with a quintic fade.
    float noise(float x, float y) const
    {
        const int32_t i = int32_t(std::floor(x)), j = int32_t(std::floor(y));
        const float fx = x - std::floor(x), fy = y - std::floor(y);
        const float bottom = corner(i, j, fx, fy) + (corner(i + 1, j, fx - 1, fy) - corner(i, j, fx, fy)) * fade(fx);
        const float top = corner(i, j + 1, fx, fy - 1) +
                          (corner(i + 1, j + 1, fx - 1, fy - 1) - corner(i, j + 1, fx, fy - 1)) * fade(fx);
        return bottom + (top - bottom) * fade(fy);
    }
    // 3D gradient noise with a quintic fade.
    float noise(float x, float y, float z) const
    {
        const int32_t cell[3] = {int32_t(std::floor(x)), int32_t(std::floor(y)), int32_t(std::floor(z))};
        const float f[3] = {x - std::floor(x), y - std::floor(y), z - std::floor(z)};
        auto corner3 = [&](int32_t i, int32_t j, int32_t k) {
            const float* g = gradient[permutation[(hash(cell[0] + i, cell[1] + j) + cell[2] + k) & 255]];
            return g[0] * (f[0] - float(i)) + g[1] * (f[1] - float(j)) + g[2] * (f[2] - float(k));
        };
        auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
        const float w[3] = {fade(f[0]), fade(f[1]), fade(f[2])};
        const float x00 = mix(corner3(0, 0, 0), corner3(1, 0, 0), w[0]);
        const float x10 = mix(corner3(0, 1, 0), corner3(1, 1, 0), w[0]);
        const float x01 = mix(corner3(0, 0, 1), corner3(1, 0, 1), w[0]);
        const float x11 = mix(corner3(0, 1, 1), corner3(1, 1, 1), w[0]);
        return mix(mix(x00, x10, w[1]), mix(x01, x11, w[1]), w[2]);
    }
};

// A texture of the render layer that only hands out a sampler (getDrawTexture): every
// other operation answers kNotImplemented, its getters 0 or false.
class SamplerTexture : public ZUtils::Implement<ZRender::Texture> {
public:
    ZUtils::Result setFilter(uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getFilter(uint32_t&, uint32_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setAnisotropy(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getAnisotropy() override { return 0; }
    ZUtils::Result setWrap(uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getWrap(uint32_t&, uint32_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setBorderColor(const ZDraw::Vec4f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getBorderColor(ZDraw::Vec4f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getFormat(ZImageTools::PixelFormat**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result recreate(ZRender::RenderContext*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setUnorderedAccess(bool) override { return ZUtils::kNotImplemented; }
    bool getUnorderedAccess() override { return false; }
};

// A noise texture of the render layer over a map of 256 x 1 texels.
class NoiseTexture final : public SamplerTexture {
public:
    explicit NoiseTexture(ZUtils::Ptr<HV::Texture> map) : mMap(std::move(map)) {}
    ZUtils::Result getDrawTexture(ZDraw::Renderer*, ZRender::RenderContext*, ZDraw::Sampler** out) override
    {
        return mMap->getDrawSampler(out);
    }

private:
    ZUtils::Ptr<HV::Texture> mMap;
};

// Texel i of the tables' permutation (t = 0) or gradient (t = 1) texture.
inline ZImageTools::Texel tableTexel(const NoiseTables& tables, int t, uint32_t i)
{
    const float* g = tables.gradient[i];
    return t == 0 ? ZImageTools::Texel{float(tables.permutation[i]) / 255.0f, 0, 0, 1}
                  : ZImageTools::Texel{g[0] * 0.5f + 0.5f, g[1] * 0.5f + 0.5f, g[2] * 0.5f + 0.5f, 1};
}

// The permutation (0) and gradient (1) textures of the tables, render textures of the
// Screen's device in the format.
inline void makeNoiseTextures(const NoiseTables& tables, ZImageTools::PixelFormat* format,
                              ZUtils::Ptr<ZRender::Texture> (&out)[2])
{
    for (int t = 0; t < 2; ++t) {
        ZUtils::Ptr<HV::Texture> map(HV::kVideoRenderTextureClass);
        ASSERT_EQ(map->initialise(256, 1, format), ZUtils::kSuccess);
        ZUtils::Ptr<ZImageTools::Image> texels;
        ASSERT_EQ(map->lock(texels.put()), ZUtils::kSuccess);
        for (uint32_t i = 0; i < 256; ++i) {
            format->writePixel(texels.get(), i, 0, tableTexel(tables, t, i));
        }
        ASSERT_EQ(map->unlock(texels.get()), ZUtils::kSuccess);
        out[t] = ZUtils::make<NoiseTexture>(map);
    }
}

// The permutation (0) and gradient (1) textures of the tables as a stored scene holds
// them: one-level mip-map textures of the render layer over 8-bit RGBA PNG files
// written into the folder, filtered trilinearly (5) and magnified linearly (1), clamped
// (2).
inline void makeStoredNoiseTextures(const NoiseTables& tables, const std::string& folder,
                                    ZUtils::Ptr<ZRender::Texture> (&out)[2])
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZIO::CURIManager uris;
    ASSERT_TRUE(format && uris);
    for (int t = 0; t < 2; ++t) {
        ZUtils::Ptr<ZImageTools::Image> image;
        ASSERT_EQ(format->createImage(256, 1, image.put()), ZUtils::kSuccess);
        for (uint32_t i = 0; i < 256; ++i) {
            format->writePixel(image.get(), i, 0, tableTexel(tables, t, i));
        }
        const std::string path = folder + (t == 0 ? "/permutation.png" : "/gradients.png");
        ZUtils::Ptr<ZIO::MediaObject> file;
        ZUtils::Ptr<ZImageTools::Destination> destination;
        ASSERT_EQ(uris->resolve(path.c_str(), file.put()), ZUtils::kSuccess);
        ASSERT_EQ(uris->createMediaHandler(file.get(), ZImageTools::Destination::kIID, destination.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(destination->write(image.get()), ZUtils::kSuccess);
        ZRender::CMipMapTexture texture;
        ASSERT_TRUE(texture);
        ASSERT_EQ(texture->setLevelCount(1), ZUtils::kSuccess);
        ASSERT_EQ(texture->setLevel(0, file.get()), ZUtils::kSuccess);
        ASSERT_EQ(texture->setFilter(5, 1), ZUtils::kSuccess);
        ASSERT_EQ(texture->setWrap(2, 2), ZUtils::kSuccess);
        out[t] = texture.get();
    }
}

} // namespace PlanetTest
