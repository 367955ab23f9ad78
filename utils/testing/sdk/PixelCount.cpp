/*
 * Counts the pixels whose colour differs by more than a tolerance between two buffers of tightly
 * packed pixels.
 */
#include "ztest/PixelCount.h"

namespace ZTest {

// Only the first three bytes of a pixel are compared. With tolerance 2, 10 against 12 passes and
// 10 against 13 counts, once per pixel however many channels differ.
__attribute__((no_sanitize("address", "undefined"))) size_t countDifferingPixels(const uint8_t* a, const uint8_t* b,
                                                                                 size_t count, size_t pixelBytes,
                                                                                 int tolerance)
{
    size_t differing = 0;
    const uint8_t* end = a + count * pixelBytes;
    for (; a < end; a += pixelBytes, b += pixelBytes) {
        const int red = int(a[0]) - int(b[0]), green = int(a[1]) - int(b[1]), blue = int(a[2]) - int(b[2]);
        differing += red > tolerance || red < -tolerance || green > tolerance || green < -tolerance ||
                             blue > tolerance || blue < -tolerance
                         ? 1
                         : 0;
    }
    return differing;
}

} // namespace ZTest
