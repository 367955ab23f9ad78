// Bilinear sampling of a grid of four-float values through a caller's sampler.
//
//     struct Grid { uint32_t width() const; uint32_t height() const; ... };
//     struct Sampler { void sample(uint32_t x, uint32_t y, ZMath::Vec4f& value, const Grid& grid); };
//     ZMath::Vec4f value;
//     HV::sampleBilinear(value, ZMath::Vec2<float>(2.5f, 3.25f), grid, sampler);
//
// The position is in texel units and must not be negative; the right and top
// neighbours are clamped to the grid's last column and row.
#pragma once

#include <stdint.h>

#include <algorithm>

#include "zmath/Vec4f.h"
#include "zmath/Vector.h"

namespace HV {

template <class Grid, class Sampler>
ZMath::Vec4f& sampleBilinear(ZMath::Vec4f& out, const ZMath::Vec2<float>& position, const Grid& grid, Sampler& sampler)
{
    const uint32_t w = grid.width();
    const uint32_t h = grid.height();
    const uint32_t ix = static_cast<uint32_t>(static_cast<int32_t>(position.x));
    const uint32_t iy = static_cast<uint32_t>(static_cast<int32_t>(position.y));
    const uint32_t nx = std::min(ix + 1, w - 1);
    const uint32_t ny = std::min(iy + 1, h - 1);
    ZMath::Vec4f v00, v10, v01, v11;
    sampler.sample(ix, iy, v00, grid);
    sampler.sample(nx, iy, v10, grid);
    sampler.sample(ix, ny, v01, grid);
    sampler.sample(nx, ny, v11, grid);
    const ZMath::Vec4f fx(position.x - static_cast<float>(ix));
    const ZMath::Vec4f fy(position.y - static_cast<float>(iy));
    const ZMath::Vec4f bottom = v00 + (v10 - v00) * fx;
    const ZMath::Vec4f top = v01 + (v11 - v01) * fx;
    out = bottom + (top - bottom) * fy;
    return out;
}

} // namespace HV
