/*
 * Checks the fixed-size vectors Vec2, Vec3 and Vec4f, with Box2f alongside. Vec3 and Vec4f look
 * alike but differ at the edges, and the tests pin this down: equality of signed zeros, negation
 * of zero and normalising a zero vector each give different results. Code moved from one type to
 * the other can therefore change behaviour.
 */
#include "TestHelpers.h"

#include "zmath/Vector.h"

using namespace ZMath;
using namespace ZMathTest;

TEST(Vec3, EqualityIsByDifference)
{
    // Only a difference of +0 counts as equal. Equality is thus not symmetric for signed zeros,
    // and a vector holding an infinity is not equal to itself.
    struct Case {
        Vec3<float> a, b;
        bool equal;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true},        {{1, 2, 3}, {1, 2, 4}, false},
        {{kInf, 0, 0}, {kInf, 0, 0}, false},                                       // inf - inf is NaN
        {{kNaN, 0, 0}, {kNaN, 0, 0}, false}, {{-0.0f, 0, 0}, {0.0f, 0, 0}, false}, // -0 - +0 = -0
        {{0.0f, 0, 0}, {-0.0f, 0, 0}, true},                                       // +0 - -0 = +0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, c.a == c.b) << c.a.x;
        EXPECT_EQ(!c.equal, c.a != c.b) << c.a.x;
    }
}

TEST(Vec3, LengthsAndNormalisation)
{
    EXPECT_SAME_FLOAT(0.0f, Vec3<float>(0.0f).length());
    EXPECT_EQ(5.0f, Vec3<float>(3, 4, 0).length());
    EXPECT_TRUE(std::isnan(Vec3<float>(kNaN, 0, 0).length()));
    EXPECT_EQ(25.0f, squaredDistance(Vec3<float>(1, 1, 1), Vec3<float>(4, 5, 1)));
    EXPECT_EQ(5.0f, distance(Vec3<float>(1, 1, 1), Vec3<float>(4, 5, 1)));

    // The starting 9 shows that the zero case really writes its output; a zero vector gives zero
    // here, whereas Vec4f gives NaN.
    Vec3<float> n(9.0f);
    normalize(n, Vec3<float>(0.0f));
    EXPECT_TRUE(n == Vec3<float>(0.0f));
    normalize(n, Vec3<float>(0, 0, 4));
    EXPECT_TRUE(n == Vec3<float>(0, 0, 1));
}

TEST(Vec3, Arithmetic)
{
    Vec3<float> a(1, 2, 3), b(4, 5, 6);
    EXPECT_TRUE(a + b == Vec3<float>(5, 7, 9));
    EXPECT_TRUE(b - a == Vec3<float>(3, 3, 3));
    EXPECT_EQ(32.0f, dot(a, b));
    EXPECT_TRUE(cross(Vec3<float>(1, 0, 0), Vec3<float>(0, 1, 0)) == Vec3<float>(0, 0, 1));
    // Negation flips the sign bit, so +0 becomes -0, unlike the Vec4f form below.
    EXPECT_SAME_FLOAT(-0.0f, (-Vec3<float>(0.0f)).x);
    EXPECT_TRUE(abs(Vec3<float>(-1, 2, -3)) == Vec3<float>(1, 2, 3));
    EXPECT_TRUE(max(a, Vec3<float>(2, 1, 3)) == Vec3<float>(2, 2, 3));
    EXPECT_TRUE(a <= b);
    EXPECT_FALSE(b <= a);
    Vec3<float> c(3, 6, 9);
    c /= 3.0f;
    // The tolerance leaves room for rounding, for instance if the division multiplies by a
    // reciprocal.
    EXPECT_NEAR(1.0f, c.x, 1e-6f);
    EXPECT_TRUE(Vec3<float>(1, 2, 3).isFinite());
    EXPECT_FALSE(Vec3<float>(1, kInf, 3).isFinite());
}

TEST(Vec4f, LaneOperations)
{
    Vec4f a(1, 2, 3, 4), b(5, 6, 7, 8);
    EXPECT_TRUE(a + b == Vec4f(6, 8, 10, 12));
    EXPECT_TRUE(b - a == Vec4f(4));
    EXPECT_TRUE(a * b == Vec4f(5, 12, 21, 32));
    EXPECT_TRUE(a * 2.0f == Vec4f(2, 4, 6, 8));
    EXPECT_TRUE(a / 2.0f == Vec4f(0.5f, 1, 1.5f, 2));
    EXPECT_TRUE(reciprocal(Vec4f(2, 4, 0.5f, 1)) == Vec4f(0.5f, 0.25f, 2, 1));
    EXPECT_TRUE(abs(Vec4f(-1, 2, -0.0f, -4)) == Vec4f(1, 2, 0, 4));
    // Vec4f equality treats -0 and +0 as equal, so the line above cannot show that the sign was
    // cleared; the bits can.
    EXPECT_SAME_FLOAT(0.0f, abs(Vec4f(-0.0f))[2]);
    EXPECT_SAME_FLOAT(0.0f, (-Vec4f(0.0f)).x); // 0 - lane
    EXPECT_EQ(70.0f, dot(a, b));
    // Each lane is a + (b - a) * 0.5, for the first 1 + 4 * 0.5 = 3.
    EXPECT_TRUE(lerp(a, b, 0.5f) == Vec4f(3, 4, 5, 6));
    EXPECT_TRUE(min(a, Vec4f(2, 1, 4, 3)) == Vec4f(1, 1, 3, 3));
    EXPECT_TRUE(max(a, Vec4f(2, 1, 4, 3)) == Vec4f(2, 2, 4, 4));
    EXPECT_TRUE(broadcast<2>(a) == Vec4f(3));
    EXPECT_TRUE(a.xyz() == Vec3<float>(1, 2, 3));
    // Without a second argument w becomes 1; the next line sets it to 0 explicitly.
    EXPECT_TRUE(Vec4f(Vec3<float>(1, 2, 3)) == Vec4f(1, 2, 3, 1));
    EXPECT_TRUE(Vec4f(Vec3<float>(1, 2, 3), 0.0f) == Vec4f(1, 2, 3, 0));
}

TEST(Vec4f, ComparisonsTakeAllLanes)
{
    Vec4f a(1, 2, 3, 4);
    EXPECT_TRUE(a == Vec4f(1, 2, 3, 4));
    EXPECT_TRUE(Vec4f(0.0f) == Vec4f(-0.0f));
    EXPECT_FALSE(Vec4f(kNaN) == Vec4f(kNaN));
    // One differing lane is enough for !=, which is the opposite of "all lanes equal".
    EXPECT_TRUE(Vec4f(1, 2, 3, kNaN) != a);
    EXPECT_TRUE(a < Vec4f(2, 3, 4, 5));
    // The last lane, 4 < 4, fails the whole comparison. The first three lanes are still smaller,
    // so a false < does not imply >=.
    EXPECT_FALSE(a < Vec4f(2, 3, 4, 4));
    EXPECT_TRUE(a <= Vec4f(2, 3, 4, 4));
    EXPECT_TRUE(Vec4f(2, 3, 4, 5) > a);
    EXPECT_TRUE(a >= a);
    EXPECT_TRUE(a.isFinite());
    EXPECT_FALSE(Vec4f(1, 2, 3, kInf).isFinite());
    EXPECT_FALSE(Vec4f(kNaN, 2, 3, 4).isFinite());
}

TEST(Vec4f, CrossAndNormalisation)
{
    Vec4f z = cross(Vec4f(1, 0, 0, 0), Vec4f(0, 1, 0, 0));
    EXPECT_TRUE(z == Vec4f(0, 0, 1, 0));
    EXPECT_EQ(0.0f, cross(Vec4f(1, 0, 0, 5), Vec4f(0, 1, 0, 7)).w); // aw*bw - aw*bw
    // With an infinite w the two equal products subtract to inf - inf, which is NaN.
    EXPECT_TRUE(std::isnan(cross(Vec4f(1, 0, 0, kInf), Vec4f(0, 1, 0, 1)).w));

    Vec4f n = normalize(Vec4f(0, 3, 4, 0));
    expectNear(Vec4f(0, 0.6f, 0.8f, 0), n, 1e-6f);
    // There is no special case for length 0, so every lane becomes NaN; a caller that may pass a
    // zero vector has to test for it.
    Vec4f zero = normalize(Vec4f(0.0f));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isnan(zero[i]));
    EXPECT_EQ(5.0f, Vec4f(0, 3, 4, 0).length());
}

TEST(Vec4f, TransposeOfFourRows)
{
    Vec4f r0(1, 2, 3, 4), r1(5, 6, 7, 8), r2(9, 10, 11, 12), r3(13, 14, 15, 16);
    // The rows are replaced in place: r0 ends up with the first lane of each of the four, r3 with
    // the last.
    transpose(r0, r1, r2, r3);
    EXPECT_TRUE(r0 == Vec4f(1, 5, 9, 13));
    EXPECT_TRUE(r3 == Vec4f(4, 8, 12, 16));
}

TEST(Vec2, PairsAndRectangles)
{
    Vec2<int> key(3, -4);
    EXPECT_TRUE(key + Vec2<int>(1, 1) == Vec2<int>(4, -3));
    Vec2<float> f(key);
    EXPECT_EQ(3.0f, f.x);
    EXPECT_EQ(-4.0f, f.y);
    f *= 2.0f;
    f -= Vec2<float>(1.0f);
    // The scaling comes first: 3 * 2 - 1 = 5 and -4 * 2 - 1 = -9.
    EXPECT_TRUE(f == Vec2<float>(5, -9));
    // The arguments are both minima, then both maxima: the width is 3 - (-1) = 4 and the height 5
    // - (-2) = 7.
    Box2f rect(-1, -2, 3, 5);
    EXPECT_EQ(4.0f, rect.width());
    EXPECT_EQ(7.0f, rect.height());
}
