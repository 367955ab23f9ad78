// The library-wide totals of planet textures in video and system memory, kept by the
// textures and reported by the planet manager's statistic. Byte totals are 64-bit and
// saturate rather than wrap.
#pragma once

#include <stdint.h>

#include <string>

namespace HV {

struct TextureMemoryTotals {
    uint32_t videoCount = 0;
    uint64_t videoBytes = 0;
    uint32_t systemCount = 0;
    uint64_t systemBytes = 0;
};

// The library's one set of totals.
TextureMemoryTotals& textureMemoryTotals();

// A texture of `bytes` made on the draw device, and one that went.
void countVideoTexture(uint64_t bytes);
void uncountVideoTexture(uint64_t bytes);

// a + b, or the greatest value when the sum does not fit.
inline uint64_t saturatingAdd(uint64_t a, uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// "%.2f" and the largest unit (B, KB, MB, GB, TB) under which the size stays above
// 1024: 1024 is "1024.00B", 1025 "1.00KB".
std::string formatByteSize(uint64_t bytes);

} // namespace HV
