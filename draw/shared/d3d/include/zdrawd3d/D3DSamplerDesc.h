// The Direct3D sampler description of a sampler's fields, which Direct3D 10 and 11 lay
// out alike: filters by the minification and magnification filters (anisotropic when
// the anisotropy is not 1), address modes, border colour; a comparison description
// compares with "less".
#pragma once

#include <stdint.h>

#include "zd3d11/D3D11.h"

namespace ZDraw {

D3D11_SAMPLER_DESC describeSampler(uint32_t minification, uint32_t magnification, const uint32_t* addressModes,
                                   const float* borderColor, uint32_t anisotropy, bool comparison);

} // namespace ZDraw
