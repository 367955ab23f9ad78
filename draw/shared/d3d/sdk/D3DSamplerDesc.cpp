/*
 * Turns the engine's numeric sampler states into a Direct3D 11 sampler description, bringing
 * out-of-range filter and address values back to defaults.
 */
#include "zdrawd3d/D3DSamplerDesc.h"

#include <algorithm>
#include <iterator>

namespace ZDraw {

namespace {

// Indexed by the engine's mode number, so the order is fixed; addressMode() sends numbers past the
// end to wrap.
constexpr D3D11_TEXTURE_ADDRESS_MODE kAddressModes[] = {D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_BORDER,
                                                        D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_MIRROR};

D3D11_TEXTURE_ADDRESS_MODE addressMode(uint32_t mode)
{
    return mode < std::size(kAddressModes) ? kAddressModes[mode] : D3D11_TEXTURE_ADDRESS_WRAP;
}

// Filters by minification (rows) and magnification nearest / linear (columns); the
// first two minifications have no mip maps.
constexpr uint32_t kFilters[6][2] = {{0x00, 0x04}, {0x10, 0x14}, {0x00, 0x04},
                                     {0x10, 0x14}, {0x01, 0x05}, {0x11, 0x15}};

} // namespace

D3D11_SAMPLER_DESC describeSampler(uint32_t minification, uint32_t magnification, const uint32_t* addressModes,
                                   const float* borderColor, uint32_t anisotropy, bool comparison)
{
    D3D11_SAMPLER_DESC desc{};
    // Minification filters beyond the table sample as trilinear (the default).
    const uint32_t row = minification < 6 ? minification : 5;
    // Minification 5 with magnification 1 gives 0x15, linear throughout; any magnification but 1
    // is nearest.
    uint32_t filter = kFilters[row][magnification == 1 ? 1 : 0];
    // Without mip maps, a top limit of 0 keeps sampling on the first level.
    desc.MaxLOD = row < 2 ? 0.0f : D3D11_FLOAT32_MAX;
    // Any anisotropy but 1 overrides the filter and opens all levels, even for rows 0 and 1.
    if (anisotropy != 1) {
        filter = D3D11_FILTER_ANISOTROPIC;
        desc.MaxLOD = D3D11_FLOAT32_MAX;
    }
    desc.AddressU = addressMode(addressModes[0]);
    desc.AddressV = addressMode(addressModes[1]);
    desc.AddressW = addressMode(addressModes[2]);
    desc.MipLODBias = 0.0f;
    desc.MaxAnisotropy = anisotropy;
    std::copy(borderColor, borderColor + 4, desc.BorderColor);
    desc.MinLOD = 0.0f;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    if (comparison) {
        // Comparison filters are the plain ones plus 0x80: 0x15 becomes 0x95.
        filter += 0x80;
        desc.ComparisonFunc = D3D11_COMPARISON_LESS;
    }
    desc.Filter = static_cast<D3D11_FILTER>(filter);
    return desc;
}

} // namespace ZDraw
