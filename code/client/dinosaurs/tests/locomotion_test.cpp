// The body set-up and the foot step over a toy body in a database: the body is cloned
// under the dinosaur with its feet found by their helpers' names, the first update
// records the feet, and once the first foot steps have settled a planted foot stays
// where it was while the animation (here the test) moves it back under the body, so
// that the body walks forward.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "DinosaurImpl.h"
#include "ToyBody.h"
#include "dinosaurbody/DinosaurBody.h"
#include "zanimation/Animation.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/Node.h"
#include "zscene/SceneContext.h"
#include "zscenetest/StepContext.h"
#include "zshell/Attribute.h"
#include "ztest/TestSupport.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

class LocomotionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uri = "file://" + folder.file("bodies.zml2");
        database = ZStore::CDatabase(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
    }

    // A dinosaur of the body, set up by its activation.
    HV::DinosaurImpl* dinosaurOf(const char* body)
    {
        EXPECT_EQ(dinosaur->setBody(body), ZUtils::kSuccess);
        node.query(dinosaur.get());
        node->activate();
        return static_cast<HV::DinosaurImpl*>(dinosaur.get());
    }

    // The copy of the body under the dinosaur.
    Ptr<ZScene::Container> bodyCopy() { return DinosaurTest::bodyCopyOf(dinosaur.get()); }

    void update()
    {
        ZScene::UpdateState state;
        node->update(step.get(), state, 0);
    }

    ZTest::TempFolder folder;
    std::string uri;
    Ptr<ZStore::Database> database;
    Ptr<HV::Dinosaur> dinosaur{HV::CDinosaur::kCLSID};
    Ptr<ZScene::Node> node;
    Ptr<ZSceneTest::StepContext> step = ZUtils::make<ZSceneTest::StepContext>(0.1f);
};

TEST_F(LocomotionTest, SetUpClonesTheBodyAndFindsTheFeetOfTheSpecies)
{
    struct Case {
        const char* body;
        const char* species;
        uint32_t feet;
    };
    for (const Case& c : {Case{"gastonia_1", "gastonia", 4}, Case{"acrocanth_1", "acrocanth", 2}})
        DinosaurTest::writeToyBody(database.get(), c.body, c.species, 4);
    for (const Case& c : {Case{"gastonia_1", "gastonia", 4}, Case{"acrocanth_1", "acrocanth", 2}}) {
        dinosaur = Ptr<HV::Dinosaur>(HV::CDinosaur::kCLSID);
        HV::DinosaurImpl* made = dinosaurOf(c.body);
        for (uint32_t foot = 0; foot < HV::kMaxFeet; ++foot)
            EXPECT_EQ(made->hasFoot(foot), foot < c.feet) << c.body << " foot " << foot;
        ASSERT_TRUE(bodyCopy());
        // A second activation builds nothing again.
        node->deactivate();
        node->activate();
        Ptr<ZScene::Container> container;
        container.query(dinosaur.get());
        Ptr<ZUtils::UnknownCollector> nodes;
        container->getNodes(nodes.put());
        EXPECT_EQ(nodes->remaining(), 2u);
    }
}

TEST_F(LocomotionTest, APlantedFootStaysFixedAsTheBodyWalksOverIt)
{
    DinosaurTest::writeToyBody(database.get(), "gastonia_1", "gastonia", 4);
    HV::DinosaurImpl* walker = dinosaurOf("gastonia_1");
    walker->setSimulating(false);
    Ptr<ZScene::Container> body = bodyCopy();
    ASSERT_TRUE(body);
    // At phase 0 of the walk the front left foot is the first that stands.
    Ptr<ZScene::Transform> leg = DinosaurTest::legOf(body.get(), 1);
    ASSERT_TRUE(leg);
    Ptr<ZShell::AttributeProvider> legAttributes;
    legAttributes.query(leg.get());
    Ptr<ZShell::Attribute> legWorld;
    ASSERT_EQ(legAttributes->getAttribute(ZScene::kAttrWorldMatrix, 0, legWorld.put()), ZUtils::kSuccess);

    auto strideBack = [&] {
        Vec3f position;
        leg->getPosition(position);
        leg->setPosition(position - Vec3f(0.0f, 0.0f, 0.2f)); // 10 world units at the body's scale
    };
    update(); // records the feet
    // The first five foot steps settle without root motion: the body stays.
    const Vec3f start = walker->behaviour().position;
    for (int i = 0; i < 5; ++i) {
        strideBack();
        update();
    }
    EXPECT_EQ(walker->behaviour().position, start);
    for (int i = 0; i < 5; ++i) {
        const Vec3f footBefore = legWorld->getMatrix4f()->position();
        const Vec3f bodyBefore = walker->behaviour().position;
        strideBack();
        update();
        const Vec3f footAfter = legWorld->getMatrix4f()->position();
        EXPECT_NEAR((footAfter - footBefore).length(), 0.0f, 0.01f) << "step " << i;
        const Vec3f moved = walker->behaviour().position - bodyBefore;
        EXPECT_NEAR(ZMath::dot(moved, walker->behaviour().heading), 10.0f, 0.01f) << "step " << i;
    }
}

// The body of a gastonia whose front left leg walks by the animations.
class AnimatedWalkTest : public LocomotionTest {
protected:
    void SetUp() override
    {
        LocomotionTest::SetUp();
        Ptr<ZScene::Container> body = DinosaurTest::writeToyBody(database.get(), "gastonia_1", "gastonia", 4);
        DinosaurTest::writeToyAnimations(database.get(), body.get(), 1);
        walker = dinosaurOf("gastonia_1");
        ASSERT_TRUE(walker->animator());
    }

    // One frame: the engine's tick moves the animations on, then the scene updates.
    void frame()
    {
        ticks->tick(0.1f);
        update();
    }

    HV::DinosaurImpl* walker = nullptr;
    ZMessage::CTickBroadcaster ticks;
};

TEST_F(AnimatedWalkTest, PlaysTheWalkAtARateOfItsSpeed)
{
    walker->setSimulating(false);
    EXPECT_EQ(walker->currentEntry(), 0u);
    Ptr<ZAnimation::Animation> playing;
    EXPECT_EQ(walker->animator()->getAnimation(playing.put()), ZUtils::kSuccess);
    update();
    struct Case {
        float speed;
        float rate;
    };
    // 1.68 per unit of speed, between 0.2 and 3.
    for (const Case& c : {Case{0.9f, 1.512f}, Case{3.0f, 3.0f}, Case{0.1f, 0.2f}}) {
        walker->setSpeed(c.speed);
        frame();
        EXPECT_NEAR(walker->animator()->getTimeScale(), c.rate, 1.0e-5f) << c.speed;
    }
}

TEST_F(AnimatedWalkTest, WalksForwardCycleAfterCycle)
{
    update();
    const Vec3f start = walker->behaviour().position;
    for (int i = 0; i < 40; ++i) {
        const float blend = dinosaur->getTurnBlend();
        frame();
        // The turn blend follows the turn rate by at most 0.6 a second.
        EXPECT_LE(fabsf(dinosaur->getTurnBlend() - blend), 0.06f + 1.0e-6f);
        EXPECT_LE(fabsf(dinosaur->getTurnBlend()), 1.5f);
    }
    // Four seconds of walking at 1.5 cycles a second or more.
    EXPECT_EQ(walker->currentEntry(), 0u);
    EXPECT_GT((walker->behaviour().position - start).length(), 100.0f);
    EXPECT_TRUE(isfinite(walker->behaviour().position.x));
}

TEST_F(AnimatedWalkTest, APausedDinosaurHoldsStillUntilResumed)
{
    for (int i = 0; i < 10; ++i)
        frame();
    dinosaur->pause();
    frame();
    const Vec3f held = walker->behaviour().position;
    EXPECT_EQ(walker->animator()->getTimeScale(), 0.0f);
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(walker->behaviour().position, held);
    dinosaur->resume();
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_NE(walker->behaviour().position, held);
}

TEST_F(AnimatedWalkTest, LeavesAPairOfBallsBelowItsParentAtEachTouchDown)
{
    Ptr<ZScene::Container> zone(DinosaurTest::kToyBodyClass);
    ASSERT_TRUE(zone);
    ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, zone.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    auto nodesBelow = [&] {
        Ptr<ZUtils::UnknownCollector> nodes;
        zone->getNodes(nodes.put());
        return nodes->remaining();
    };
    update();
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(nodesBelow(), 0u);
    dinosaur->setShowFootsteps(true);
    for (int i = 0; i < 20; ++i)
        frame();
    // Two marks and two balls for each touch-down.
    const uint32_t marks = nodesBelow();
    EXPECT_GT(marks, 0u);
    EXPECT_EQ(marks % 4, 0u);
    // The marks hang from the zone they are in: taken out, they let it go.
    Ptr<ZUtils::UnknownCollector> nodes;
    zone->getNodes(nodes.put());
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    while (nodes->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
        Ptr<ZScene::Node> mark;
        mark.query(item);
        item->release();
        mark->setInput(ZScene::kAttrWorldMatrix, 0, nullptr, 0, 0);
        zone->removeNode(mark.get());
    }
    node->setInput(ZScene::kAttrWorldMatrix, 0, nullptr, 0, 0);
}

// The world's gastonia (its body and walks made by code) given a home: over half an
// hour of simulated frames the feet carry it over 10,000 units, the behaviour turns it,
// and it keeps near its home all the while (its walks' turning variants shift the
// stride to the side and do not turn the body: turned by them alone it walked straight
// on, 10,000 units from home after ten minutes).
TEST_F(LocomotionTest, AWalkingGastoniaGivenAHomeStaysNearItForHalfAnHour)
{
    ASSERT_TRUE(HV::writeGastoniaBody(database.get(), "gastonia_1"));
    HV::DinosaurImpl* walker = dinosaurOf("gastonia_1");
    ASSERT_TRUE(walker->animator());
    walker->behaviour().homeRadius = 1200.0f;
    ZMessage::CTickBroadcaster ticks;
    update();
    float farthest = 0.0f, walked = 0.0f;
    Vec3f last = walker->behaviour().position;
    for (int i = 0; i < 18000; ++i) {
        ticks->tick(0.1f);
        step->nextFrame();
        update();
        const Vec3f at = walker->behaviour().position;
        walked += (at - last).length();
        last = at;
        farthest = fmaxf(farthest, Vec3f(at.x, 0.0f, at.z).length());
    }
    EXPECT_GT(walked, 10000.0f) << "it walks";
    EXPECT_LT(farthest, 1.1f * 1200.0f);
}

// The world's herd: five gastonias of its body set out a few body lengths apart around
// their home (the world's spots and home radius), neighbours of one another through the
// bins. Over an hour of simulated frames, walking and resting as they choose, every one
// stays near the home all the while: the herd's shot, which looks down on the home,
// finds it however long the program has run.
TEST_F(LocomotionTest, TheWorldsHerdStaysNearItsHomeForAnHour)
{
    constexpr float kHome = 1200.0f;
    // In model units, as the world stores them.
    const float spots[][2] = {{0.0f, 0.0f}, {6.0f, 3.0f}, {-5.0f, 4.0f}, {3.0f, -6.0f}, {-4.0f, -5.0f}};
    ASSERT_TRUE(HV::writeGastoniaBody(database.get(), "gastonia_1"));
    std::vector<Ptr<HV::Dinosaur>> herd;
    std::vector<Ptr<ZScene::Node>> nodes;
    for (const auto& spot : spots) {
        herd.emplace_back(HV::CDinosaur::kCLSID);
        Ptr<ZShell::AttributeProvider> attributes;
        Ptr<ZShell::Attribute> position;
        ASSERT_EQ(attributes.query(herd.back().get()), ZUtils::kSuccess);
        ASSERT_EQ(attributes->getAttribute(ZScene::kAttrPosition, 0, position.put()), ZUtils::kSuccess);
        position->setVec3f(Vec3f(spot[0], 0.0f, spot[1]));
        ASSERT_EQ(herd.back()->setBody("gastonia_1"), ZUtils::kSuccess);
        nodes.emplace_back();
        nodes.back().query(herd.back().get());
        nodes.back()->activate();
        static_cast<HV::DinosaurImpl*>(herd.back().get())->behaviour().homeRadius = kHome;
    }
    ZMessage::CTickBroadcaster ticks;
    auto frame = [&] {
        ZScene::UpdateState state;
        for (const Ptr<ZScene::Node>& each : nodes)
            each->update(step.get(), state, 0);
    };
    frame();
    float farthest = 0.0f, walked = 0.0f;
    int resting = 0;
    std::vector<Vec3f> last;
    for (const Ptr<HV::Dinosaur>& each : herd)
        last.push_back(static_cast<HV::DinosaurImpl*>(each.get())->behaviour().position);
    for (int i = 0; i < 36000; ++i) {
        ticks->tick(0.1f);
        step->nextFrame();
        frame();
        for (size_t k = 0; k < herd.size(); ++k) {
            const HV::DinosaurBehaviour& b = static_cast<HV::DinosaurImpl*>(herd[k].get())->behaviour();
            ASSERT_TRUE(isfinite(b.position.x) && isfinite(b.position.z)) << "frame " << i;
            walked += (b.position - last[k]).length();
            last[k] = b.position;
            farthest = fmaxf(farthest, Vec3f(b.position.x, 0.0f, b.position.z).length());
            resting += b.dinoState == HV::kResting ? 1 : 0;
        }
    }
    EXPECT_GT(walked, 50000.0f) << "they walk";
    EXPECT_GT(resting, 0) << "they rest too";
    EXPECT_LT(farthest, 1.1f * kHome);
}

// A frame of a scene whose simulation centre (the viewpoint) is a transform.
struct SceneFrame {
    SceneFrame() { scene->addSimulationCenter(viewpoint.get()); }

    void lookFrom(const Vec3f& position)
    {
        viewpoint->setPosition(position);
        ZScene::UpdateState state;
        viewpoint->update(nullptr, state, 0);
    }

    ZScene::CSceneContext scene;
    ZScene::CTransform viewpoint;
    // A tenth of a second with the scene as the source.
    Ptr<ZSceneTest::StepContext> step = ZUtils::make<ZSceneTest::StepContext>(0.1f, scene.get());
};

TEST_F(AnimatedWalkTest, BeyondTheViewDistanceNothingRunsNorIsDrawn)
{
    SceneFrame far;
    far.lookFrom(Vec3f(600000.0f, 0.0f, 0.0f));
    update();
    for (int i = 0; i < 10; ++i)
        frame();
    const Vec3f held = walker->behaviour().position;
    const float blend = dinosaur->getTurnBlend();
    for (int i = 0; i < 10; ++i) {
        ticks->tick(0.1f);
        ZScene::UpdateState state;
        node->update(far.step.get(), state, 0);
        EXPECT_TRUE(state.wantsUpdate);
    }
    EXPECT_FALSE(dinosaur->isVisible());
    EXPECT_EQ(walker->behaviour().position, held);
    EXPECT_EQ(dinosaur->getTurnBlend(), blend);
    Ptr<ZRender::Renderable> renderable;
    renderable.query(dinosaur.get());
    EXPECT_EQ(renderable->scheduleRender(nullptr, nullptr, nullptr, nullptr, 0), ZUtils::kFalse);
    // Within 500000 of the viewpoint it runs again.
    far.lookFrom(Vec3f(499000.0f, 0.0f, 0.0f));
    for (int i = 0; i < 10; ++i) {
        ticks->tick(0.1f);
        ZScene::UpdateState state;
        node->update(far.step.get(), state, 0);
    }
    EXPECT_TRUE(dinosaur->isVisible());
    EXPECT_NE(walker->behaviour().position, held);
}

} // namespace
