// The coherent noise generator: lattice values, value and gradient noise at lattice
// corners and inside a cell against values computed once by hand, seeds, cell
// coordinates that wrap around, and a gradient table that does not follow the
// process's random state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "CoherentNoiseGeneratorImpl.h"
#include "zutils/Ptr.h"

namespace {

using HV::CoherentNoiseGeneratorImpl;
using ZMath::Vec4f;

ZUtils::Ptr<HV::CoherentNoiseGenerator> generator()
{
    ZUtils::Ptr<HV::CoherentNoiseGenerator> noise(HV::kCoherentNoiseGeneratorClass);
    EXPECT_TRUE(noise);
    return noise;
}

// The point whose position shifted by the seed's gradient is the lattice corner
// (0, 0, 0).
Vec4f originCornerOf(uint32_t seed)
{
    const Vec4f& shift = CoherentNoiseGeneratorImpl::gradients()[seed & 0xFF];
    return Vec4f(-shift.x, -shift.y, -shift.z, 1.0f);
}

TEST(CoherentNoise, IsOneObjectForTheProcessAndRefusesAnOuterObject)
{
    auto first = generator();
    auto second = generator();
    EXPECT_EQ(first.get(), second.get());
    void* out = &out;
    EXPECT_EQ(
        ZUtils::PtrBase::createInstance(HV::kCoherentNoiseGeneratorClass, first.get(), ZUtils::Unknown::kIID, &out),
        ZUtils::kNoAggregation);
    EXPECT_EQ(out, nullptr);
}

TEST(CoherentNoise, GradientTableHoldsUnitDirectionsFromItsOwnSeededSequence)
{
    // The process's own random state, disturbed before the first generator is made,
    // plays no part: the table is the same in every run.
    std::srand(12345);
    for (int i = 0; i < 17; ++i)
        (void)std::rand();
    auto noise = generator();
    const auto& table = CoherentNoiseGeneratorImpl::gradients();
    EXPECT_FLOAT_EQ(table[0].x, -0.5078918933868408f);
    EXPECT_FLOAT_EQ(table[0].y, -0.860633909702301f);
    EXPECT_FLOAT_EQ(table[0].z, 0.03681313246488571f);
    EXPECT_FLOAT_EQ(table[7].x, -0.447834849357605f);
    EXPECT_FLOAT_EQ(table[7].y, 0.3032149374485016f);
    EXPECT_FLOAT_EQ(table[7].z, -0.8411329984664917f);
    for (const Vec4f& entry : table) {
        EXPECT_NEAR(std::sqrt(entry.x * entry.x + entry.y * entry.y + entry.z * entry.z), 1.0f, 1e-6f);
        EXPECT_EQ(entry.w, 0.0f);
    }
}

TEST(CoherentNoise, LatticeValuesOfCells)
{
    struct Case {
        int32_t x, y, z;
        uint32_t seed;
        float value;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 66787541.0f / 134217728.0f}, // 0.497606
        {1, 2, 3, 9, 0.9518717527389526f},
        // 3000000 x 2083 and the seed's product overflow 32 bits and wrap around.
        {3000000, -3000000, 5000, 7, 0.3426853120326996f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z << " seed " << c.seed);
        EXPECT_FLOAT_EQ(CoherentNoiseGeneratorImpl::latticeValue(c.x, c.y, c.z, c.seed), c.value);
    }
}

TEST(CoherentNoise, WithoutInterpolationEveryPointOfACellHasTheCellsValue)
{
    auto noise = generator();
    Vec4f corner = originCornerOf(5);
    float expected = CoherentNoiseGeneratorImpl::latticeValue(0, 0, 0, 5);
    for (float offset : {0.0f, 0.25f, 0.5f, 0.99f}) {
        Vec4f p(corner.x + offset, corner.y + offset * 0.5f, corner.z + offset * 0.75f, 1.0f);
        float value = noise->noise(&p, 0, 5);
        EXPECT_EQ(value, expected) << offset;
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }
    // Far cells wrap their hashes around and stay defined.
    Vec4f far(3000000.5f, -3000000.5f, 5000.5f, 1.0f);
    EXPECT_FLOAT_EQ(noise->noise(&far, 0, 7), 0.9748978018760681f);
    EXPECT_FLOAT_EQ(noise->noise(&far, 7, 7), 0.38264596462249756f);
}

TEST(CoherentNoise, AtALatticeCornerValueNoiseIsTheCornersValueAndGradientNoiseIsOneHalf)
{
    auto noise = generator();
    for (uint32_t seed : {0u, 42u, 300u}) {
        Vec4f p = originCornerOf(seed);
        float corner = CoherentNoiseGeneratorImpl::latticeValue(0, 0, 0, seed);
        EXPECT_EQ(noise->noise(&p, HV::kNoiseInterpolate, seed), corner) << seed;
        EXPECT_EQ(noise->noise(&p, HV::kNoiseInterpolate | HV::kNoiseSmooth, seed), corner) << seed;
        EXPECT_EQ(noise->noise(&p, HV::kNoiseInterpolate | HV::kNoiseGradient, seed), 0.5f) << seed;
        EXPECT_EQ(noise->noise(&p, HV::kNoiseInterpolate | HV::kNoiseSmooth | HV::kNoiseGradient, seed), 0.5f) << seed;
    }
}

TEST(CoherentNoise, InsideACellEachKindOfNoise)
{
    auto noise = generator();
    Vec4f p(1.25f, -2.5f, 0.75f, 1.0f);
    const struct {
        uint32_t flags;
        float value;
    } cases[] = {
        {1, 0.4392869472503662f}, {3, 0.4434722661972046f}, {5, 0.4534838795661926f}, {7, 0.48606693744659424f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(noise->noise(&p, c.flags, 42), c.value) << c.flags;
}

TEST(CoherentNoise, SeedsOneTableLengthApartShiftAlikeButHashApart)
{
    auto noise = generator();
    Vec4f p = originCornerOf(3);
    EXPECT_EQ(noise->noise(&p, 0, 3), CoherentNoiseGeneratorImpl::latticeValue(0, 0, 0, 3));
    EXPECT_EQ(noise->noise(&p, 0, 3 + 256), CoherentNoiseGeneratorImpl::latticeValue(0, 0, 0, 3 + 256));
    EXPECT_NE(noise->noise(&p, 0, 3), noise->noise(&p, 0, 3 + 256));
    EXPECT_EQ(noise->noise(&p, HV::kNoiseInterpolate | HV::kNoiseGradient, 3 + 256), 0.5f);
}

} // namespace
