// The ocean's wave table drawn from the process's pseudo-random generator, the texels
// of its wave textures on the null device, and the per-layer sums and scales.
#include <gtest/gtest.h>

#include <vector>

#include "OceanWaves.h"
#include "zdrawnull/NullRenderer.h"
#include "ztest/TestSupport.h"
#include "zutils/Random.h"

namespace {

using ZUtils::Ptr;

// The generator's next two floats after `seed`, as its recurrence gives them.
std::vector<float> drawsAfter(uint32_t seed, uint32_t count)
{
    std::vector<float> draws;
    for (uint32_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        draws.push_back(float(seed & 0x7FFFFF) / 8388608.0f);
    }
    return draws;
}

class OceanWavesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess); }

    void update(const HV::OceanWaveShape& shape, uint32_t seed = 7)
    {
        ZUtils::CPseudoRandomGenerator random;
        random->setSeed(seed);
        ASSERT_EQ(waves.update(shape, device.get()), ZUtils::kSuccess);
    }

    Ptr<ZDraw::Renderer> device;
    HV::OceanWaves waves;
};

TEST_F(OceanWavesTest, EachWaveIsSmallerByTheDecayWithARandomAngleAndPhase)
{
    update(HV::OceanWaveShape());
    ASSERT_EQ(waves.table().size(), 64u);
    const ZMath::Vec4f first = waves.table()[0], last = waves.table()[63];
    EXPECT_FLOAT_EQ(first.x, 50.0f);
    EXPECT_FLOAT_EQ(first.y, 35000.0f);
    EXPECT_NEAR(last.x, 0.1234f, 1e-4f);
    EXPECT_NEAR(last.y, 86.36f, 0.01f);
    // The angle draws first, then the phase.
    const std::vector<float> draws = drawsAfter(7, 2);
    EXPECT_FLOAT_EQ(first.w, (draws[0] - 0.5f) * 2.0f * 6.2831855f * 2.0f);
    EXPECT_FLOAT_EQ(first.z, draws[1] * 6.2831855f);

    // A new shape (the base size changed) makes the table again once it is reset.
    HV::OceanWaveShape smaller;
    smaller.baseSize = 40.0f;
    update(smaller);
    EXPECT_FLOAT_EQ(waves.table()[0].x, 50.0f) << "the table stands while its size fits";
    waves.reset();
    update(smaller);
    EXPECT_FLOAT_EQ(waves.table()[0].x, 40.0f);
    EXPECT_FLOAT_EQ(waves.table()[0].y, 28000.0f);
}

TEST_F(OceanWavesTest, TheWaveTexturesHoldTenWavesEachAndRepeatTheFirstWithAMovedPhase)
{
    for (const auto& [mode, textures] : {std::pair{0u, 4u}, {1u, 7u}, {2u, 13u}}) {
        HV::OceanWaveShape shape;
        shape.count = HV::OceanWaves::waveCountOfMode(mode);
        update(shape);
        EXPECT_EQ(waves.textureCount(), textures) << mode;
        EXPECT_EQ(waves.textures().size(), textures) << mode;
    }
    // Past the end of the table the texels repeat the first waves a round later.
    for (uint32_t k : {63u, 64u, 69u}) {
        const ZMath::Vec4f& entry = waves.table()[k % 128];
        EXPECT_FLOAT_EQ(waves.texel(k).z, entry.z) << k;
        EXPECT_FLOAT_EQ(waves.texel(128 + k).z, entry.z + 0.3f) << k;
        EXPECT_FLOAT_EQ(waves.texel(k).y, 6.2831855f / entry.y) << k;
    }
}

TEST(OceanWaves, DetailModeZeroSumsFewerWaveTexturesInTheLargerLayers)
{
    struct Case {
        uint32_t mode, textures;
        std::vector<uint32_t> summed;
    } cases[] = {
        {0, 4, {4, 2, 1, 1}},
        {1, 7, {7, 7, 7, 7}},
        {2, 13, {13, 13, 13, 13}},
        {3, 13, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> summed;
        for (uint32_t layer = 0; layer < 4; ++layer)
            summed.push_back(HV::OceanWaves::texturesSummed(c.mode, layer, c.textures));
        EXPECT_EQ(summed, c.summed) << c.mode;
    }
}

TEST(OceanWaves, TheWaveMapScaleGrowsWithTheLogarithmOfTheHeight)
{
    EXPECT_FLOAT_EQ(HV::OceanWaves::waveMapScale(1024.0), 20000.0f);
    EXPECT_FLOAT_EQ(HV::OceanWaves::waveMapScale(2.0), 2000.0f);
}

} // namespace
