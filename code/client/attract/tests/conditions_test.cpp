// The shot conditions: the plan's duration, the shot's class, the clickable's zone and
// the daylight at the shot's locations.
#include <gtest/gtest.h>

#include "AttractTestSupport.h"
#include "ShotConditions.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zstore/CreateStoredObject.h"

namespace {

using namespace AttractTest;
using ZMath::Vec2;
using ZMath::Vec3;

// Runs four shot conditions against shots built in memory and checks their verdicts. The duration
// and class conditions judge the shot and are called with a null clickable, while the sun and zone
// conditions also take a clickable that may stand on a node. Those two depend on objects named in
// the scene database, so a Scene has to exist before the named sun or zone is created in it.
// placeAt() moves a transform and then updates it, which the sun cases do before each verdict.
void placeAt(ZScene::Transform* transform, const Vec3<float>& position)
{
    transform->setPosition(position);
    ZScene::UpdateState placed;
    transform->update(nullptr, placed, 0);
}

TEST(ShotConditions, DurationAndClass)
{
    const uint32_t moon = symbol("Moon");
    HV::ShotDurationCondition upTo100(100.0f);
    struct Case {
        double seconds;
        bool passes;
    };
    // The limit itself passes: 100 seconds are accepted and 100.001 are not. planOf() cuts the
    // seconds to whole time units, so a failing case has to lie at least one unit above the limit.
    for (const Case& c : {Case{0, true}, Case{99.5, true}, Case{100, true}, Case{100.001, false}})
        EXPECT_EQ(upTo100.test(shotOf("s", moon, planOf(c.seconds).get()).get(), nullptr), c.passes) << c.seconds;
    // A shot without a plan fails, unlike one whose plan lasts 0 seconds.
    EXPECT_FALSE(upTo100.test(shotOf("no plan", moon).get(), nullptr));

    // The flag picks the sense of the test: true passes shots of the class, false passes the
    // others.
    HV::ShotClassCondition isMoon(moon, true);
    HV::ShotClassCondition notMoon(moon, false);
    const Ptr<HV::AttractShot> moonShot = shotOf("moon", moon);
    const Ptr<HV::AttractShot> marsShot = shotOf("mars", symbol("Mars"));
    EXPECT_TRUE(isMoon.test(moonShot.get(), nullptr));
    EXPECT_FALSE(isMoon.test(marsShot.get(), nullptr));
    EXPECT_FALSE(notMoon.test(moonShot.get(), nullptr));
    EXPECT_TRUE(notMoon.test(marsShot.get(), nullptr));
    // The moon shot in the first pair would pass on its own; the mars shot in the second pair
    // decides.
    EXPECT_FALSE(isMoon.testPair(moonShot.get(), nullptr, marsShot.get(), nullptr)) << "the last pair is judged";
}

TEST(ShotConditions, TheLocationsMustFaceTheSun)
{
    Scene scene;
    ASSERT_TRUE(scene.ready());
    // The condition is given no pointer to the sun, so this exact name in the scene's database is
    // what links the two.
    Ptr<ZScene::Transform> sun = ZStore::createStoredObject<ZScene::Transform>(
        scene.database(), "SunInvertibleTransform", ZScene::CTransform::kCLSID);
    // The body stays outside the database and reaches the condition through the clickable's node.
    Ptr<ZScene::Transform> body(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(sun && body);
    placeAt(body.get(), Vec3<float>(0.0f, 0.0f, 0.0f));
    Ptr<HV::Clickable> clickable = ZUtils::make<ClickableDouble>(symbol("Moon"), body.get());
    HV::LocationsLitCondition lit;

    // The body's frame is the identity: longitude 0, latitude 0 looks along +z.
    struct Case {
        uint32_t active;
        Vec2<float> location;
        Vec3<float> sun;
        bool passes;
    };
    // A sun at z 100 lights location (0, 0), one at z -100 does not, and one at x 100 stands at a
    // right angle to it and still passes. Turning the location by 180 in either coordinate points
    // it along -z, which swaps the results. With no active location there is nothing to fail, so
    // the first case passes with the sun behind.
    for (const Case& c :
         {Case{0, {0, 0}, {0, 0, -100}, true}, Case{1, {0, 0}, {0, 0, 100}, true}, Case{1, {0, 0}, {0, 0, -100}, false},
          Case{1, {0, 0}, {100, 0, 0}, true}, Case{1, {180, 0}, {0, 0, -100}, true},
          Case{1, {0, 180}, {0, 0, -100}, true}, Case{1, {180, 0}, {0, 0, 100}, false}}) {
        Ptr<HV::AttractShot> shot = shotOf("s", symbol("Moon"));
        shot->setActiveLocationCount(c.active);
        shot->setLocation1(c.location);
        placeAt(sun.get(), c.sun);
        EXPECT_EQ(lit.test(shot.get(), clickable.get()), c.passes)
            << c.active << " locations, the first at " << c.location.x << ", " << c.location.y << ", the sun at "
            << c.sun.x << ", " << c.sun.y << ", " << c.sun.z;
    }

    // Every active location must be lit: a second one on the night side fails the shot.
    Ptr<HV::AttractShot> shot = shotOf("two", symbol("Moon"));
    // Location 1 is left as created and is lit from here, as the last check shows, so the failure
    // comes from location 2.
    placeAt(sun.get(), Vec3<float>(0.0f, 0.0f, 100.0f));
    shot->setActiveLocationCount(2);
    shot->setLocation2(Vec2<float>(180.0f, 0.0f));
    EXPECT_FALSE(lit.test(shot.get(), clickable.get()));
    shot->setActiveLocationCount(1);
    EXPECT_TRUE(lit.test(shot.get(), clickable.get())) << "only the active locations count";
}

TEST(ShotConditions, TheClickableMustStandInTheMainZone)
{
    Scene scene;
    ASSERT_TRUE(scene.ready());
    HV::ClickableInMainZoneCondition inZone;
    const Ptr<HV::AttractShot> shot = shotOf("s", symbol("Moon"));
    Ptr<HV::Clickable> nowhere = ZUtils::make<ClickableDouble>(symbol("Moon"));
    // This has to run before the zone below is created: once the zone exists, the same clickable
    // fails.
    EXPECT_TRUE(inZone.test(shot.get(), nowhere.get())) << "no zone and no container count as the same";

    Ptr<ZScene::Zone> zone =
        ZStore::createStoredObject<ZScene::Zone>(scene.database(), "UniverseInvertibleZone", ZScene::CZone::kCLSID);
    // A zone outside the database: standing in some zone is not enough, it has to be the named
    // one.
    Ptr<ZScene::Zone> other(ZScene::CZone::kCLSID);
    ASSERT_TRUE(zone && other);
    EXPECT_FALSE(inZone.test(shot.get(), nowhere.get()));

    Ptr<ZScene::Transform> inside(ZScene::CTransform::kCLSID);
    Ptr<ZScene::Transform> elsewhere(ZScene::CTransform::kCLSID);
    // The two transforms differ in nothing but the zone that holds them.
    ASSERT_EQ(zone->addNode(inside.get()), ZUtils::kSuccess);
    ASSERT_EQ(other->addNode(elsewhere.get()), ZUtils::kSuccess);
    EXPECT_TRUE(inZone.test(shot.get(), ZUtils::make<ClickableDouble>(symbol("Moon"), inside.get()).get()));
    EXPECT_FALSE(inZone.test(shot.get(), ZUtils::make<ClickableDouble>(symbol("Moon"), elsewhere.get()).get()));
}

} // namespace
