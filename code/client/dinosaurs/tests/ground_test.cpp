// The ground under a dinosaur: the surface of the planet of its zone along the line
// from the planet's centre, taken into the dinosaur's parent's space; the position's
// own height while the planet gives no surface; 0 without a planet in its zone.
#include <gtest/gtest.h>
#include <math.h>

#include <string>

#include "DinosaurImpl.h"
#include "planet/Planet.h"
#include "zrender/Renderable.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenetest/StepContext.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

class DinosaurGround : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string uri = "file://" + folder.file("ground.zml2");
        database = ZStore::CDatabase(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        walker = static_cast<HV::DinosaurImpl*>(dinosaur.get());
        Ptr<ZScene::Node> node;
        ASSERT_EQ(node.query(dinosaur.get()), ZUtils::kSuccess);
        ASSERT_EQ(zone->addNode(node.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        zone = nullptr;
        planet = nullptr;
        ZStore::CDatabaseManager manager;
        manager->disconnect(database.get());
    }
    // A planet of the dinosaur's zone.
    void addPlanet()
    {
        database->createObject(0, "Earth", HV::kPlanetClass, HV::Planet::kIID, planet.putVoid());
        ASSERT_TRUE(planet);
        ASSERT_EQ(zone->addNode(planet.get()), ZUtils::kSuccess);
    }
    // The planet, its centre placed `depth` below the parent's origin.
    void makePlanet(float depth)
    {
        addPlanet();
        Ptr<ZScene::Transform> place;
        database->createObject(0, "planet place", ZScene::CTransform::kCLSID, ZScene::Transform::kIID, place.putVoid());
        ASSERT_TRUE(place);
        place->setPosition(Vec3f(0.0f, -depth, 0.0f));
        ZScene::UpdateState state;
        place->update(step.get(), state, 0);
        ASSERT_EQ(planet->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
    }
    // The planet's root faces, which its first scheduling builds.
    void buildSurface()
    {
        Ptr<ZRender::Renderable> renderable;
        ASSERT_EQ(renderable.query(planet.get()), ZUtils::kSuccess);
        renderable->scheduleRender(nullptr, nullptr, nullptr, nullptr, 0);
    }

    ZTest::TempFolder folder;
    Ptr<ZStore::Database> database;
    Ptr<HV::Planet> planet;
    Ptr<HV::Dinosaur> dinosaur{HV::CDinosaur::kCLSID};
    Ptr<ZScene::Zone> zone{ZScene::CZone::kCLSID};
    HV::DinosaurImpl* walker = nullptr;
    Ptr<ZSceneTest::StepContext> step = ZUtils::make<ZSceneTest::StepContext>(0.1f);
};

TEST_F(DinosaurGround, WithoutThePlanetTheGroundIsTheParentsOrigin)
{
    EXPECT_EQ(walker->groundHeight(Vec3f(10.0f, 7.0f, -3.0f)), 0.0f);
}

// A planet of the database outside the dinosaur's zone is some other body's.
TEST_F(DinosaurGround, APlanetOutsideItsZoneIsNotItsGround)
{
    for (const char* name : {"Earth120m", "DemoPlanet"}) {
        Ptr<HV::Planet> elsewhere;
        database->createObject(0, name, HV::kPlanetClass, HV::Planet::kIID, elsewhere.putVoid());
        ASSERT_TRUE(elsewhere);
    }
    EXPECT_EQ(walker->groundHeight(Vec3f(10.0f, 7.0f, -3.0f)), 0.0f);
}

TEST_F(DinosaurGround, APlanetWithoutASurfaceOrAPlaceLeavesTheHeight)
{
    addPlanet();
    EXPECT_EQ(walker->groundHeight(Vec3f(0.0f, 7.0f, 0.0f)), 7.0f) << "its world-matrix input is not bound";
}

TEST_F(DinosaurGround, TheGroundIsThePlanetsSurfaceUnderThePosition)
{
    // The planet's centre its radius below the parent's origin: the origin is on the
    // surface, and the ground falls away from it as a sphere's does.
    const float radius = Ptr<HV::Planet>(HV::kPlanetClass)->getInitialRadius();
    ASSERT_GT(radius, 1000.0f);
    makePlanet(radius);
    EXPECT_EQ(walker->groundHeight(Vec3f(0.0f, 7.0f, 0.0f)), 7.0f) << "no surface before its root faces";
    buildSurface();

    struct Case {
        const char* name;
        Vec3f position;
    };
    for (const Case& c :
         {Case{"above the origin", Vec3f(0.0f, 7.0f, 0.0f)}, Case{"far out along x", Vec3f(100000.0f, 7.0f, 0.0f)},
          Case{"below ground along z", Vec3f(1.0f, -500.0f, -50000.0f)}}) {
        SCOPED_TRACE(c.name);
        // The point of the sphere on the line from its centre, (0, -radius, 0).
        const double x = c.position.x, y = double(c.position.y) + radius, z = c.position.z;
        const double length = sqrt(x * x + y * y + z * z);
        const double expected = double(radius) * y / length - double(radius);
        EXPECT_NEAR(walker->groundHeight(c.position), expected, 2.0);
    }
}

} // namespace
