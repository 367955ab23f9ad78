// Random numbers: the pseudo-random sequence, the float conversion, the strong
// generator and the cryptographic source.
#include <gtest/gtest.h>

#include <set>

#include "zutils/Random.h"

namespace {

using ZUtils::RandomGenerator;

// One step of the sequence is state * kMultiplier + kIncrement modulo 2^32, so from seed 0 the
// first number is the increment itself.
constexpr uint32_t kMultiplier = 1664525u;
constexpr uint32_t kIncrement = 1013904223u;

// The seed whose next state is `state`.
uint32_t seedBefore(uint32_t state)
{
    // An odd number is its own inverse modulo 8, so the start has 3 right bits. Each pass doubles
    // them to 6, 12, 24 and 48, which covers all 32 within the five passes.
    uint32_t inverse = kMultiplier; // Newton's iteration for the inverse modulo 2^32
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - kMultiplier * inverse;
    // Undoes one step. The subtraction may wrap below zero, as it does for 0x007FFFFF, and
    // unsigned arithmetic keeps that exact.
    return (state - kIncrement) * inverse;
}

TEST(PseudoRandom, SequenceFromSeed)
{
    ZUtils::CPseudoRandomGenerator random;
    ASSERT_TRUE(random);
    random->setSeed(0);
    EXPECT_EQ(random->nextUInt32(), 1013904223u);
    EXPECT_EQ(random->nextUInt32(), 1196435762u);
    random->setSeed(12345);
    uint32_t first = random->nextUInt32();
    EXPECT_EQ(first, 12345u * kMultiplier + kIncrement);
    // The second number follows from the first alone, which shows that a draw hands out the whole
    // state.
    EXPECT_EQ(random->nextUInt32(), first * kMultiplier + kIncrement);
}

TEST(PseudoRandom, OneSequenceForTheWholeProcess)
{
    ZUtils::CPseudoRandomGenerator one;
    ZUtils::CPseudoRandomGenerator other;
    EXPECT_EQ(one.get(), other.get());
    // Seeding through one pointer and drawing through the other must continue a single sequence:
    // the second number comes from the first pointer again.
    one->setSeed(0);
    EXPECT_EQ(other->nextUInt32(), 1013904223u);
    EXPECT_EQ(one->nextUInt32(), 1196435762u);
}

TEST(PseudoRandom, FloatsLieInZeroToOne)
{
    ZUtils::CPseudoRandomGenerator random;
    struct Case {
        uint32_t state;
        float expected;
    };
    // The low 23 bits of the state divided by 2^23 give the float. 0xFFC00000 keeps 0x400000 of
    // them, which is 4194304 / 8388608 = 0.5.
    const Case cases[] = {
        {0x3F800000u, 0.0f},                    // low 23 bits clear
        {0x007FFFFFu, 1.0f - 1.0f / (1 << 23)}, // all 23 bits set: the largest value
        {0xFFC00000u, 0.5f},                    // only the top mantissa bit
    };
    for (const Case& c : cases) {
        // A draw steps the state before converting it, so the seed has to be the one that comes
        // just before the wanted state.
        random->setSeed(seedBefore(c.state));
        EXPECT_EQ(random->nextFloat(), c.expected) << std::hex << c.state;
    }
    random->setSeed(7);
    for (int i = 0; i < 1000; ++i) {
        float value = random->nextFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

TEST(StrongRandom, IgnoresTheSeedAndVaries)
{
    ZUtils::CStrongRandomGenerator strong;
    ASSERT_TRUE(strong);
    strong->setSeed(0);
    std::set<uint32_t> seen;
    for (int i = 0; i < 16; ++i)
        seen.insert(strong->nextUInt32());
    EXPECT_GT(seen.size(), 14u); // 16 draws of 32 bits: repeats are all but impossible
    // This is the first number of the pseudo-random sequence after seed 0, so finding it would
    // suggest that the seed was obeyed.
    EXPECT_EQ(seen.count(1013904223u), 0u);
    for (int i = 0; i < 100; ++i) {
        float value = strong->nextFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
    std::set<uint32_t> direct;
    for (int i = 0; i < 16; ++i)
        direct.insert(ZUtils::random32());
    EXPECT_GT(direct.size(), 14u);
}

TEST(RandomGenerators, AreSingletonsRefusingAggregation)
{
    ZUtils::CStrongRandomGenerator strong;
    ZUtils::CStrongRandomGenerator again;
    EXPECT_EQ(strong.get(), again.get());
    ZUtils::Ptr<RandomGenerator> inner;
    // Passing an outer object asks for aggregation. One instance shared by the whole process
    // cannot belong to a single outer object, so both classes refuse.
    EXPECT_EQ(inner.create(ZUtils::CPseudoRandomGenerator::kCLSID, strong.get()), ZUtils::kNoAggregation);
    EXPECT_EQ(inner.create(ZUtils::CStrongRandomGenerator::kCLSID, strong.get()), ZUtils::kNoAggregation);
}

} // namespace
