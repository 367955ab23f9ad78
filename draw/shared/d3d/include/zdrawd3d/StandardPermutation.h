// The permutations of the standard program: which vertex and pixel entry points a draw
// uses, by the components of the model's vertices and the samplers bound.
#pragma once

#include <stdint.h>

#include <array>

namespace ZDraw {

// Variant numbers are the positions in these lists.
inline constexpr std::array<const char*, 7> kStandardVertexEntries = {
    "vs_main", "vs_main_nc", "vs_main_nl", "vs_main_plain", "vs_main_basic", "vs_main_decal", "vs_main_norm"};
inline constexpr std::array<const char*, 3> kStandardPixelEntries = {"ps_main", "ps_main_no_specmap",
                                                                     "ps_main_no_textures"};

// The vertex variant for vertices with a position and these components.
constexpr uint32_t standardVertexVariant(bool normal, bool colour, bool texture)
{
    if (colour) {
        return texture ? (normal ? 0u : 2u) : 3u;
    }
    if (texture) {
        return normal ? 1u : 5u;
    }
    return normal ? 6u : 4u;
}

constexpr uint32_t standardPixelVariant(bool diffuse, bool specular)
{
    if (!diffuse) {
        return 2;
    }
    return specular ? 0u : 1u;
}

} // namespace ZDraw
