// Counts over the pixels of whole frames, for tests that read frames back several times a
// second while the program they test draws beside them (a frame against the one before
// it, to tell when the view holds still). The loops run over the frames' bytes, compiled
// optimised and outside the sanitizers' checks of each access (the callers pass a
// frame's own buffer and size), so that looking at a 1280 x 720 frame takes about a
// millisecond instead of the tens that the checked, unoptimised loops of a test took.
//
//     const size_t changed = ZTest::countDifferingPixels(a.data(), b.data(), count, 4, 16);
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace ZTest {

// Of two frames of `count` pixels, `pixelBytes` bytes each (red, green and blue first,
// then anything), the pixels whose red, green or blue differ by more than `tolerance`.
size_t countDifferingPixels(const uint8_t* a, const uint8_t* b, size_t count, size_t pixelBytes, int tolerance);

} // namespace ZTest
