/*
 * Keeps the running count and byte total of video textures in one shared record and turns byte
 * sizes into short text.
 */
#include "TextureMemory.h"

#include <stdio.h>

#include <algorithm>

namespace HV {

TextureMemoryTotals& textureMemoryTotals()
{
    static TextureMemoryTotals sTotals;
    return sTotals;
}

void countVideoTexture(uint64_t bytes)
{
    TextureMemoryTotals& totals = textureMemoryTotals();
    totals.videoCount += 1;
    totals.videoBytes = saturatingAdd(totals.videoBytes, bytes);
}

void uncountVideoTexture(uint64_t bytes)
{
    TextureMemoryTotals& totals = textureMemoryTotals();
    totals.videoCount -= 1;
    // Takes off no more than is there, so the total stops at zero instead of wrapping.
    totals.videoBytes -= std::min(totals.videoBytes, bytes);
}

std::string formatByteSize(uint64_t bytes)
{
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    constexpr int kLastUnit = 4;
    int unit = 0;
    // The shift drops the remainder, so 1048577 becomes 1024 after one step and stops there,
    // printed as "1024.00KB".
    for (uint64_t v = bytes; unit < kLastUnit && v > 1024; v >>= 10)
        ++unit;
    char text[64];
    snprintf(text, sizeof text, "%.2f%s", static_cast<double>(bytes) / static_cast<double>(1ull << (10 * unit)),
             kUnits[unit]);
    return text;
}

} // namespace HV
