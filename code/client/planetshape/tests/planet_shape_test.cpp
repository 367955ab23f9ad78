// The planet shape over a real planet: the surface radius along a direction (before the
// planet's root faces exist, on them, and for a direction the planet cannot look up),
// the clip radius, distances above the highest surface, the ray sphere that only
// setPlanet sizes, the modified mark, and the stored form.
#include <gtest/gtest.h>

#include "planetshape/PlanetShape.h"
#include "planettest/StoredObject.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zrender/Renderable.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/TestSupport.h"

namespace {

using HV::Point;
using ZUtils::Ptr;

// A planet whose surface lies between 100 and 200, sea level (its radius) at 150.
Ptr<HV::Planet> makePlanet()
{
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    EXPECT_TRUE(planet);
    planet->setDisplacementRange(100.0f, 200.0f);
    planet->setBaseRadius(0.5f);
    return planet;
}

// Builds the planet's root faces, as its first draw does: every direction then meets
// them at the radius the planet was loaded with (100, the lowest).
void buildRootFaces(HV::Planet* planet)
{
    Ptr<ZRender::Renderable> renderable;
    ASSERT_EQ(renderable.query(planet), ZUtils::kSuccess);
    renderable->scheduleRender(nullptr, nullptr, nullptr, nullptr, 0);
    float radius = 0.0f;
    ASSERT_EQ(planet->intersect(Point(0.0f, 1.0f, 0.0f), &radius), ZUtils::kSuccess);
    ASSERT_FLOAT_EQ(radius, 100.0f);
}

Ptr<HV::PlanetShape> makeShape(HV::Planet* planet, float offset)
{
    Ptr<HV::PlanetShape> shape(HV::kPlanetShapeClass);
    EXPECT_TRUE(shape);
    shape->setOffset(offset);
    shape->setPlanet(planet);
    return shape;
}

ZMath::Rayf alongX(float fromX)
{
    return ZMath::Rayf(Point(fromX, 0.0f, 0.0f), Point(fromX + 1000.0f, 0.0f, 0.0f));
}

TEST(PlanetShape, WithoutAPlanetMeasuresNothing)
{
    Ptr<HV::PlanetShape> shape(HV::kPlanetShapeClass);
    ASSERT_TRUE(shape);
    Ptr<HV::Planet> planet;
    EXPECT_EQ(shape->getPlanet(planet.put()), ZUtils::kSuccess);
    EXPECT_FALSE(planet);
    EXPECT_EQ(shape->getRadiusToward(Point(0, 5, 0)), 0.0f);
    EXPECT_EQ(shape->getClipRadiusToward(Point(0, 5, 0)), 0.0f);
    EXPECT_EQ(shape->getDistance(Point(0, 500, 0)), 0.0f);
    EXPECT_FALSE(shape->contains(Point(0, 0.5f, 0)));
    float distance = 0.0f;
    ASSERT_TRUE(shape->intersectRay(alongX(-5.0f), &distance)) << "the unit sphere it starts with";
    EXPECT_FLOAT_EQ(distance, 4.0f);
}

// The radius toward a point is the larger of the surface radius there and the planet's
// radius, plus the offset; the clip radius, when the planet has one, replaces the
// planet's radius and takes no offset.
TEST(PlanetShape, RadiiFollowTheSurfaceTheClipRadiusAndTheOffset)
{
    struct Case {
        const char* name;
        bool rootFaces;   // surface radius 100 everywhere; else no answer with a value
        float baseRadius; // the planet's radius: 100 + 100 x base radius
        float clipRadius;
        Point toward;
        float radius, clip; // with an offset of 10
    };
    const Case cases[] = {
        {"no root faces: the planet's radius", false, 0.5f, 0.0f, {0, 300, 0}, 160.0f, 160.0f},
        {"no root faces, clip radius", false, 0.5f, 120.0f, {0, 300, 0}, 160.0f, 150.0f},
        {"surface below the planet's radius", true, 0.5f, 0.0f, {0, 300, 0}, 160.0f, 160.0f},
        {"surface above the planet's radius", true, -0.5f, 0.0f, {300, 0, 0}, 110.0f, 110.0f},
        {"clip radius above the surface", true, -0.5f, 120.0f, {0, 0, 300}, 110.0f, 120.0f},
        {"clip radius below the surface", true, -0.5f, 80.0f, {0, 0, 300}, 110.0f, 100.0f},
        {"no direction", true, -0.5f, 0.0f, {0, 0, 0}, 60.0f, 60.0f},
        {"no direction, clip radius", true, -0.5f, 80.0f, {0, 0, 0}, 60.0f, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<HV::Planet> planet = makePlanet();
        if (c.rootFaces)
            buildRootFaces(planet.get());
        planet->setBaseRadius(c.baseRadius);
        planet->setClipRadius(c.clipRadius);
        Ptr<HV::PlanetShape> shape = makeShape(planet.get(), 10.0f);
        EXPECT_FLOAT_EQ(shape->getRadiusToward(c.toward), c.radius);
        EXPECT_FLOAT_EQ(shape->getClipRadiusToward(c.toward), c.clip);
    }
}

TEST(PlanetShape, PointsAreMeasuredAgainstTheSurfaceBelowThem)
{
    Ptr<HV::Planet> planet = makePlanet();
    Ptr<HV::PlanetShape> shape = makeShape(planet.get(), 10.0f); // radius 160 everywhere
    EXPECT_TRUE(shape->contains(Point(0, 159, 0)));
    EXPECT_TRUE(shape->contains(Point(0, 0, 0)));
    EXPECT_FALSE(shape->contains(Point(0, 161, 0)));
    Point surface;
    ASSERT_EQ(shape->getSurfacePoint(Point(0, 0, 300), surface), ZUtils::kSuccess);
    EXPECT_EQ(surface, Point(0, 0, 160));
    EXPECT_EQ(shape->getSurfacePoint(Point(0, 0, 0), surface), ZUtils::kFailure) << "the centre has no direction";
    EXPECT_EQ(shape->getCentre(surface), ZUtils::kSuccess);
    EXPECT_EQ(surface, Point(0, 0, 0));
    // Distances count from the highest surface (200) plus the offset.
    EXPECT_FLOAT_EQ(shape->getDistance(Point(0, 0, 300)), 90.0f);
    EXPECT_EQ(shape->getDistance(Point(0, 0, 205)), 0.0f);
}

// Rays meet the sphere that setPlanet sized (the planet's radius + the offset then); a
// later offset moves the surface at once but the sphere only with another planet.
TEST(PlanetShape, RaysMeetTheSphereSetPlanetSized)
{
    Ptr<HV::Planet> planet = makePlanet();
    Ptr<HV::PlanetShape> shape = makeShape(planet.get(), 10.0f);
    float distance = 0.0f;
    ASSERT_TRUE(shape->intersectRay(alongX(-500.0f), &distance));
    EXPECT_FLOAT_EQ(distance, 340.0f);
    Point hit;
    ASSERT_EQ(shape->getRayHit(alongX(-500.0f), hit), ZUtils::kSuccess);
    EXPECT_EQ(hit, Point(-160, 0, 0));
    EXPECT_FALSE(shape->intersectRay(ZMath::Rayf(Point(-500, 170, 0), Point(500, 170, 0)), &distance));
    EXPECT_EQ(shape->getRayHit(ZMath::Rayf(Point(-500, 170, 0), Point(500, 170, 0)), hit), ZUtils::kFailure);

    shape->setOffset(40.0f);
    EXPECT_EQ(shape->getOffset(), 40.0f);
    EXPECT_FLOAT_EQ(shape->getRadiusToward(Point(0, 1, 0)), 190.0f);
    shape->setPlanet(planet.get());
    ASSERT_TRUE(shape->intersectRay(alongX(-500.0f), &distance));
    EXPECT_FLOAT_EQ(distance, 340.0f) << "the same planet again changes nothing";
    ASSERT_EQ(shape->getRayHit(alongX(-500.0f), hit), ZUtils::kSuccess);
    EXPECT_EQ(hit, Point(-190, 0, 0)) << "the hit is carried to the surface";

    Ptr<HV::Planet> another = makePlanet();
    shape->setPlanet(another.get());
    ASSERT_TRUE(shape->intersectRay(alongX(-500.0f), &distance));
    EXPECT_FLOAT_EQ(distance, 310.0f);
    Ptr<HV::Planet> held;
    shape->getPlanet(held.put());
    EXPECT_EQ(held.get(), another.get());
}

// Only a new planet marks the stored shape modified; the offset does not.
TEST(PlanetShape, OnlyANewPlanetMarksItModified)
{
    PlanetTest::StoredObject<HV::PlanetShape> shape(HV::kPlanetShapeClass);
    ASSERT_TRUE(shape.stored);
    Ptr<HV::Planet> planet = makePlanet();
    PlanetTest::expectModifiedMarks(shape.stored.get(),
                                    {
                                        {"a planet", [&] { shape->setPlanet(planet.get()); }, true},
                                        {"the same planet", [&] { shape->setPlanet(planet.get()); }, false},
                                        {"an offset", [&] { shape->setOffset(5.0f); }, false},
                                        {"no planet", [&] { shape->setPlanet(nullptr); }, true},
                                    });
    Ptr<HV::Planet> held;
    shape->getPlanet(held.put());
    EXPECT_FALSE(held) << "a null planet lets the planet go";
}

// Written and read back through the binary codec: the offset and the ray sphere's
// radius come back.
TEST(PlanetShape, KeepsItsSphereAndOffsetWhenStored)
{
    Ptr<HV::PlanetShape> shape = makeShape(nullptr, 0.0f);
    Ptr<HV::Planet> planet = makePlanet();
    shape->setOffset(10.0f);
    shape->setPlanet(planet.get()); // the sphere's radius: 160
    shape->setPlanet(nullptr);
    shape->setOffset(25.0f);

    ZIO::Persistent* object = nullptr;
    Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(shape.get()), ZUtils::kSuccess);
    ZIO::PersistentInfo info{};
    ASSERT_EQ(persistent->getPersistentInfo(&info), ZUtils::kSuccess);
    EXPECT_EQ(info.clsid, HV::kPlanetShapeClass);
    EXPECT_EQ(info.version, 1u);
    object = persistent.get();
    ZIO::CDataStream buffer;
    Ptr<ZIO::WriteStream> out;
    Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(out.query(buffer.get()), ZUtils::kSuccess);
    ASSERT_EQ(in.query(buffer.get()), ZUtils::kSuccess);
    ZIO::CBinaryCodec writer, reader;
    ASSERT_EQ(writer->beginWrite(out.get()), ZUtils::kSuccess);
    ASSERT_TRUE(ZUtils::succeeded(
        writer->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 1)));
    ASSERT_EQ(writer->syncLevel(), ZUtils::kSuccess);
    buffer->close();
    ZIO::Persistent* read = nullptr;
    ASSERT_EQ(reader->beginRead(in.get()), ZUtils::kSuccess);
    ASSERT_TRUE(ZUtils::succeeded(
        reader->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&read), 1)));
    Ptr<ZIO::Persistent> held;
    held.attach(read);
    Ptr<HV::PlanetShape> copy;
    ASSERT_EQ(copy.query(held.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getOffset(), 25.0f);
    float distance = 0.0f;
    ASSERT_TRUE(copy->intersectRay(alongX(-500.0f), &distance));
    EXPECT_FLOAT_EQ(distance, 340.0f);
}

// Stored in a database beside its planet: read back, the shape refers to that planet
// again and keeps its offset and its ray sphere.
TEST(PlanetShape, ReadBackFromItsDatabaseRefersToItsPlanet)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("surface.zml2");
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<HV::Planet> planet;
        Ptr<HV::PlanetShape> shape;
        ASSERT_EQ(database->createObject(0, "planet", HV::kPlanetClass, HV::Planet::kIID, planet.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "surface", HV::kPlanetShapeClass, HV::PlanetShape::kIID, shape.putVoid()),
                  ZUtils::kSuccess);
        planet->setDisplacementRange(100.0f, 200.0f);
        planet->setBaseRadius(0.5f);
        shape->setOffset(25.0f);
        shape->setPlanet(planet.get()); // the ray sphere's radius: 175
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    Ptr<HV::PlanetShape> shape;
    Ptr<HV::Planet> planet, held;
    names->getObject("surface", HV::PlanetShape::kIID, shape.putVoid());
    names->getObject("planet", HV::Planet::kIID, planet.putVoid());
    ASSERT_TRUE(shape && planet);
    shape->getPlanet(held.put());
    EXPECT_EQ(held.get(), planet.get());
    EXPECT_EQ(shape->getOffset(), 25.0f);
    EXPECT_FLOAT_EQ(shape->getRadiusToward(Point(0, 1, 0)), 175.0f);
    float distance = 0.0f;
    ASSERT_TRUE(shape->intersectRay(alongX(-500.0f), &distance));
    EXPECT_FLOAT_EQ(distance, 325.0f);
}

} // namespace
