/*
 * Checks Sphere3f: building it from a box, growing it by points, crossing it with rays and other
 * spheres, and moving it by a matrix. Intersection is about surfaces, so a sphere wholly inside
 * another one does not meet it. Values are chosen so that exact comparison works, and boundary
 * cases such as touching spheres or tangent lines fix which side of each limit counts.
 */
#include "TestHelpers.h"

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Ray.h"
#include "zmath/Sphere.h"

using namespace ZMath;
using namespace ZMathTest;

TEST(Sphere, FromBox)
{
    // The centre is the middle of the box and the radius half its diagonal: sides of 2 give sqrt(1
    // + 1 + 1).
    Sphere3f s(Box3f(0, 0, 0, 2, 2, 2));
    EXPECT_TRUE(s.center == Vec3<float>(1, 1, 1));
    EXPECT_EQ(std::sqrt(3.0f), s.radius);
    Sphere3f point(Box3f(1, 2, 3, 1, 2, 3));
    EXPECT_SAME_FLOAT(0.0f, point.radius);
    EXPECT_TRUE(point.center == Vec3<float>(1, 2, 3));
    // box() encloses the sphere, so the round trip grows the box: 0..2 becomes about -0.73..2.73
    // on each axis.
    EXPECT_TRUE(s.box() == Box3f(1 - s.radius, 1 - s.radius, 1 - s.radius, 1 + s.radius, 1 + s.radius, 1 + s.radius));
}

TEST(Sphere, GrowingAndContaining)
{
    Sphere3f s(Vec3<float>(0.0f), 1.0f);
    EXPECT_TRUE(s.contains(Vec3<float>(1, 0, 0))); // on the surface
    EXPECT_FALSE(s.contains(Vec3<float>(1.01f, 0, 0)));
    // True means the point was already inside (its distance is about 0.71), and the radius stays.
    EXPECT_TRUE(s.add(Vec3<float>(0.5f, 0.5f, 0)));
    EXPECT_EQ(1.0f, s.radius);
    // The radius grows to the point's distance while the centre stays. This is not the tightest
    // fit: a sphere of radius 2 around (1, 0, 0) would also hold the old sphere and the point.
    EXPECT_FALSE(s.add(Vec3<float>(3, 0, 0)));
    EXPECT_EQ(3.0f, s.radius);
    EXPECT_TRUE(s.center == Vec3<float>(0.0f));
    EXPECT_TRUE(s == Sphere3f(Vec3<float>(0.0f), 3.0f));
    EXPECT_FALSE(Sphere3f(Vec3<float>(-0.0f, 0, 0), 3.0f) == s); // centres compare by difference
}

TEST(Sphere, RayCrossingWithinLimits)
{
    Sphere3f unit(Vec3<float>(0.0f), 1.0f);
    // Measured from its origin, this ray is inside the sphere from 4 to 6; the limits passed below
    // are compared with that interval.
    Rayf alongX(Vec3<float>(-5, 0, 0), Vec3<float>(5, 0, 0));
    EXPECT_TRUE(unit.intersects(alongX, 0.0f, 10.0f));
    EXPECT_FALSE(unit.intersects(alongX, 0.0f, 3.5f));  // the sphere begins at 4
    EXPECT_TRUE(unit.intersects(alongX, 5.5f, 5.6f));   // inside the crossing
    EXPECT_FALSE(unit.intersects(alongX, 6.0f, 10.0f)); // the crossing ends at 6
    // The ray's own length plays no part: a short ray still crosses.
    EXPECT_TRUE(unit.intersects(Rayf(Vec3<float>(-5, 0, 0), Vec3<float>(-4.5f, 0, 0)), 0.0f, 10.0f));
    // Tangent and passing lines.
    EXPECT_FALSE(unit.intersects(Rayf(Vec3<float>(-5, 1, 0), Vec3<float>(5, 1, 0)), 0.0f, 10.0f));
    EXPECT_FALSE(unit.intersects(Rayf(Vec3<float>(-5, 2, 0), Vec3<float>(5, 2, 0)), 0.0f, 10.0f));
}

TEST(Sphere, SurfacesMeeting)
{
    Sphere3f a(Vec3<float>(0.0f), 1.0f);
    // Surfaces meet when the distance lies between the difference and the sum of the radii, here 0
    // <= 1.5 <= 2.
    EXPECT_TRUE(a.intersects(Sphere3f(Vec3<float>(1.5f, 0, 0), 1.0f)));
    EXPECT_FALSE(a.intersects(Sphere3f(Vec3<float>(2.5f, 0, 0), 1.0f)));
    EXPECT_TRUE(a.intersects(Sphere3f(Vec3<float>(2, 0, 0), 1.0f))); // touching
    // Wholly inside without touching: no intersection, either way round.
    Sphere3f big(Vec3<float>(0.0f), 5.0f), small(Vec3<float>(0.0f), 0.5f);
    EXPECT_FALSE(big.intersects(small));
    EXPECT_FALSE(small.intersects(big));
    // Off-centre but still wholly inside: the distance 1 is below 5 - 0.5 = 4.5.
    EXPECT_FALSE(big.intersects(Sphere3f(Vec3<float>(1, 0, 0), 0.5f)));
    // Equal concentric spheres do.
    EXPECT_TRUE(a.intersects(Sphere3f(Vec3<float>(0.0f), 1.0f)));
}

TEST(Sphere, TransformsMoveOnlyTheCentre)
{
    Matrix4f m = Matrix4f::identity;
    m.applyScale(2.0f);
    Sphere3f s(Vec3<float>(1, 2, 3), 1.5f);
    Sphere3f moved = s.transform(m);
    EXPECT_TRUE(moved.center == Vec3<float>(2, 4, 6));
    EXPECT_EQ(1.5f, moved.radius);
    // Halving undoes the doubling without rounding, so exact equality holds.
    Sphere3f back = moved.inverseTransform(m);
    EXPECT_TRUE(back == s);

    m.setPosition(Vec3<float>(10, 0, 0));
    // The scale stays in the matrix and is applied before the translation: 1 * 2 + 10 = 12.
    EXPECT_TRUE(s.transform(m).center == Vec3<float>(12, 4, 6));
}
