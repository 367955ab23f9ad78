// The sphere, the ellipsoid and the disc: point and ray tests, setters and their
// refusals, the stored forms, and the classes' registration.
#include <gtest/gtest.h>

#include "misc/Shapes.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using HV::Point;
using ZUtils::Ptr;

ZMath::Rayf ray(const Point& from, const Point& to)
{
    // The second argument is a point the ray passes through, not a direction. Distances come back
    // in units of length, not as a share of the way between the points: 3 for a ray whose points
    // lie 10 apart.
    return ZMath::Rayf(from, to);
}

void expectNear(const Point& a, const Point& b)
{
    // The tolerance is absolute and applies to each axis on its own.
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Shapes, ASphereMeasuresDistancesAndRays)
{
    Ptr<HV::Sphere> sphere(HV::kSphereClass);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->getSphereRadius(), 1.0f);
    sphere->setSphereRadius(2.0f);
    // Distance is measured to the surface, 5 - 2 = 3. Inside it is held at 0, where 1 - 2 would
    // give -1.
    EXPECT_EQ(sphere->getDistance(Point(5, 0, 0)), 3.0f);
    EXPECT_EQ(sphere->getDistance(Point(1, 0, 0)), 0.0f);
    // A point exactly on the surface counts as contained.
    EXPECT_TRUE(sphere->contains(Point(2, 0, 0)));
    float distance = 0.0f;
    ASSERT_TRUE(sphere->intersectRay(ray(Point(-5, 0, 0), Point(5, 0, 0)), &distance));
    EXPECT_FLOAT_EQ(distance, 3.0f);
    Point hit;
    ASSERT_EQ(sphere->getRayHit(ray(Point(-5, 0, 0), Point(5, 0, 0)), hit), ZUtils::kSuccess);
    expectNear(hit, Point(-2, 0, 0));
    // A start inside the sphere still reports success, with the near crossing behind the start, so
    // a caller that wants only hits ahead must check the sign.
    ASSERT_TRUE(sphere->intersectRay(ray(Point(0, 0, 0), Point(5, 0, 0)), &distance));
    EXPECT_FLOAT_EQ(distance, -2.0f) << "from inside: the near side lies behind the start";
    // The line y = 2 touches the sphere of radius 2 in one point. That counts as a miss, although
    // contains accepts the same point.
    EXPECT_FALSE(sphere->intersectRay(ray(Point(-5, 2, 0), Point(5, 2, 0)), &distance)) << "a grazing ray misses";
    EXPECT_EQ(sphere->getRayHit(ray(Point(-5, 3, 0), Point(5, 3, 0)), hit), ZUtils::kFailure);
    ASSERT_EQ(sphere->getSurfacePoint(Point(0, 5, 0), hit), ZUtils::kSuccess);
    expectNear(hit, Point(0, 2, 0));
    // The centre gives no direction in which to look for a surface point, so the call fails rather
    // than choosing one.
    EXPECT_EQ(sphere->getSurfacePoint(Point(0, 0, 0), hit), ZUtils::kFailure);
    EXPECT_EQ(sphere->getRadiusToward(Point(0, 7, 0)), 2.0f);
}

TEST(Shapes, AnEllipsoidIsTheUnitSphereUnderItsTransform)
{
    Ptr<HV::Ellipsoid> ellipsoid(HV::kEllipsoidClass);
    ASSERT_TRUE(ellipsoid);
    ZMath::Matrix4f transform = ZMath::Matrix4f::identity;
    // Only the three diagonal scale entries are set, which makes a ball of radius 2; the position
    // is set separately afterwards.
    for (unsigned int row = 0; row < 3; ++row)
        transform[row][row] = 2.0f;
    transform.setPosition(Point(10, 0, 0));
    ASSERT_EQ(ellipsoid->setTransform(transform), ZUtils::kSuccess);
    EXPECT_EQ(ellipsoid->getDistance(Point(14, 0, 0)), 3.0f) << "|p - centre| - 1, whatever the scale";
    // Unlike the distance, containment follows the scale. Taken back to the unit sphere, 11.5
    // becomes (11.5 - 10) / 2 = 0.75, inside, and 12.5 becomes 1.25, outside.
    EXPECT_TRUE(ellipsoid->contains(Point(11.5f, 0, 0)));
    EXPECT_FALSE(ellipsoid->contains(Point(12.5f, 0, 0)));
    Point centre, surface;
    ellipsoid->getCentre(centre);
    EXPECT_EQ(centre, Point(10, 0, 0));
    EXPECT_EQ(ellipsoid->getSurfacePoint(Point(10, 0, 0), surface), ZUtils::kFailure);
    // In unit-sphere space the point is (0, 2.5, 0). Brought to length 1 and transformed back, it
    // gives (10, 2, 0), which also explains the radius of 2 in that direction.
    ASSERT_EQ(ellipsoid->getSurfacePoint(Point(10, 5, 0), surface), ZUtils::kSuccess);
    expectNear(surface, Point(10, 2, 0));
    EXPECT_NEAR(ellipsoid->getRadiusToward(Point(10, 5, 0)), 2.0f, 1e-5f);
    Point hit;
    ASSERT_EQ(ellipsoid->getRayHit(ray(Point(0, 0, 0), Point(20, 0, 0)), hit), ZUtils::kSuccess);
    EXPECT_GT(hit.x, 0.0f);
    float distance = 0.0f;
    // The ray runs at y = 3, beyond the reach of 2 on that axis.
    EXPECT_FALSE(ellipsoid->intersectRay(ray(Point(0, 3, 0), Point(20, 3, 0)), &distance));
}

TEST(Shapes, ADiscIsARingOnItsPlane)
{
    Ptr<HV::Disc> disc(HV::kDiscClass);
    ASSERT_TRUE(disc);
    float distance = 0.0f;
    // This runs before any setter, so it covers the state of a freshly created disc.
    EXPECT_FALSE(disc->intersectRay(ray(Point(1.5f, 0, 5), Point(1.5f, 0, -5)), &distance))
        << "an outer radius of 0 is never hit";
    disc->setNormal(Point(0, 0, 1));
    ASSERT_EQ(disc->setOuterRadius(2.0f), ZUtils::kSuccess);
    ASSERT_EQ(disc->setInnerRadius(1.0f), ZUtils::kSuccess);
    // The ring spans radii 1 to 2 and has no thickness: 0.5 falls in the hole, and a point 0.01
    // off the plane is already outside.
    EXPECT_TRUE(disc->contains(Point(1.5f, 0, 0)));
    EXPECT_FALSE(disc->contains(Point(0.5f, 0, 0)));
    EXPECT_FALSE(disc->contains(Point(1.5f, 0, 0.01f)));
    // The point hangs over the hole, yet the result is the plain height of 1 and not the longer
    // way to the inner edge.
    EXPECT_EQ(disc->getDistance(Point(0.5f, 0, 1)), 1.0f) << "its distance from the plane";
    // In the plane the distance runs from the outer edge, 5 - 2 = 3.
    EXPECT_EQ(disc->getDistance(Point(5, 0, 0)), 3.0f) << "beyond the rim";
    ASSERT_TRUE(disc->intersectRay(ray(Point(1.5f, 0, 5), Point(1.5f, 0, -5)), &distance));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    EXPECT_FALSE(disc->intersectRay(ray(Point(0.5f, 0, 5), Point(0.5f, 0, -5)), &distance)) << "through the hole";
    Point hit;
    ASSERT_EQ(disc->getRayHit(ray(Point(0, 1.5f, 5), Point(0, 1.5f, -5)), hit), ZUtils::kSuccess);
    expectNear(hit, Point(0, 1.5f, 0));
    EXPECT_EQ(disc->getSurfacePoint(Point(1, 0, 0), hit), ZUtils::kNotImplemented);

    ZTest::LogRecorder log;
    EXPECT_EQ(disc->setOuterRadius(0.5f), ZUtils::kInvalidData) << "below the inner radius";
    EXPECT_EQ(disc->setOuterRadius(0.0f), ZUtils::kInvalidData);
    EXPECT_EQ(disc->setInnerRadius(-1.0f), ZUtils::kInvalidData);
    EXPECT_EQ(disc->setInnerRadius(3.0f), ZUtils::kSuccess) << "not compared with the outer radius";
    // The refused values 0.5 and 0 left the outer radius at the 2 set earlier.
    EXPECT_EQ(disc->getOuterRadius(), 2.0f);
}

// Stored through both codecs, each shape reads back with its values.
class StoredShapes : public ::testing::TestWithParam<ZUtils::UUID> {
protected:
    // Writes the shape as the root of a stream and reads it back (null on failure).
    template <class T>
    Ptr<T> roundTrip(T* shape)
    {
        // codeObject takes the address of a plain interface pointer, for writing as for reading.
        // This one owns nothing; the smart pointer beside it keeps the shape alive during the
        // write.
        ZIO::Persistent* object = nullptr;
        Ptr<ZIO::Persistent> persistent;
        EXPECT_EQ(persistent.query(shape), ZUtils::kSuccess);
        object = persistent.get();
        ZIO::CDataStream buffer;
        // Both ends are interfaces of the same buffer, so what is written is what is later read,
        // with no file involved.
        Ptr<ZIO::WriteStream> out;
        Ptr<ZIO::ReadStream> in;
        // Writer and reader are separate objects of the same codec class, so no state of the
        // writer can help the reader.
        Ptr<ZIO::Codec> writer(GetParam()), reader(GetParam());
        Ptr<T> copy;
        // The checks short-circuit in order: streams first, then beginWrite, the object, and
        // syncLevel. Any failure returns the still empty copy, which the caller's ASSERT reports.
        if (!buffer || ZUtils::failed(out.query(buffer.get())) || ZUtils::failed(in.query(buffer.get())) ||
            ZUtils::failed(writer->beginWrite(out.get())) ||
            ZUtils::failed(
                writer->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 1)) ||
            ZUtils::failed(writer->syncLevel()))
            return copy;
        buffer->close();
        ZIO::Persistent* read = nullptr;
        if (ZUtils::failed(reader->beginRead(in.get())) ||
            ZUtils::failed(
                reader->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&read), 1)))
            return copy;
        Ptr<ZIO::Persistent> held;
        // Attaching takes over the reference that came with the object read, without adding
        // another. The query below then takes its own, so the copy outlives this holder.
        held.attach(read);
        copy.query(held.get());
        return copy;
    }
};

TEST_P(StoredShapes, KeepTheirValues)
{
    Ptr<HV::Sphere> sphere(HV::kSphereClass);
    sphere->setSpherePosition(Point(1, 2, 3));
    sphere->setSphereRadius(4.0f);
    Ptr<HV::Sphere> sphereCopy = roundTrip(sphere.get());
    ASSERT_TRUE(sphereCopy);
    Point centre;
    sphereCopy->getCentre(centre);
    EXPECT_EQ(centre, Point(1, 2, 3));
    EXPECT_EQ(sphereCopy->getSphereRadius(), 4.0f);

    Ptr<HV::Ellipsoid> ellipsoid(HV::kEllipsoidClass);
    ZMath::Matrix4f transform = ZMath::Matrix4f::identity;
    // Stretching one axis only makes the transform uneven, so a mixed-up axis would show.
    transform[0][0] = 3.0f;
    transform.setPosition(Point(0, 1, 0));
    ellipsoid->setTransform(transform);
    Ptr<HV::Ellipsoid> ellipsoidCopy = roundTrip(ellipsoid.get());
    ASSERT_TRUE(ellipsoidCopy);
    ZMath::Matrix4f read;
    ellipsoidCopy->getTransform(read);
    EXPECT_TRUE(read == transform);
    // With the stored scale, 2.5 / 3 is about 0.83 and lies inside; with an unscaled inverse the
    // same point would be outside.
    EXPECT_TRUE(ellipsoidCopy->contains(Point(2.5f, 1, 0))) << "the inverse is read back too";

    Ptr<HV::Disc> disc(HV::kDiscClass);
    disc->setCentre(Point(1, 0, 0));
    // The normal has length 2 on purpose: it must come back as given and not shortened to 1.
    disc->setNormal(Point(0, 2, 0));
    disc->setOuterRadius(5.0f);
    disc->setInnerRadius(1.0f);
    Ptr<HV::Disc> discCopy = roundTrip(disc.get());
    ASSERT_TRUE(discCopy);
    Point normal;
    discCopy->getNormal(normal);
    EXPECT_EQ(normal, Point(0, 2, 0));
    EXPECT_EQ(discCopy->getOuterRadius(), 5.0f);
    EXPECT_EQ(discCopy->getInnerRadius(), 1.0f);
}

// The whole test runs once for each codec, and codecCaseName supplies the names of the two cases.
INSTANTIATE_TEST_SUITE_P(Codecs, StoredShapes, ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID),
                         ZIOTest::codecCaseName);

} // namespace
