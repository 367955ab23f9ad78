#include "TestHelpers.h"

#include "zmath/Half.h"

using namespace ZMath;
using namespace ZMathTest;

TEST(Half, FromFloatRoundsToNearestTiesAway)
{
    struct Case {
        float value;
        uint16_t bits;
    } cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {65504.0f, 0x7BFF}, // largest finite
        {65519.0f, 0x7BFF}, // below the halfway point to 65536
        {65520.0f, 0x7C00}, // halfway: rounds away to infinity
        {1e6f, 0x7C00},     // overflow
        {-1e6f, 0xFC00},
        {kInf, 0x7C00},
        {-kInf, 0xFC00},
        {std::ldexp(1.0f, -14), 0x0400}, // smallest normal
        {std::ldexp(1.0f, -24), 0x0001}, // smallest subnormal
        {std::ldexp(1.0f, -25), 0x0001}, // half of it: the tie rounds away from zero
        {std::ldexp(-1.0f, -25), 0x8001},
        {1e-8f, 0x0000},
        {-1e-8f, 0x8000},
        {1.0f + std::ldexp(1.0f, -11), 0x3C01}, // tie between 1 and the next half
        {1.0f + std::ldexp(1.0f, -12), 0x3C00}, // below the tie
        {2047.0f / 2048.0f, 0x3BFF},            // the largest half below 1
        {std::ldexp(1023.5f, -24), 0x0400},     // subnormal rounding carries into the exponent
        {std::ldexp(1.0f, -126), 0x0000},       // float subnormal range
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bits, Half(c.value).bits()) << c.value;
}

TEST(Half, ExponentThirtyRoundingMatchesTheRule)
{
    // 32784 = 32768 + 16 lies exactly between 32768 and 32800: ties go away from zero.
    EXPECT_EQ(0x7801, Half(32784.0f).bits());
    EXPECT_EQ(0x7800, Half(32783.0f).bits());
}

TEST(Half, ToFloat)
{
    EXPECT_SAME_FLOAT(std::ldexp(1.0f, -24), float(Half::fromBits(0x0001)));
    EXPECT_SAME_FLOAT(65504.0f, float(Half::fromBits(0x7BFF)));
    EXPECT_SAME_FLOAT(-kInf, float(Half::fromBits(0xFC00)));
    EXPECT_SAME_FLOAT(-0.0f, float(Half::fromBits(0x8000)));
    EXPECT_SAME_FLOAT(1.0f, float(Half::fromBits(0x3C00)));
    EXPECT_SAME_FLOAT(std::ldexp(1023.0f, -24), float(Half::fromBits(0x03FF)));
}

TEST(Half, EveryHalfSurvivesTheRoundTrip)
{
    for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
        float value = Half::fromBits(static_cast<uint16_t>(bits));
        ASSERT_EQ(bits, Half(value).bits()) << std::hex << bits;
    }
    float nan = Half::fromBits(0x7E01);
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(0x7FC00000u | (0x201u << 12), floatBits(nan));
}

TEST(Half, NaNStaysNaN)
{
    // A float NaN whose payload sits below the half's fraction still gives a NaN.
    float quietLow = bitsFloat(0x7F800001u);
    EXPECT_EQ(0x7C01, Half(quietLow).bits());
    EXPECT_EQ(0x7C01, Half(kNaN).bits()); // the quiet bit lies above the fraction kept
}

TEST(Half, Arithmetic)
{
    Half h(3.0f);
    EXPECT_EQ(0x4200, h.bits());
    EXPECT_EQ(0xC200, (-h).bits());
    EXPECT_EQ(0x4200, h.bits()); // negation leaves the operand alone
    h /= 2.0f;
    EXPECT_EQ(1.5f, float(h));
    h /= Half(2.0f);
    EXPECT_EQ(0.75f, float(h));
    h += Half(1.0f);
    EXPECT_EQ(1.75f, float(h));
    h *= 4.0f;
    EXPECT_EQ(7.0f, float(h));
    h -= 8.0f;
    EXPECT_EQ(-1.0f, float(h));
    h = 2048.0f;
    h += 1.0f; // 2049 is a tie between 2048 and 2050: away from zero
    EXPECT_EQ(2050.0f, float(h));
}
