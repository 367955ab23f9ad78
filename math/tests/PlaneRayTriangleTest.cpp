/*
 * Checks planes, rays and triangles with coordinates simple enough to work out by hand. A ray here
 * is a segment given by its start and end points, from which direction, length and inverse
 * direction are derived; planes and triangles are then intersected with it. The conventions
 * differ: the plane's intersect returns true for a crossing from either side, while the triangle's
 * returns 0 for a hit on its front face and 1 for a miss. The triangle tests share a fixture that
 * holds the triangle, a helper that shoots straight down, and the last hit.
 */
#include "TestHelpers.h"

#include "zmath/Matrix.h"
#include "zmath/Plane.h"
#include "zmath/Ray.h"
#include "zmath/Triangle.h"

using namespace ZMath;
using namespace ZMathTest;

TEST(Plane, DistanceAndSide)
{
    Planef plane(Vec3<float>(0, 0, 1), Vec3<float>(0, 0, 5));
    // The fourth coefficient is minus the dot product of normal and point, so the distance of (1,
    // 2, 7) is 7 - 5 = 2.
    EXPECT_EQ(-5.0f, plane.coefficients().w);
    EXPECT_EQ(2.0f, plane.distance(Vec3<float>(1, 2, 7)));
    EXPECT_EQ(2.0f, plane.distance(Vec4f(1, 2, 7, 1)));

    // A distance of exactly epsilon already counts as off the plane: 5.5 with epsilon 0.5 gives 1.
    // A distance of 0 gives 0 even when epsilon is 0, and so does NaN.
    struct Case {
        Vec3<float> point;
        float epsilon;
        int side;
    } cases[] = {
        {{1, 2, 7}, 0.1f, 1}, {{0, 0, 5.05f}, 0.1f, 0}, {{0, 0, 4.95f}, 0.1f, 0}, {{0, 0, 4}, 0.1f, -1},
        {{0, 0, 5}, 0.0f, 0}, {{0, 0, 5.5f}, 0.5f, 1},  {{0, 0, 4.5f}, 0.5f, -1}, {{0, 0, kNaN}, 0.1f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.side, plane.test(c.point, c.epsilon)) << c.point.z;
        EXPECT_EQ(c.side, plane.test(Vec4f(c.point), c.epsilon)) << c.point.z;
    }
}

TEST(Plane, Construction)
{
    // Two directions and a point: the normal is the cross product of the directions, here (0, 0,
    // 1), and the point's z of 2 gives -2.
    Planef spanned(Vec4f(1, 0, 0, 0), Vec4f(0, 1, 0, 0), Vec4f(3, 4, 2, 1));
    expectNear(Vec4f(0, 0, 1, -2), spanned.coefficients(), 1e-6f);
    // The cross product is (6, 0, 0), so this also shows that the normal is brought to unit
    // length.
    Planef spanned3(Vec3<float>(0, 2, 0), Vec3<float>(0, 0, 3), Vec3<float>(1, 0, 0));
    expectNear(Vec4f(1, 0, 0, -1), spanned3.coefficients(), 1e-6f);
    Planef fromNormal(Vec4f(0, 1, 0, 0), Vec4f(7, 3, 1, 1));
    EXPECT_TRUE(fromNormal.coefficients() == Vec4f(0, 1, 0, -3));
    EXPECT_TRUE(Planef(Vec3<float>(0, 1, 0)).coefficients() == Vec4f(0, 1, 0, 0));
    EXPECT_TRUE(fromNormal.normal() == Vec3<float>(0, 1, 0));
}

TEST(Plane, SegmentCrossing)
{
    Planef plane(Vec3<float>(0, 0, 1), Vec3<float>(0, 0, 5));
    // Filled with 9 so that the expected (0, 0, 5, 1) must come from the call.
    Vec4f hit(9.0f);
    EXPECT_TRUE(plane.intersect(Rayf(Vec3<float>(0, 0, 10), Vec3<float>(0, 0, 0)), hit));
    EXPECT_TRUE(hit == Vec4f(0, 0, 5, 1));
    EXPECT_TRUE(plane.intersect(Rayf(Vec3<float>(0, 0, 0), Vec3<float>(0, 0, 10)), hit));  // either side
    EXPECT_FALSE(plane.intersect(Rayf(Vec3<float>(0, 0, 10), Vec3<float>(0, 0, 6)), hit)); // too short
    EXPECT_FALSE(plane.intersect(Rayf(Vec3<float>(0, 0, 4), Vec3<float>(0, 0, 0)), hit));  // moving away
    EXPECT_FALSE(plane.intersect(Rayf(Vec3<float>(0, 0, 6), Vec3<float>(5, 0, 6)), hit));  // parallel
}

TEST(Ray, Construction)
{
    Rayf ray(Vec3<float>(1, 2, 3), Vec3<float>(1, 2, 7));
    EXPECT_TRUE(ray.start() == Vec4f(1, 2, 3, 1));
    EXPECT_TRUE(ray.end() == Vec4f(1, 2, 7, 1));
    EXPECT_TRUE(ray.direction() == Vec4f(0, 0, 1, 0));
    EXPECT_EQ(4.0f, ray.length());
    // The inverse of a zero component is the greatest float instead of infinity.
    EXPECT_TRUE(ray.invDir() == Vec4f(kFloatMax, kFloatMax, 1, 0));

    // With length 0 there is no direction to normalise; the result must be zeros and not the NaN
    // of 0 / 0.
    Rayf point(Vec3<float>(1, 1, 1), Vec3<float>(1, 1, 1));
    EXPECT_EQ(0.0f, point.length());
    EXPECT_TRUE(point.direction() == Vec4f(0.0f));
    EXPECT_TRUE(point.invDir() == Vec4f(kFloatMax, kFloatMax, kFloatMax, 0));

    // A negative zero component also gives the positive greatest float.
    Rayf down(Vec3<float>(0, 0, 0), Vec3<float>(0, -4, -0.0f));
    // Negative and positive zero compare equal with ==, so the sign needs this stricter check.
    EXPECT_SAME_FLOAT(-0.0f, down.direction().z);
    EXPECT_TRUE(down.invDir() == Vec4f(kFloatMax, -1, kFloatMax, 0));
    EXPECT_SAME_FLOAT(kFloatMax, down.invDir().z);
}

TEST(Ray, MovingTheEndResetsTheCache)
{
    Rayf ray(Vec3<float>(0, 0, 0), Vec3<float>(0, 0, 2));
    // Fills the cache before the end point moves; without this call a stale inverse could not show
    // up below.
    EXPECT_TRUE(ray.invDir() == Vec4f(kFloatMax, kFloatMax, 1, 0));
    Rayf copy = ray; // copies carry the cache
    EXPECT_TRUE(copy.invDir() == ray.invDir());
    ray.moveEndPoint(Vec3<float>(0, 4, 0));
    EXPECT_EQ(4.0f, ray.length());
    EXPECT_TRUE(ray.direction() == Vec4f(0, 1, 0, 0));
    EXPECT_TRUE(ray.invDir() == Vec4f(kFloatMax, 1, kFloatMax, 0));
}

TEST(Ray, Transform)
{
    Matrix4f m = Matrix4f::identity;
    m.applyScale(2.0f);
    m.setPosition(Vec3<float>(1, 0, 0));
    // The end point becomes (0, 0, 1) * 2 + (1, 0, 0) = (1, 0, 2), and the length has to follow
    // the scale.
    Rayf moved = Rayf(Vec3<float>(0, 0, 0), Vec3<float>(0, 0, 1)).transform(m);
    EXPECT_TRUE(moved.start() == Vec4f(1, 0, 0, 1));
    EXPECT_TRUE(moved.end() == Vec4f(1, 0, 2, 1));
    EXPECT_EQ(2.0f, moved.length());
}

// The framework builds a new fixture for each test, so a test may replace the triangle without
// affecting the others.
class TriangleHits : public testing::Test {
protected:
    // Normal +z: the front face looks up.
    Triangle triangle{Vec4f(0, 0, 0, 1), Vec4f(1, 0, 0, 1), Vec4f(0, 1, 0, 1)};

    // Shoots from z = 5 to z = -5, against the normal, so a hit on the default triangle is at
    // distance 5. Returns 0 for a hit.
    unsigned int down(float x, float y, float near = 0.0f, float far = 100.0f)
    {
        return triangle.intersect(Rayf(Vec3<float>(x, y, 5), Vec3<float>(x, y, -5)), near, far, hit);
    }

    TriangleHit hit{};
};

TEST_F(TriangleHits, FrontFaceHit)
{
    ASSERT_EQ(0u, down(0.2f, 0.2f));
    EXPECT_FLOAT_EQ(5.0f, hit.distance);
    expectNear(Vec3<float>(0.2f, 0.2f, 0.0f), hit.position, 1e-6f);
    expectNear(Vec3<float>(0, 0, 1), hit.normal, 1e-3f); // fast reciprocal square root
}

TEST_F(TriangleHits, BackFaceMisses)
{
    // Passes through the same point as the front face hit; only the direction is reversed.
    EXPECT_EQ(1u, triangle.intersect(Rayf(Vec3<float>(0.2f, 0.2f, -5), Vec3<float>(0.2f, 0.2f, 5)), 0, 100, hit));
    // A ray in the triangle's plane is parallel.
    EXPECT_EQ(1u, triangle.intersect(Rayf(Vec3<float>(-1, 0.2f, 0), Vec3<float>(2, 0.2f, 0)), 0, 100, hit));
}

TEST_F(TriangleHits, EdgesAndCornersBelongToTheTriangle)
{
    // Inside means x >= 0, y >= 0 and x + y <= 1. The point (0.5, 0.5) gives exactly 1 in floats,
    // so it tests the edge itself without rounding.
    struct Case {
        float x, y;
        unsigned int expected;
    } cases[] = {
        {0.5f, 0.5f, 0u}, // on the hypotenuse
        {0.6f, 0.6f, 1u}, // beyond it
        {0.5f, 0.0f, 0u}, // on the edge a-b
        {0.0f, 0.5f, 0u}, // on the edge c-a
        {0.0f, 0.0f, 0u}, // corner a
        {1.0f, 0.0f, 0u}, // corner b
        {0.5f, -0.01f, 1u}, {-0.01f, 0.5f, 1u}, {1.01f, 0.0f, 1u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, down(c.x, c.y)) << c.x << ", " << c.y;
}

TEST_F(TriangleHits, DistanceLimits)
{
    // The hit at 5 lies 0.00005 before the near limit and still counts, while 0.1 before it does
    // not. The far limit is inclusive: 5 hits and 4.9 misses.
    EXPECT_EQ(0u, down(0.2f, 0.2f, 5.00005f)); // within the 1e-4 allowance
    EXPECT_EQ(1u, down(0.2f, 0.2f, 5.1f));
    EXPECT_EQ(1u, down(0.2f, 0.2f, 0.0f, 4.9f));
    EXPECT_EQ(0u, down(0.2f, 0.2f, 0.0f, 5.0f));
}

TEST_F(TriangleHits, DegenerateTrianglesNeverHit)
{
    // Two equal corners leave a line, and the ray goes through the middle of it.
    triangle = Triangle(Vec4f(0, 0, 0, 1), Vec4f(1, 0, 0, 1), Vec4f(1, 0, 0, 1));
    EXPECT_EQ(1u, down(0.5f, 0.0f));
    // This one has an area and the ray passes inside it, but with sides of 1e-4 it is small enough
    // to be treated as degenerate.
    triangle = Triangle(Vec4f(0, 0, 0, 1), Vec4f(1e-4f, 0, 0, 1), Vec4f(0, 1e-4f, 0, 1));
    EXPECT_EQ(1u, down(0.00001f, 0.00001f));
}

TEST_F(TriangleHits, ProjectionOnOtherAxes)
{
    // Normal -x (corners in the plane x = 2): the ray travels toward +x, against it,
    // and the projection drops the x axis.
    triangle = Triangle(Vec4f(2, 0, 0, 1), Vec4f(2, 0, 1, 1), Vec4f(2, 1, 0, 1));
    // Meets x = 2 at distance 2, where y + z = 0.5 is inside the triangle; the second ray has y +
    // z = 1.5 and passes outside.
    Rayf ray(Vec3<float>(0, 0.25f, 0.25f), Vec3<float>(4, 0.25f, 0.25f));
    ASSERT_EQ(0u, triangle.intersect(ray, 0, 10, hit));
    EXPECT_NEAR(2.0f, hit.distance, 1e-6f);
    expectNear(Vec3<float>(-1, 0, 0), hit.normal, 1e-3f);
    Rayf outside(Vec3<float>(0, 0.75f, 0.75f), Vec3<float>(4, 0.75f, 0.75f));
    EXPECT_EQ(1u, triangle.intersect(outside, 0, 10, hit));
}

TEST_F(TriangleHits, InterpolationWeights)
{
    // The weights satisfy point = a + w1 * (b - a) + w2 * (c - a), so corner a gives (0, 0), b
    // gives (1, 0) and c gives (0, 1).
    struct Case {
        Vec3<float> point;
        float w1, w2;
    } cases[] = {
        {{0, 0, 0}, 0, 0},
        {{1, 0, 0}, 1, 0},
        {{0, 1, 0}, 0, 1},
        {{1.0f / 3, 1.0f / 3, 0}, 1.0f / 3, 1.0f / 3},
        {{0.25f, 0.5f, 0}, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        Vec2<float> w = triangle.interpolationWeights(c.point);
        EXPECT_NEAR(c.w1, w.x, 1e-6f);
        EXPECT_NEAR(c.w2, w.y, 1e-6f);
    }
    // A triangle whose c - a has no x component swaps the axes of the solve.
    Triangle slanted(Vec4f(0, 0, 1, 1), Vec4f(2, 0, 1, 1), Vec4f(0, 0, 3, 1));
    // With b - a = (2, 0, 0) and c - a = (0, 0, 2), the offset (1, 0, 1) is half of each.
    Vec2<float> w = slanted.interpolationWeights(Vec3<float>(1, 0, 2));
    EXPECT_NEAR(0.5f, w.x, 1e-6f);
    EXPECT_NEAR(0.5f, w.y, 1e-6f);
}
