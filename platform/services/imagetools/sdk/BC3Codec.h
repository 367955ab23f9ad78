// The BC3 (DXT5) block: 16 bytes for 4 x 4 texels. Bytes 0 and 1 are the alpha
// endpoints, bytes 2 to 7 sixteen 3-bit alpha indices (texel 0 in the lowest bits);
// bytes 8 to 11 two RGB 5:6:5 colour endpoints (little-endian words), bytes 12 to 15
// sixteen 2-bit colour indices. Texels run row by row.
#pragma once

#include <stdint.h>

namespace ZImageTools {

inline constexpr uint32_t kBC3BlockBytes = 16;
inline constexpr uint32_t kBlockTexels = 16;

// Compresses 16 texels of 8-bit red, green, blue and alpha (64 bytes) into one block.
void encodeBC3Block(const uint8_t* rgba, uint8_t* block);
// The 16 texels of a block as 8-bit red, green, blue and alpha.
void decodeBC3Block(const uint8_t* block, uint8_t* rgba);

} // namespace ZImageTools
