// The count of differing pixels that the tests which wait for a still view rest on: a
// pixel differs when its red, green or blue moves by more than the tolerance either way,
// whatever its fourth byte, in frames of three or four bytes a pixel.
#include <gtest/gtest.h>

#include <stdint.h>

#include <vector>

#include "ztest/PixelCount.h"

namespace {

TEST(PixelCount, APixelDiffersWhenAChannelMovesPastTheToleranceEitherWay)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> a, b;
        size_t pixelBytes;
        size_t differing;
    };
    const Case cases[] = {
        {"same", {10, 20, 30, 40, 50, 60}, {10, 20, 30, 40, 50, 60}, 3, 0},
        {"red up by the tolerance", {10, 20, 30}, {26, 20, 30}, 3, 0},
        {"red up past it", {10, 20, 30}, {27, 20, 30}, 3, 1},
        {"green down past it", {10, 200, 30}, {10, 183, 30}, 3, 1},
        {"blue down by it", {10, 20, 230}, {10, 20, 214}, 3, 0},
        {"the second of two", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 255, 0, 0}, 3, 1},
        {"the fourth byte alone", {1, 2, 3, 0, 4, 5, 6, 0}, {1, 2, 3, 255, 4, 5, 6, 9}, 4, 0},
        {"each of two in four bytes", {0, 0, 0, 0, 255, 255, 255, 255}, {0, 0, 99, 0, 0, 255, 255, 255}, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZTest::countDifferingPixels(c.a.data(), c.b.data(), c.a.size() / c.pixelBytes, c.pixelBytes, 16),
                  c.differing);
    }
}

} // namespace
