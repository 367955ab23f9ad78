// The stand-ins of the subsystems the planet calls keep their interfaces' contracts.
#include <gtest/gtest.h>

#include "SubsystemDoubles.h"

namespace {

// The second removal also shows that the refused add left nothing behind: had it stored the set
// twice, that removal would succeed.
TEST(SubsystemDoubles, ShadowCastSetManagerRefusesDoubleAddsAndAbsentRemoves)
{
    auto manager = ZUtils::make<PlanetTest::ShadowCastSetManagerDouble>();
    auto set = ZUtils::make<PlanetTest::ShadowCastSetDouble>();
    EXPECT_EQ(manager->addShadowCastSet(set.get()), ZUtils::kSuccess);
    EXPECT_EQ(manager->addShadowCastSet(set.get()), ZUtils::kFailure);
    EXPECT_EQ(manager->removeShadowCastSet(set.get()), ZUtils::kSuccess);
    EXPECT_EQ(manager->removeShadowCastSet(set.get()), ZUtils::kFailure);
}

TEST(SubsystemDoubles, RenderHelperKnowsItsMainProfile)
{
    auto helper = ZUtils::make<PlanetTest::RenderHelperDouble>();
    // With no main profile set, null matches it.
    EXPECT_TRUE(helper->isMainProfile(nullptr)) << "no main profile yet";
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    // Success does not mean that there is a profile: the caller has to look at the pointer as
    // well.
    EXPECT_EQ(helper->getMainProfile(profile.put()), ZUtils::kSuccess);
    EXPECT_FALSE(profile);
}

TEST(SubsystemDoubles, NavigatorAndStarAnswerTheirInterfaces)
{
    auto navigator = ZUtils::make<PlanetTest::NavigatorDouble>();
    ZUtils::Ptr<HV::Navigator> asNavigator;
    // Goes through queryInterface, so the double has to answer to the interface's id and not just
    // derive from it.
    EXPECT_EQ(navigator->queryInterface(HV::Navigator::kIID, reinterpret_cast<void**>(asNavigator.put())),
              ZUtils::kSuccess);
    EXPECT_FALSE(asNavigator->isSceneSetUp());
    ZUtils::Ptr<ZScene::Camera> camera;
    // Unlike the main profile above, a missing camera is a failure, and the pointer stays null.
    EXPECT_EQ(asNavigator->getCamera(camera.put()), ZUtils::kFailure);
    EXPECT_FALSE(camera);

    auto star = ZUtils::make<PlanetTest::StarDouble>();
    ZUtils::Ptr<HV::Star> asStar;
    EXPECT_EQ(star->queryInterface(HV::Star::kIID, reinterpret_cast<void**>(asStar.put())), ZUtils::kSuccess);
}

} // namespace
