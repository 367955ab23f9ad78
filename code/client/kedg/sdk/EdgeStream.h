// The edge stream of a tile image: for every component of the border pixels, the
// difference between the texel written and what the lossy main codec gave back,
// run-length coded.
//
// Border walk: for each row, x runs from 0; after each pixel, when the row and x are
// both inside the border, x jumps to width - boundary. So every pixel within
// `boundary` of an edge is visited, row by row from the left; with boundary 0 the
// first pixel of every row.
//
// Runs: one control byte, bits 7-6 the kind, bit 5 the sign (kinds 1 to 3):
//   kind 0: bits 5-0 run length - 1 of zeros (1 to 64)
//   kind 1: bits 4-3 run length - 1 (1 to 4), bits 2-0 magnitude - 1 (1 to 8)
//   kind 2: bits 4-0 magnitude - 1 (9 to 32), run of 1
//   kind 3: bit 4 a run byte follows (run length - 1), bits 3-0 the number of
//           little-endian magnitude bytes - 1; the magnitude is that number + 1.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "zimagetools/ImageTools.h"
#include "zutils/UUID.h"

namespace HV {

// Calls visit(x, y) for every pixel of the border walk, in order, while it returns
// true.
template <class Visit>
void walkBorder(uint32_t width, uint32_t height, uint32_t boundary, Visit visit)
{
    const int64_t b = boundary;
    for (uint32_t y = 0; y < height; ++y) {
        uint32_t x = 0;
        while (x < width) {
            if (!visit(x, y))
                return;
            ++x;
            if (b <= y && int64_t(y) < int64_t(height) - b && b <= x && int64_t(x) < int64_t(width) - b)
                x = static_cast<uint32_t>(int64_t(width) - b);
        }
    }
}

// The number of pixels the walk visits.
uint64_t borderPixelCount(uint32_t width, uint32_t height, uint32_t boundary);

// The component layout of the eight pixel formats that carry edge values.
struct EdgeLayout {
    uint32_t components;
    uint32_t componentBytes;
};
bool edgeLayout(const ZUtils::UUID& pixelFormat, EdgeLayout& layout);

// Run-length codes edge values.
class EdgeEncoder {
public:
    explicit EdgeEncoder(std::vector<uint8_t>& out) : mOut(out) {}
    void add(int32_t delta);
    // Writes the pending run.
    void finish();

private:
    void flush();

    std::vector<uint8_t>& mOut;
    int32_t mValue = 0;
    uint32_t mKind = 0;
    uint32_t mSign = 0;
    uint32_t mV = 0;
    uint32_t mCount = 0;
};

// Reads edge values back; never reads past its bytes.
class EdgeDecoder {
public:
    EdgeDecoder(const uint8_t* bytes, size_t size) : mBytes(bytes), mSize(size) {}
    // The next value; false when the bytes end (or a run is cut off).
    bool next(int64_t& delta);

private:
    bool readRun();

    const uint8_t* mBytes;
    size_t mSize;
    size_t mAt = 0;
    int64_t mValue = 0;
    uint32_t mLeft = 0;
};

// Encodes the border of `written` against `decoded` (same size and layout).
void encodeEdges(ZImageTools::Image* written, ZImageTools::Image* decoded, const EdgeLayout& layout, uint32_t boundary,
                 std::vector<uint8_t>& out);
// Adds the edge values to the border of `image` (modulo 256 or 65536); false when the
// bytes end before every border component has its value.
bool applyEdges(ZImageTools::Image* image, const EdgeLayout& layout, uint32_t boundary, const uint8_t* bytes,
                size_t size);

} // namespace HV
