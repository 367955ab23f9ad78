// Bilinear sampling of a grid through a sampler.
#include <gtest/gtest.h>

#include <vector>

#include "planet/GridSampling.h"

namespace {

// A grid whose texel (x, y) holds (x, y, 10x + y, 1), recording the texels read.
struct Grid {
    uint32_t w, h;
    uint32_t width() const { return w; }
    uint32_t height() const { return h; }
};

// Each channel is linear in x and y, so a correct blend gives back the position itself: at (2.5,
// 3.25), z is 10 * 2.5 + 3.25 = 28.25. The fourth channel is constant and stays 1 only if the
// weights sum to 1.
struct Sampler {
    std::vector<std::pair<uint32_t, uint32_t>> reads;
    void sample(uint32_t x, uint32_t y, ZMath::Vec4f& value, const Grid&)
    {
        reads.emplace_back(x, y);
        value = ZMath::Vec4f(float(x), float(y), 10.0f * float(x) + float(y), 1.0f);
    }
};

TEST(GridSampling, BlendsTheFourTexelsAroundThePosition)
{
    struct Case {
        uint32_t w, h;
        float x, y;
        float expectedX, expectedY;
    };
    const Case cases[] = {
        {16, 16, 2.5f, 3.25f, 2.5f, 3.25f},
        {16, 16, 0.0f, 0.0f, 0.0f, 0.0f},
        {16, 16, 7.0f, 1.5f, 7.0f, 1.5f},
        {4, 8, 3.0f, 7.0f, 3.0f, 7.0f},
        // Past the last column only the upper neighbour is clamped.
        {4, 8, 3.5f, 2.0f, 3.0f, 2.0f},
    };
    for (const Case& c : cases) {
        Sampler sampler;
        ZMath::Vec4f out;
        // The sampler has to be taken by reference, or the reads it records would be lost to the
        // checks below.
        HV::sampleBilinear(out, ZMath::Vec2<float>(c.x, c.y), Grid{c.w, c.h}, sampler);
        EXPECT_FLOAT_EQ(out.x, c.expectedX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(out.y, c.expectedY) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(out.z, 10.0f * c.expectedX + c.expectedY) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(out.w, 1.0f);
        // Four reads are made even at whole positions, where the neighbours carry no weight.
        EXPECT_EQ(sampler.reads.size(), 4u);
    }
}

TEST(GridSampling, TheLastTexelIsReadFourTimes)
{
    Sampler sampler;
    ZMath::Vec4f out;
    HV::sampleBilinear(out, ZMath::Vec2<float>(4.0f, 2.0f), Grid{5, 3}, sampler);
    // In a 5 x 3 grid (4, 2) is the last texel, so the right and lower neighbours both clamp back
    // onto it.
    const std::vector<std::pair<uint32_t, uint32_t>> corner(4, {4u, 2u});
    EXPECT_EQ(sampler.reads, corner);
}

TEST(GridSampling, ReadsTheNeighboursInOrder)
{
    Sampler sampler;
    ZMath::Vec4f out;
    HV::sampleBilinear(out, ZMath::Vec2<float>(2.5f, 3.25f), Grid{64, 64}, sampler);
    // The column advances before the row. With fractions 0.5 and 0.25 the weights in this order
    // are 0.375, 0.375, 0.125 and 0.125.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {{2, 3}, {3, 3}, {2, 4}, {3, 4}};
    EXPECT_EQ(sampler.reads, expected);
}

} // namespace
