// The scene fix-up when the start-up ends: the orbiter and the markup drawers join the
// zone, the orbiter moves the stored orbits of the open databases, and the era chooses
// the date.
#include <gtest/gtest.h>

#include "NavigatorTestSupport.h"
#include "misc/AppServices.h"
#include "orbit/Orbiter.h"
#include "planet/PlanetManager.h"
#include "zscene/Zone.h"
#include "zscenehelp/NodeBase.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

using namespace NavigatorTest;
using ZUtils::kSuccess;

// Stands in for the markup library's hoop and pole drawers (one each per process).
class DrawerDouble final : public ZScene::NodeBaseExt<ZUtils::Implement<ZScene::Node, ZScene::Cloneable>> {
public:
    // The tests check only that the drawers are in the zone, so there is nothing to do on an
    // update.
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
};

// Registered under the drawer's own class identifier, so creating that class gives the double. As
// a namespace-scope object it registers before any test runs. The factory has to be a singleton
// one: the orbiter test creates the drawer again by class and expects the very pointer that the
// navigator put into the zone.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<DrawerDouble>> sHoopDrawer(HV::CHoopRenderer::kCLSID,
                                                                                          "HV::CHoopRenderer",
                                                                                          "Hoop renderer",
                                                                                          "navigator_tests");
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<DrawerDouble>> sPoleDrawer(HV::CPoleRenderer::kCLSID,
                                                                                          "HV::CPoleRenderer",
                                                                                          "Pole renderer",
                                                                                          "navigator_tests");

// The nodes of the zone, in its order.
std::vector<ZScene::Node*> nodesOf(ZScene::Zone* zone)
{
    // The returned pointers hold no reference, since those taken in the loop are released there.
    // They may be used only while the zone keeps its nodes.
    std::vector<ZScene::Node*> found;
    ZUtils::UnknownCollector* nodes = nullptr;
    zone->getNodes(&nodes);
    ZUtils::Unknown* node = nullptr;
    while (nodes && nodes->next(1, &node, nullptr) == kSuccess) {
        Ptr<ZScene::Node> each;
        // An object that does not answer as a node is left out of the list, but its reference is
        // still released below.
        if (ZUtils::succeeded(each.query(node)))
            found.push_back(each.get());
        node->release();
    }
    // The collector stays null when the zone hands out none; the result is then an empty list.
    if (nodes)
        nodes->release();
    return found;
}

struct NavigatorSceneTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(date);
        speed = date->getSpeed();
        // With speed 0 the date does not run on by itself, so the tests can compare dates exactly.
        // The speed found here is put back in TearDown.
        date->setSpeed(0.0f);
        date->setJulianDate(2451545.0);
    }
    // The date and the planet manager are reached by class and can outlive a test, so the old
    // speed is restored and the manager is made to let go of this test's navigator.
    void TearDown() override
    {
        date->setSpeed(speed);
        Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
        if (planets)
            planets->setNavigator(nullptr);
    }
    // A navigator of the era taken through its start-up, which leaves it loading.
    Ptr<HV::Navigator> loadingNavigator(int32_t era, ZScene::Zone* zone = nullptr)
    {
        Ptr<HV::Navigator> navigator = startedNavigator(era, zone);
        // EXPECT rather than ASSERT, because the fatal form can only be used in functions that
        // return void.
        EXPECT_EQ(implOf(navigator.get())->getCurrentState(), HV::kStateLoading);
        return navigator;
    }

    Ptr<HV::Date> date{HV::kDateClass};
    float speed = 1.0f;
};

TEST_F(NavigatorSceneTest, TheEraChoosesTheDate)
{
    // The returned navigator is dropped at once; what is checked is the date that its start-up
    // left behind.
    loadingNavigator(0);
    EXPECT_EQ(date->getJulianDate(), date->getRealJulianDate()) << "era 0: the present";
    loadingNavigator(-120);
    EXPECT_EQ(date->getJulianDate(), 208.60352);
    double randomDates[2] = {};
    for (int32_t era : {5, 7}) {
        SCOPED_TRACE(era);
        // This lies outside the accepted range of 0 to 1000, so a navigator that left the date
        // alone would fail the checks below.
        date->setJulianDate(-1.0);
        loadingNavigator(era);
        // The comparison serves as the index: era 5 fills element 0 and era 7 element 1.
        randomDates[era == 7] = date->getJulianDate();
        EXPECT_GE(randomDates[era == 7], 0.0);
        EXPECT_LE(randomDates[era == 7], 1000.0);
    }
    EXPECT_NE(randomDates[0], randomDates[1]) << "each random era draws a date of its own";
}

// Stored in a scene database: a simple orbit and a sub-solar orbit that the orbiter
// then places, and the Earth's orbit that the prehistoric era lays into the ecliptic.
TEST_F(NavigatorSceneTest, OrbiterJoinsTheZoneAndMovesTheStoredOrbits)
{
    // Declared before the database, so the folder is destroyed after it, once the file in it is no
    // longer in use.
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("sky.z2");
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    Ptr<HV::SimpleOrbit> circle;
    Ptr<ZScene::Transform> transform;
    Ptr<HV::KeplerianElementalOrbit> earth;
    ASSERT_EQ(database->createObject(0, nullptr, HV::CSimpleOrbit::kCLSID, HV::SimpleOrbit::kIID, circle.putVoid()),
              kSuccess);
    ASSERT_EQ(
        database->createObject(0, nullptr, ZScene::CTransform::kCLSID, ZScene::Transform::kIID, transform.putVoid()),
        kSuccess);
    // Of the five stored objects this is the only one with a name, and the only one whose elements
    // the start-up is expected to change.
    ASSERT_EQ(database->createObject(0, "EarthPositionInvertibleTransformOrbit", HV::CKeplerianElementalOrbit::kCLSID,
                                     HV::KeplerianElementalOrbit::kIID, earth.putVoid()),
              kSuccess);
    circle->setRadius(10.0f);
    circle->setPeriod(1.0f);
    circle->setTransform(transform.get());
    Ptr<HV::SubSolarOrbit> sun;
    Ptr<ZScene::Transform> sunPlace;
    ASSERT_EQ(database->createObject(0, nullptr, HV::CSubSolarOrbit::kCLSID, HV::SubSolarOrbit::kIID, sun.putVoid()),
              kSuccess);
    ASSERT_EQ(
        database->createObject(0, nullptr, ZScene::CTransform::kCLSID, ZScene::Transform::kIID, sunPlace.putVoid()),
        kSuccess);
    sun->setDistance(1e6f);
    sun->setTransform(sunPlace.get());
    // The values are all different, so a mixed-up pair of elements would show. The inclination and
    // its change per century are the 3 and 4, which the prehistoric era is to clear.
    earth->setElements(1.0f, 2.0f, 0.01f, 0.02f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f,
                       14.0f);

    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ASSERT_TRUE(zone);
    // The orbits are stored before this call, since the start-up is what changes the Earth's
    // orbit. The era is negative because that change belongs to the prehistoric one.
    Ptr<HV::Navigator> navigator = loadingNavigator(-120, zone.get());

    Ptr<HV::Orbiter> orbiter(HV::COrbiter::kCLSID);
    Ptr<ZScene::Node> hoops(HV::CHoopRenderer::kCLSID), poles(HV::CPoleRenderer::kCLSID);
    const std::vector<ZScene::Node*> nodes = nodesOf(zone.get());
    // Stepping back three places from the end is valid only with at least three nodes.
    ASSERT_GE(nodes.size(), 3u);
    // Only the tail is compared, so nodes that were added to the zone earlier do not matter.
    EXPECT_EQ(std::vector<ZScene::Node*>(nodes.end() - 3, nodes.end()),
              (std::vector<ZScene::Node*>{orbiter.get(), hoops.get(), poles.get()}))
        << "the orbiter, then the hoop and pole drawers, added last";

    // Set after the start-up, which put the date at 208.60352. The value is a quarter of 365.25
    // days, so the circle with period 1 has made a quarter turn and its whole radius of 10 lies
    // along negative z.
    date->setJulianDate(91.3125);
    ZScene::UpdateState state;
    // One direct update has to place both stored orbits, the circle and the sub-solar one.
    orbiter->update(nullptr, state, 0);
    ZMath::Vec3<float> at;
    transform->getPosition(at);
    EXPECT_NEAR(at.z, -10.0f, 1e-4f);
    ZMath::Vec3<float> sunAt, expectedSun;
    sunPlace->getPosition(sunAt);
    // The expected place comes from the orbit itself for the same date, so the floats must match
    // exactly, whereas the circle above is given a tolerance.
    ASSERT_EQ(sun->getPosition(91.3125, expectedSun), kSuccess);
    EXPECT_EQ(sunAt.x, expectedSun.x);
    EXPECT_EQ(sunAt.y, expectedSun.y);
    EXPECT_EQ(sunAt.z, expectedSun.z);

    EXPECT_EQ(earth->getInclination0(), 0.0f);
    EXPECT_EQ(earth->getInclinationPC(), 0.0f);
    const float kept[] = {earth->getSemiMajorAxis0(),
                          earth->getSemiMajorAxisPC(),
                          earth->getEccentricity0(),
                          earth->getEccentricityPC(),
                          earth->getMeanLongitude0(),
                          earth->getMeanLongitudePC(),
                          earth->getLongitudeOfPeriapsis0(),
                          earth->getLongitudeOfPeriapsisPC(),
                          earth->getLongitudeOfAscendingNode0(),
                          earth->getLongitudeOfAscendingNodePC(),
                          earth->getMeanAnomalyB(),
                          earth->getMeanAnomalyC(),
                          earth->getMeanAnomalyS(),
                          earth->getMeanAnomalyF()};
    // These are the values given to setElements without the 3 and 4, in the same order as the
    // getters above: after 0.02 the list goes on with 5.
    const float expected[] = {1.0f, 2.0f, 0.01f, 0.02f, 5.0f,  6.0f,  7.0f,
                              8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(kept[i], expected[i]) << i;
}

} // namespace
