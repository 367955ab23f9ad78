// The shadow cast set on the null device: its lists and lights, the fitting of a spot
// light to what the camera sees of the receivers (which casters count, the cone values
// written for the opaque or the transparent set, the distance and cascade count handed
// back), the early answers, shadows off, and the stored versions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "MainProfile.h"
#include "StoredForm.h"
#include "planet/Planet.h"
#include "planet/ShadowCastSets.h"
#include "render/HVCascadeRender.h"
#include "render/HVSpotLight.h"
#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/StoredVersions.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/StepContext.h"
#include "zscenetest/TestNodes.h"
#include "ztest/TestSupport.h"

namespace {

using RenderTest::persistent;
using ZUtils::Ptr;

// The range the light reports once setEnabled(false) has run. It is given as a bit pattern so that
// ShadowsOffTurnsTheLightsOffAndOutOfReach can compare it with EXPECT_EQ, with no decimal rounding
// in between.
const float kUnfittedRange = std::bit_cast<float>(0x58064BA2u);

// Places a caster or receiver by its extents alone. Several tests pass boxNode(...).get() straight
// to addNode and drop their own reference at the end of that statement, so they rely on the set
// holding one.
Ptr<ZScene::Node> boxNode(const ZMath::Box3f& box)
{
    auto node = ZUtils::make<ZSceneTest::Leaf>("box", nullptr);
    node->giveBox = true;
    node->box = box;
    return Ptr<ZScene::Node>(static_cast<ZScene::Node*>(node.get()));
}

// The camera and the light sit at the origin looking along +z; the receivers fill
// x, y -1..1 and z 10..11.
struct ShadowCastSetTest : ::testing::Test {
    // CasterTest also calls this by hand between its two passes, so it must restore every light
    // value a fit may have written: both cone sets go back to angle 0.25 and range 50, the values
    // looked for when nothing was fitted.
    void SetUp() override
    {
        ASSERT_TRUE(set);
        ASSERT_TRUE(planet);
        // The clips 1 and 1000 enclose all receiver boxes meant to be seen, from the fixture's at
        // z 10..11 to the one reaching z 600 in the planet test.
        camera->setFrontClip(1.0f);
        camera->setBackClip(1000.0f);
        light->setShadows(1);
        for (uint32_t s = 0; s < 2; ++s) {
            light->setConeMaxAngle(s, 0.25f);
            light->setConeRange(s, 50.0f);
        }
    }
    // Prepares a fit except for the caster, which each test adds itself. The planet is named only
    // as main planet here, not as a receiver, which is why the cascade count stays 1 unless a test
    // also adds it with addNode.
    void fill(bool transparent)
    {
        set->setMainPlanet(planet.get());
        set->addShadowLight(light.get(), transform.get());
        // The flags do not line up between the two calls: a receiver is the second flag of addNode
        // but the third of addTransparentNode, while a caster is the first flag of both.
        if (transparent)
            set->addTransparentNode(receiver.get(), false, false, true);
        else
            set->addNode(receiver.get(), false, true, false);
    }
    // Picks the variant by a bool so that a test can loop over both. The distance and the count
    // belong to the caller: a fit that stops early must leave them as they came in, so callers set
    // them beforehand.
    ZUtils::Result fit(bool transparent, float& farDistance, uint32_t& cascades)
    {
        return transparent ? set->updateTransparentShadowLights(device.get(), camera.get(), farDistance, cascades, 4)
                           : set->updateShadowLights(device.get(), camera.get(), farDistance, cascades, 4);
    }

    ZSceneTest::NullDevice device;
    // CasterTest replaces this set for each variant; the other members live through the whole
    // test.
    Ptr<HV::ShadowCastSet> set = ZTest::create<HV::ShadowCastSet>(HV::kShadowCastSetClass);
    Ptr<HV::Planet> planet = ZTest::create<HV::Planet>(HV::kPlanetClass);
    Ptr<ZScene::Camera> camera = ZTest::create<ZScene::Camera>(ZScene::CCamera::kCLSID);
    Ptr<HV::HVSpotLight> light = ZTest::create<HV::HVSpotLight>(HV::kHVSpotLightClass);
    // Registered together with the light as one pair. The fit turns it towards the receivers, and
    // the tests read the result back through getOrientation.
    ZScene::CTransform transform;
    // Its centre (0, 0, 10.5) lies straight ahead of a light at the origin, so the fitted
    // orientation there is no turn at all.
    Ptr<ZScene::Node> receiver = boxNode(ZMath::Box3f(-1, -1, 10, 1, 1, 11));
};

// The order of calls matters, since each answer depends on what earlier calls left in the lists.
// Adding succeeds only if some list gains the node and removing only if some list loses it, so the
// second removeTransparentNode fails.
TEST_F(ShadowCastSetTest, ListsHoldEachNodeOnceAndLightsEachPairOnce)
{
    auto node = boxNode(ZMath::Box3f(0, 0, 0, 1, 1, 1));
    EXPECT_EQ(set->addNode(node.get(), false, false, false), ZUtils::kFailure) << "no list named";
    EXPECT_EQ(set->addNode(node.get(), true, true, false), ZUtils::kSuccess);
    EXPECT_EQ(set->addNode(node.get(), true, true, false), ZUtils::kFailure) << "present already";
    EXPECT_EQ(set->addTransparentNode(node.get(), true, true, true), ZUtils::kSuccess) << "two lists gain it";
    // Removing from the opaque side must not clear the transparent side; the next call depends on
    // that.
    EXPECT_EQ(set->removeNode(node.get()), ZUtils::kSuccess);
    EXPECT_EQ(set->removeTransparentNode(node.get()), ZUtils::kSuccess) << "still a transparent caster";
    EXPECT_EQ(set->removeTransparentNode(node.get()), ZUtils::kFailure);

    Ptr<HV::Planet> none;
    EXPECT_EQ(set->getMainPlanet(none.put()), ZUtils::kFailure);
    EXPECT_FALSE(none);
    // Light and transform together form the key of an entry: the same pair is refused the second
    // time and the count stays at 1.
    EXPECT_EQ(set->addShadowLight(light.get(), transform.get()), ZUtils::kSuccess);
    EXPECT_EQ(set->addShadowLight(light.get(), transform.get()), ZUtils::kFailure);
    EXPECT_EQ(set->getShadowLightCount(), 1u);
    Ptr<ZRender::Light> gotLight;
    Ptr<ZScene::Transform> gotTransform;
    // With one entry, index 1 is the first one past the end. It gives kInvalidData, not the
    // kFailure used for a missing entry.
    EXPECT_EQ(set->getShadowLight(1, gotLight.put(), gotTransform.put()), ZUtils::kInvalidData);
    EXPECT_EQ(set->getShadowLight(0, gotLight.put(), gotTransform.put()), ZUtils::kSuccess);
    EXPECT_EQ(gotTransform.get(), transform.get());
    // Both halves of the pair must match, so the right light with a null transform removes
    // nothing.
    EXPECT_EQ(set->removeShadowLight(light.get(), nullptr), ZUtils::kFailure);
    EXPECT_EQ(set->removeShadowLight(light.get(), transform.get()), ZUtils::kSuccess);
}

// Without a planet or a light the fitting fails; disabled it answers 1; the distance
// and the count stay as the caller set them.
TEST_F(ShadowCastSetTest, EarlyAnswersLeaveDistanceAndCountAlone)
{
    // One row of a cumulative table: change is applied to the set as the earlier rows left it, so
    // the rows cannot be reordered.
    struct Step {
        const char* what;
        std::function<void()> change;
        ZUtils::Result result;
    };
    const Step steps[] = {
        {"empty", [] {}, ZUtils::kFailure},
        {"planet, no light", [&] { set->setMainPlanet(planet.get()); }, ZUtils::kFailure},
        {"no receiver", [&] { set->addShadowLight(light.get(), transform.get()); }, ZUtils::kFailure},
        {"receiver behind the camera",
         [&] { set->addNode(boxNode(ZMath::Box3f(-1, -1, -11, 1, 1, -10)).get(), false, true, false); },
         ZUtils::kFailure},
        {"disabled",
         [&] {
             // A visible receiver goes in first, so the earlier kFailure answers no longer apply.
             // The set has no caster, and CasterTest shows kFalse for a caster that does not count
             // too, but there the distance is written. The untouched -7 and 9 tell the disabled
             // answer apart.
             set->addNode(receiver.get(), false, true, false);
             set->setEnabled(false);
         },
         ZUtils::kFalse},
    };
    for (const Step& step : steps) {
        step.change();
        // Neither value could come from a fit here: a view distance is not negative and 9 is above
        // the 4 passed by fit. Both are set anew for each step.
        float farDistance = -7.0f;
        uint32_t cascades = 9;
        EXPECT_EQ(fit(false, farDistance, cascades), step.result) << step.what;
        EXPECT_EQ(farDistance, -7.0f) << step.what;
        EXPECT_EQ(cascades, 9u) << step.what;
    }
}

// One caster placement and whether the fit should count it. The name becomes part of the test
// name, so GoogleTest allows only letters, digits and underscores in it.
struct CasterCase {
    const char* name;
    ZMath::Box3f caster;
    bool kept;
};

class CasterTest : public ShadowCastSetTest, public ::testing::WithParamInterface<CasterCase> {};

// A kept caster fits the light: the cone spans the receivers as seen from the light,
// the front clip and range take in caster and receivers; the light set written is the
// variant's, the other keeps its values.
TEST_P(CasterTest, FitsTheLightOnlyToCastersThatShadowTheReceivers)
{
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        // Nodes of the opaque pass would still be listed and cone set 0 would still hold fitted
        // values, so the second pass needs a new set and the light values from SetUp.
        set = ZTest::create<HV::ShadowCastSet>(HV::kShadowCastSetClass);
        SetUp();
        fill(transparent);
        auto caster = boxNode(GetParam().caster);
        if (transparent)
            set->addTransparentNode(caster.get(), true, false, false);
        else
            set->addNode(caster.get(), true, false, false);
        float farDistance = 0.0f;
        uint32_t cascades = 0;
        // The distance, the count, the receiver box and the orientation are checked before kept is
        // looked at: they come from the receivers and are delivered even when the fit ends with
        // kFalse.
        const ZUtils::Result result = fit(transparent, farDistance, cascades);
        EXPECT_NEAR(farDistance, 11.0f, 1e-4f) << "the receivers' farthest view depth";
        EXPECT_EQ(cascades, 1u) << "no planet among the receivers";
        const uint32_t s = transparent ? 1 : 0;
        ZMath::Box3f receivers;
        (transparent ? set->getTransparentReceiverBox(receivers) : set->getReceiverBox(receivers));
        EXPECT_EQ(receivers.min.z, 10.0f);
        ZMath::Quat4f orientation;
        transform->getOrientation(orientation);
        // A quaternion and its negative are the same rotation, so only the size of w counts; 1
        // means no turn.
        EXPECT_NEAR(std::fabs(orientation.w), 1.0f, 1e-5f) << "the light turned to the receivers' centre: +z";
        // A caster that does not count leaves the cone values exactly as SetUp wrote them.
        if (!GetParam().kept) {
            EXPECT_EQ(result, ZUtils::kFalse);
            EXPECT_EQ(light->getConeMaxAngle(s), 0.25f);
            EXPECT_EQ(light->getConeRange(s), 50.0f);
            continue;
        }
        EXPECT_EQ(result, ZUtils::kSuccess);
        // The near face of the receivers is 2 wide at depth 10, giving atan(0.2) = 0.1974. The
        // tolerance is tight enough to tell this from 2 * atan(0.1) = 0.1993. Inner and outer
        // angle are the same.
        EXPECT_NEAR(light->getConeMaxAngle(s), std::atan(2.0f / 10.0f), 1e-5f);
        EXPECT_NEAR(light->getConeMinAngle(s), std::atan(2.0f / 10.0f), 1e-5f);
        // One unit of margin is kept at both ends. For the caster at z 5..6 the front clip is
        // min(5, 10) - 1 = 4 and the range max(6, 11) + 1 = 12; for the one inside the receivers
        // they are 9 and 12.
        EXPECT_NEAR(light->getConeFrontClip(s), std::min(GetParam().caster.min.z, 10.0f) - 1.0f, 1e-4f);
        EXPECT_NEAR(light->getConeRange(s), std::max(GetParam().caster.max.z, 11.0f) + 1.0f, 1e-4f);
        EXPECT_EQ(light->getConeMaxAngle(1 - s), 0.25f) << "the other set";
        ZMath::Box3f casters;
        (transparent ? set->getTransparentCasterBox(casters) : set->getCasterBox(casters));
        EXPECT_TRUE(casters == GetParam().caster);
    }
}

// Seen from the origin the receivers spread 0.1 to each side per unit of depth, so at z 6 they
// cover x up to 0.6 and the caster starting at x 3 misses them. The caster at z 20 begins behind
// their far face at 11 and cannot shadow them.
INSTANTIATE_TEST_SUITE_P(
    Casters, CasterTest,
    ::testing::Values(CasterCase{"InsideTheReceivers", ZMath::Box3f(-0.2f, -0.2f, 10.2f, 0.2f, 0.2f, 10.4f), true},
                      CasterCase{"BetweenLightAndReceivers", ZMath::Box3f(-0.3f, -0.3f, 5, 0.3f, 0.3f, 6), true},
                      CasterCase{"BesideAndMissing", ZMath::Box3f(3, 3, 5, 4, 4, 6), false},
                      CasterCase{"BeyondTheReceivers", ZMath::Box3f(-0.2f, -0.2f, 20, 0.2f, 0.2f, 21), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A light right below or above the receivers' centre takes z as its up direction.
TEST_F(ShadowCastSetTest, ALightAlongTheYAxisLooksWithZUp)
{
    fill(false);
    // This caster lies inside the receivers, so it counts from either side and both fits succeed.
    set->addNode(boxNode(ZMath::Box3f(-0.1f, -0.1f, 10.4f, 0.1f, 0.1f, 10.6f)).get(), true, false, false);
    ZScene::CTransform lightPlace;
    Ptr<ZScene::Node> lightNode;
    ASSERT_EQ(lightNode.query(light.get()), ZUtils::kSuccess);
    ASSERT_EQ(lightNode->setInput(ZScene::kAttrWorldMatrix, 0, lightPlace.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    // With the light at z 10.5, the depth of the receivers' centre, the view direction is parallel
    // to y. Taking y as up would then leave no sideways axis to build a rotation from.
    for (float y : {-30.0f, 30.0f}) {
        lightPlace->setPosition(ZMath::Vec3<float>(0.0f, y, 10.5f));
        ZScene::UpdateState state;
        // The light reads its place from the transform's world matrix, so the transform is updated
        // before the position is read back and the fit runs.
        lightPlace->update(ZUtils::make<ZSceneTest::StepContext>(0.0f).get(), state, 0);
        float position[3];
        light->getPosition(position[0], position[1], position[2]);
        ASSERT_EQ(position[1], y) << "the light follows its place";
        float farDistance = 0.0f;
        uint32_t cascades = 0;
        EXPECT_EQ(fit(false, farDistance, cascades), ZUtils::kSuccess) << y;
        ZMath::Quat4f orientation;
        transform->getOrientation(orientation);
        ZMath::Matrix4f turned = ZMath::Matrix4f::identity;
        turned.setRotation(orientation);
        // Row 2 is the direction of view and row 1 the up direction. From y -30 the light looks
        // up, giving +1; from y 30 it looks down, giving -1.
        EXPECT_NEAR(turned[2].y, y < 0 ? 1.0f : -1.0f, 1e-4f) << "looking at the receivers";
        EXPECT_NEAR(turned[1].y, 0.0f, 1e-4f) << "up is z, not y";
        EXPECT_NEAR(std::fabs(turned[1].z), 1.0f, 1e-4f);
    }
}

TEST_F(ShadowCastSetTest, ShadowsOffTurnsTheLightsOffAndOutOfReach)
{
    fill(false);
    // Setting the state it already has counts as success and leaves the light alone, so the range
    // is still the 50 from SetUp.
    EXPECT_EQ(set->setEnabled(true), ZUtils::kSuccess) << "unchanged";
    EXPECT_EQ(light->getRange(), 50.0f);
    EXPECT_EQ(set->setEnabled(false), ZUtils::kSuccess);
    EXPECT_FALSE(set->isEnabled());
    EXPECT_EQ(light->getShadows(), 0);
    EXPECT_EQ(light->getRange(), kUnfittedRange);
    EXPECT_EQ(set->setEnabled(true), ZUtils::kSuccess);
    EXPECT_EQ(light->getShadows(), 1);
}

// With the camera 100 above a planet of lower radius 1000 among the receivers: 4 x
// (2000 - 100) / 2000 + 1 cascades, and shadows no farther than the horizon.
TEST_F(ShadowCastSetTest, AnActivePlanetAmongTheReceiversSetsCascadesAndHorizon)
{
    planet->setDisplacementRange(1000.0f, 2000.0f);
    ASSERT_EQ(planet->getLowerRadius(), 1000.0f);
    ZScene::CTransform planetPlace;
    // The centre lies 1100 below the camera and the lower radius is 1000, which leaves the camera
    // 100 above the lower sphere.
    planetPlace->setPosition(ZMath::Vec3<float>(0.0f, -1100.0f, 0.0f));
    ZScene::UpdateState state;
    planetPlace->update(ZUtils::make<ZSceneTest::StepContext>(0.0f).get(), state, 0);
    ASSERT_EQ(planet->setInput(ZScene::kAttrWorldMatrix, 0, planetPlace.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    fill(false);
    // Being the main planet is not enough; it must also be among the receivers to affect the
    // cascades. Its own size does not push the distance out, as the first case still expects 11.
    set->addNode(planet.get(), false, true, false);
    struct Case {
        float depth; // of the farthest receiver
        float farDistance;
    };
    // The horizon is at sqrt(10000 + 200000) = 458.26. A depth of 11 is nearer and stays; 600 is
    // cut to 458.26. The count is the whole part of 4 x 0.95 + 1 = 4.8 in both cases.
    for (const Case& c : {Case{11.0f, 11.0f}, Case{600.0f, std::sqrt(100.0f * 100.0f + 2.0f * 1000.0f * 100.0f)}}) {
        auto far = boxNode(ZMath::Box3f(-1, -1, c.depth - 1.0f, 1, 1, c.depth));
        set->addNode(far.get(), false, true, false);
        float farDistance = 0.0f;
        uint32_t cascades = 0;
        // The result is not checked, since no caster was added; the distance and the count come
        // from the receivers and the planet.
        fit(false, farDistance, cascades);
        EXPECT_EQ(cascades, 4u) << c.depth;
        EXPECT_NEAR(farDistance, c.farDistance, 1e-2f) << c.depth;
        // Taken out again so that the next depth starts from the same receivers.
        set->removeNode(far.get());
    }
}

// The manager lets the set fit its light and hands the distance and the count to the
// cascade renders: the receivers' farthest depth, and at least two maps.
TEST_F(ShadowCastSetTest, TheManagerHandsTheFittingToTheCascadeRenders)
{
    const RenderTest::MainProfile mainProfile;
    ASSERT_TRUE(mainProfile.get());
    fill(false);
    // The same caster as BetweenLightAndReceivers, so the fit reaches the light and the last check
    // finds the range 11 + 1 = 12.
    set->addNode(boxNode(ZMath::Box3f(-0.3f, -0.3f, 5, 0.3f, 0.3f, 6)).get(), true, false, false);
    auto manager = ZTest::create<HV::ShadowCastSetManager>(HV::kShadowCastSetManagerClass);
    auto cascade = ZTest::create<HV::HVCascadeRender>(HV::kHVCascadeRenderClass);
    auto transparentCascade = ZTest::create<HV::HVCascadeRender>(HV::kHVTransparentCascadeRenderClass);
    // A start value of 5 shows that the manager replaces the count: the fit gives 1 without a
    // planet among the receivers, and the minimum of two maps raises it to 2.
    cascade->setMapCount(5);
    manager->setCascadeRender(cascade.get());
    manager->setTransparentCascadeRender(transparentCascade.get());
    manager->setCamera(camera.get());
    ASSERT_EQ(manager->addShadowCastSet(set.get()), ZUtils::kSuccess);

    ZScene::UpdateState state;
    manager->update(nullptr, state, 0);
    Ptr<ZRender::Renderable> renderable;
    ASSERT_EQ(renderable.query(manager.get()), ZUtils::kSuccess);
    // This call brings in the device that the set's fitting functions take; the update before it
    // ran without a context.
    EXPECT_EQ(renderable->scheduleRender(nullptr, device.get(), mainProfile.get(), nullptr, 0), ZUtils::kSuccess);
    EXPECT_NEAR(cascade->getMaxDistance(), 11.0f, 1e-4f);
    EXPECT_EQ(cascade->getMapCount(), 2u);
    EXPECT_EQ(transparentCascade->getMaxDistance(), 0.0f) << "no transparent receivers";
    EXPECT_EQ(transparentCascade->getMapCount(), 2u);
    EXPECT_NEAR(light->getConeRange(0), 12.0f, 1e-4f);
}

// Version 1 has no transparent lists: reading it keeps those the set holds; a version
// above 2 is refused.
TEST_F(ShadowCastSetTest, ReadsVersionsUpToTwo)
{
    // Spot lights serve as casters here because they can be stored and read back along with the
    // set.
    auto caster = ZTest::create<HV::HVSpotLight>(HV::kHVSpotLightClass);
    auto transparentCaster = ZTest::create<HV::HVSpotLight>(HV::kHVSpotLightClass);
    set->addNode(caster.get(), true, false, false);
    set->addTransparentNode(transparentCaster.get(), true, false, false);
    set->addShadowLight(light.get(), transform.get());

    auto copy = ZIOTest::roundTrip(persistent(set.get()).get(), ZIO::CBinaryCodec::kCLSID);
    Ptr<HV::ShadowCastSet> back;
    ASSERT_EQ(back.query(copy.get()), ZUtils::kSuccess);
    EXPECT_EQ(back->getShadowLightCount(), 1u);
    // The lists compare nodes by identity, so the original caster is not found in the copy that
    // was read.
    EXPECT_EQ(back->removeTransparentNode(transparentCaster.get()), ZUtils::kFailure) << "a copy, not the node";

    auto older = ZTest::create<HV::ShadowCastSet>(HV::kShadowCastSetClass);
    auto kept = boxNode(ZMath::Box3f(0, 0, 0, 1, 1, 1));
    older->addTransparentNode(kept.get(), true, false, false);
    Ptr<ZIO::Persistent> from = persistent(set.get()), into = persistent(older.get());
    // Writes the set as version 1 and reads that into older. It had no lights before, so a count
    // of 1 proves the data was read, while the node added beforehand must still be in its
    // transparent list.
    EXPECT_EQ(ZIOTest::rewrite(
                  ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return from->persist(c, 1); },
                  [&](ZIO::Codec* c) { return into->persist(c, 1); }),
              ZUtils::kSuccess);
    EXPECT_EQ(older->getShadowLightCount(), 1u);
    EXPECT_EQ(older->removeTransparentNode(kept.get()), ZUtils::kSuccess) << "kept from before";

    ZIOTest::expectVersionsRefused(into.get(), {3u});
}

} // namespace
