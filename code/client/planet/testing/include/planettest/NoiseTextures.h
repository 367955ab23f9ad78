#pragma once
// The gradient noise the data creators' GLSL programs compute, worked out on the
// processor from the same tables, and a render-layer texture over a planet texture to
// hand such a table to a shader (as the noise textures' draw sampler).
#include <math.h>
#include <stdint.h>

#include <cmath>
#include <utility>

#include "planet/Texture.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"

namespace PlanetTest {

// The noise's tables: a permutation of 0..255 and unit gradients around the circle.
struct NoiseTables {
    int32_t permutation[256];
    float gradient[256][2];

    NoiseTables()
    {
        for (int32_t i = 0; i < 256; ++i)
            permutation[i] = (i * 167 + 13) % 256;
        for (int32_t i = 0; i < 256; ++i) {
            const double angle = 2.0 * M_PI * double((i * 37) % 256) / 256.0;
            gradient[i][0] = float(std::cos(angle));
            gradient[i][1] = float(std::sin(angle));
        }
    }
    float corner(int32_t x, int32_t y, float dx, float dy) const
    {
        const float* g = gradient[permutation[(permutation[x & 255] + y) & 255]];
        return g[0] * dx + g[1] * dy;
    }
    // Gradient noise with a quintic fade.
    float noise(float x, float y) const
    {
        const int32_t i = int32_t(std::floor(x)), j = int32_t(std::floor(y));
        const float fx = x - std::floor(x), fy = y - std::floor(y);
        auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
        const float bottom = corner(i, j, fx, fy) + (corner(i + 1, j, fx - 1, fy) - corner(i, j, fx, fy)) * fade(fx);
        const float top = corner(i, j + 1, fx, fy - 1) +
                          (corner(i + 1, j + 1, fx - 1, fy - 1) - corner(i, j + 1, fx, fy - 1)) * fade(fx);
        return bottom + (top - bottom) * fade(fy);
    }
};

// A noise texture of the render layer over a map of 256 x 1 float texels.
class NoiseTexture final : public ZUtils::Implement<ZRender::Texture> {
public:
    explicit NoiseTexture(ZUtils::Ptr<HV::Texture> map) : mMap(std::move(map)) {}
    ZUtils::Result getDrawTexture(ZDraw::Renderer*, ZRender::RenderContext*, ZDraw::Sampler** out) override
    {
        return mMap->getDrawSampler(out);
    }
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

private:
    ZUtils::Ptr<HV::Texture> mMap;
};

} // namespace PlanetTest
