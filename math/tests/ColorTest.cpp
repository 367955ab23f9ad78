#include "TestHelpers.h"

#include "zmath/Color.h"

using namespace ZMath;
using namespace ZMathTest;

TEST(Color4b, PackedConstructionAndChannels)
{
    EXPECT_EQ(0u, Color4b().value());
    EXPECT_EQ(0xFF0A141Eu, Color4b(10, 20, 30).value());
    EXPECT_EQ(0x280A141Eu, Color4b(10, 20, 30, 40).value());
    EXPECT_EQ(0xFF34141Eu, Color4b(0x1234, 20, 30).value()); // red: the low byte only
    EXPECT_EQ(0xFF0A141Eu, Color4b(Vec3<unsigned char>(10, 20, 30)).value());
    EXPECT_EQ(0x280A141Eu, Color4b(Vec4<unsigned char>(10, 20, 30, 40)).value());
    EXPECT_EQ(0xFFFF0A00u, Color4b(Vec4<unsigned int>(1000, 10, 0, 256)).value());

    Color4b c(0x80402010u);
    EXPECT_EQ(0x80u, c.alpha());
    EXPECT_EQ(0x40u, c.red());
    EXPECT_EQ(0x20u, c.green());
    EXPECT_EQ(0x10u, c.blue());
    c.setRed(0x1FF);
    EXPECT_EQ(0x80FF2010u, c.value());
    c.setAlpha(1);
    c.setGreen(2);
    c.setBlue(3);
    EXPECT_EQ(0x01FF0203u, c.value());

    // In memory: blue, green, red, alpha.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&c);
    EXPECT_EQ(3, bytes[0]);
    EXPECT_EQ(0xFF, bytes[2]);
    Vec4<unsigned char> rgba = c;
    EXPECT_EQ(0xFF, rgba.x);
    EXPECT_EQ(1, rgba.w);
}

TEST(Color4b, FloatChannelsRoundToEvenAndSaturate)
{
    Color4b c(Vec4f(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(0xFFFF8000u, c.value()); // 127.5 rounds to the even 128

    EXPECT_EQ(0xFF4000FFu, Color4b(Vec3<float>(0.25f, 0.0f, 1.0f)).value());
    EXPECT_EQ(0xFFFF0000u, Color4b(Vec4f(2.0f, -1.0f, -1e6f, 1e6f)).value());
    // NaN and values beyond a 32-bit integer convert to 0x80000000 and so give 0.
    EXPECT_EQ(0x00000000u, Color4b(Vec4f(kNaN, kNaN, kNaN, kNaN)).value());
    EXPECT_EQ(0x0000FF80u, Color4b(Vec4f(kInf, 2.0f, 0.5f, kNaN)).value());
    EXPECT_EQ(0x00FF0000u, Color4b(Vec4f(0.999f, 0.0f, 0.0f, 1e30f)).value());
}

TEST(Color4b, FloatFormIsExactForEveryByte)
{
    Vec4f white = Color4b(0xFFFFFFFFu);
    EXPECT_SAME_FLOAT(1.0f, white.x);
    EXPECT_SAME_FLOAT(1.0f, white.w);
    for (unsigned int b = 0; b < 256; ++b) {
        Color4b c(b, 255 - b, b / 2, 255 - b / 3);
        ASSERT_EQ(c.value(), Color4b(Vec4f(c)).value()) << b;
    }
    Vec4f form = Color4b(0x80FF4000u);
    EXPECT_EQ(1.0f, form.x);
    EXPECT_EQ(64.0f * bitsFloat(0x3B808081u), form.y);
    EXPECT_EQ(0.0f, form.z);
}

TEST(Color4b, ArithmeticSaturates)
{
    Color4b a(200, 0, 0, 0), b(100, 0, 0, 0);
    EXPECT_EQ(255u, (a + b).red());
    EXPECT_EQ(0u, (b - a).red());
    EXPECT_EQ(100u, (a - b).red());
    EXPECT_EQ(0x00FFFFFFu, (1.0f - Color4b(0xFF000000u)).value()); // all four channels inverted
    EXPECT_EQ(0x7F3F1F0Fu, (1.0f - Color4b(0x80C0E0F0u)).value());
    EXPECT_EQ(0x80800000u, (Color4b(0xFFFF0000u) * Color4b(0x80808080u)).value());
    EXPECT_EQ(0x64C8FF00u, (Color4b(0x326480FFu) * 2.0f).value() & 0xFFFFFF00u);
    EXPECT_EQ((Color4b(0x326480FFu) * 2.0f).value(), (2.0f * Color4b(0x326480FFu)).value());
}

TEST(Color4b, Interpolation)
{
    Color4b black(0x00000000u), white(0xFFFFFFFFu);
    EXPECT_EQ(0x80808080u, interpolate(0.5f, black, white).value()); // 127.5 to even
    EXPECT_EQ(black.value(), interpolate(0.0f, black, white).value());
    EXPECT_EQ(white.value(), interpolate(1.0f, black, white).value());
    Color4b a(0x40404040u), b(0x80808080u);
    EXPECT_EQ(0xC0C0C0C0u, interpolate(2.0f, a, b).value()); // extrapolates
    EXPECT_EQ(0xFFFFFFFFu, interpolate(4.0f, a, b).value()); // and saturates
    EXPECT_EQ(0x00000000u, interpolate(-1.0f, a, b).value());
}
