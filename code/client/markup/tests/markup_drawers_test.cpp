// The hoop and pole drawers on the null device: one draw per visible item, with the
// item's world matrix, colour and shader states; hidden, unplaced and zero-length items
// are skipped; and the models' shapes.
#include <gtest/gtest.h>

#include "HoopRendererImpl.h"
#include "MarkupModels.h"
#include "PoleRendererImpl.h"
#include "RecordingShaders.h"
#include "markup/Markups.h"
#include "planet/FixedSymbols.h"
#include "zdrawstates/States.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/PlacedTransform.h"
#include "zutils/Symbol.h"

namespace {

using MarkupTest::RecordingShaderClass;
using ZMath::Vec3;
using ZMath::Vec4f;
using ZSceneTest::placedAt;
using ZUtils::Ptr;

constexpr uint32_t kPhase = 0x30000;

// A profile whose class for the drawer's shader symbol records what is drawn, on a
// device that knows the drawers' user states (as the application's profile declares
// them).
struct Drawing {
    // The recorder is made in the initialiser list, but members are built in the order they are
    // declared, so the device and the profile already exist when the body uses them.
    explicit Drawing(uint32_t shaderClass) : recorder(ZUtils::make<RecordingShaderClass>())
    {
        // The control point state has eight slots, one for each point of a hoop, and each slot is
        // declared on its own.
        for (uint32_t i = 0; i < 8; ++i)
            device->declareUserState(HV::kHoopControlPointState, i, ZDraw::kStateVec4f, "");
        // These states hold one vector each, so only slot 0 is declared.
        for (uint32_t state : {HV::kHoopFirstPointState, HV::kHoopCentreState, HV::kPoleDirectionState})
            device->declareUserState(state, 0, ZDraw::kStateVec4f, "");
        device->declareUserState(HV::kHoopThicknessState, 0, ZDraw::kStateFloat, "");
        ZRender::CShaderFilter always;
        // The recorder is registered under the one shader class the caller names. A test must
        // therefore pass the symbol that its own drawer looks up, the hoop's or the pole's, or
        // nothing reaches the recorder.
        profile->addShaderClass(ZUtils::CSymbolManager()->intern("recording"), shaderClass, 1, always.get(),
                                recorder.get());
    }

    ZSceneTest::NullDevice device;
    ZRender::CShaderProfile profile;
    Ptr<RecordingShaderClass> recorder;
};

// Gives a hoop only its fade and its transform, which may be null to stand for an unplaced hoop.
// Points, centre and flag keep their defaults unless the test sets them.
Ptr<HV::HoopData> hoopAt(float fade, ZScene::Transform* transform)
{
    Ptr<HV::HoopData> hoop(HV::CHoopData::kCLSID);
    hoop->setFade(fade);
    hoop->setTransform(transform);
    return hoop;
}

TEST(MarkupDrawersTest, AHoopIsDrawnWithItsPlaceColourPointsAndFlag)
{
    Drawing drawing(HV::kHoopShaderClass);
    ASSERT_TRUE(drawing.device && drawing.profile);
    auto drawer = ZUtils::make<HV::HoopRendererImpl>();
    // With an empty list the drawer still begins and ends the shader once, so the two counts are 1
    // although nothing is drawn.
    drawer->render(nullptr, drawing.device.get(), drawing.profile.get(), kPhase, nullptr);
    EXPECT_EQ(drawing.recorder->begun, 1);
    EXPECT_EQ(drawing.recorder->ended, 1);
    EXPECT_TRUE(drawing.recorder->draws.empty()) << "no hoops, no draws";

    Ptr<ZScene::Transform> place = placedAt(Vec3<float>(1.0f, 2.0f, 3.0f));
    Ptr<HV::HoopData> shown = hoopAt(0.5f, place.get());
    // Each point gets its own value, for example (3, 10, -3) for point 3, so a point sent to the
    // wrong slot shows up in the comparison below.
    for (uint32_t i = 0; i < 8; ++i)
        shown->setPoint(i, Vec3<float>(float(i), 10.0f, -float(i)));
    shown->setCentre(Vec3<float>(0.0f, 4.0f, 0.0f));
    shown->setShaderFlag(true);
    // This hoop has a valid transform, so its zero fade is the only reason to skip it. The
    // unplaced hoop below is the opposite case, with full fade and no transform.
    drawer->addHoop(hoopAt(0.0f, place.get()).get()); // hidden
    drawer->addHoop(shown.get());
    drawer->addHoop(hoopAt(1.0f, nullptr).get()); // placed nowhere
    drawer->addHoop(shown.get());                 // twice added, twice drawn
    drawer->render(nullptr, drawing.device.get(), drawing.profile.get(), kPhase, nullptr);

    const auto& draws = drawing.recorder->draws;
    // Four hoops were added: the hidden and the unplaced ones drop out and the shown one counts
    // twice, which leaves two draws.
    ASSERT_EQ(draws.size(), 2u);
    for (const MarkupTest::Draw& draw : draws) {
        // The colour is white and its alpha is a tenth of the fade, so 0.5 gives 0.05.
        EXPECT_EQ(draw.emissive, Vec4f(1.0f, 1.0f, 1.0f, 0.05f));
        EXPECT_EQ(draw.world.position(), Vec3<float>(1.0f, 2.0f, 3.0f));
        // Points reach the shader relative to the hoop's transform, with w at 0. The place (1, 2,
        // 3) appears only in the world matrix.
        for (uint32_t i = 0; i < 8; ++i)
            EXPECT_EQ(draw.points[i], Vec4f(float(i), 10.0f, -float(i), 0.0f)) << "point " << i;
        // The first point is also sent in a state of its own, so it must equal slot 0.
        EXPECT_EQ(draw.firstPoint, Vec4f(0.0f, 10.0f, 0.0f, 0.0f));
        EXPECT_EQ(draw.centre, Vec4f(0.0f, 4.0f, 0.0f, 0.0f));
        EXPECT_TRUE(draw.flag);
        EXPECT_FLOAT_EQ(draw.shape, 0.58f);
    }
}

// The null device has no wireframe drawing (like the OpenGL one): a draw shader holding
// the wireframe state would draw nothing there, so the state is left out.
TEST(MarkupDrawersTest, TheDrawShadersStatesAreDeclaredOnceAndOnlyThoseTheDeviceKeeps)
{
    Drawing drawing(HV::kPoleShaderClass);
    auto drawer = ZUtils::make<HV::PoleRendererImpl>();
    drawer->setWireframe(true);
    EXPECT_TRUE(drawer->isWireframe());
    bool deviceWireframe = false;
    // The expected list below rests on this failure: the drawer was asked for wireframe, but the
    // device cannot report the state, so it must not appear among the shader's own states.
    ASSERT_TRUE(ZUtils::failed(drawing.device->getState(ZDraw::StateWireframeMode, 0, deviceWireframe)));
    // Two renders are needed, because states declared afresh on each frame would show up only as
    // repeats after the second one.
    drawer->render(nullptr, drawing.device.get(), drawing.profile.get(), kPhase, nullptr);
    drawer->render(nullptr, drawing.device.get(), drawing.profile.get(), kPhase, nullptr);
    ASSERT_TRUE(drawing.recorder->shader);
    // Comparing whole vectors checks the order and the number of the states as well as which ones
    // are there.
    const std::vector<uint32_t> expected{ZDraw::StateBlending, ZDraw::StateDepthWrite, ZDraw::StateSourceBlendFactor,
                                         ZDraw::StateDestinationBlendFactor, ZDraw::StateEmissiveColor};
    EXPECT_EQ(drawing.recorder->shader->ownStates, expected);
    // Starts at 0 so that a lookup that writes nothing cannot pass for the expected 7.
    int32_t destination = 0;
    drawing.recorder->shader->getState(ZDraw::StateDestinationBlendFactor, 0, destination);
    EXPECT_EQ(destination, 7);
}

// Either transform may be null, which makes a pole with an end missing.
Ptr<HV::PoleData> poleBetween(float fade, ZScene::Transform* start, ZScene::Transform* end)
{
    Ptr<HV::PoleData> pole(HV::CPoleData::kCLSID);
    pole->setFade(fade);
    pole->setStartTransform(start);
    pole->setEndTransform(end);
    return pole;
}

TEST(MarkupDrawersTest, APoleIsStretchedFromItsStartToItsEnd)
{
    Drawing drawing(HV::kPoleShaderClass);
    auto drawer = ZUtils::make<HV::PoleRendererImpl>();
    Ptr<ZScene::Transform> ground = placedAt(Vec3<float>(0.0f, 0.0f, 0.0f));
    Ptr<ZScene::Transform> top = placedAt(Vec3<float>(0.0f, 5.0f, 0.0f));
    // A second transform at the same position, so the pole has no length because of where its ends
    // are and not because they are the same object.
    Ptr<ZScene::Transform> alsoGround = placedAt(Vec3<float>(0.0f, 0.0f, 0.0f));
    drawer->addPole(poleBetween(1.0f, ground.get(), top.get()).get());
    drawer->addPole(poleBetween(1.0f, ground.get(), alsoGround.get()).get()); // no length
    drawer->addPole(poleBetween(1.0f, ground.get(), nullptr).get());          // no end
    drawer->addPole(poleBetween(0.0f, ground.get(), top.get()).get());        // hidden
    drawer->render(nullptr, drawing.device.get(), drawing.profile.get(), kPhase, nullptr);

    const auto& draws = drawing.recorder->draws;
    ASSERT_EQ(draws.size(), 1u);
    // The first three parts are the unit direction and the fourth is the length: from (0, 0, 0) to
    // (0, 5, 0) gives (0, 1, 0) and 5.
    EXPECT_EQ(draws[0].poleDirection, Vec4f(0.0f, 1.0f, 0.0f, 5.0f));
    EXPECT_EQ(draws[0].emissive, Vec4f(1.0f, 1.0f, 1.0f, 0.1f));
    // Vectors are rows multiplied from the left, and w = 1 lets the matrix's translation apply.
    // The model's tip at height 1 must land at the pole's real end, height 5.
    const Vec4f tip = Vec4f(0.0f, 1.0f, 0.0f, 1.0f) * draws[0].world;
    EXPECT_NEAR(tip.x, 0.0f, 1e-5f);
    EXPECT_NEAR(tip.y, 5.0f, 1e-5f);
    EXPECT_NEAR(tip.z, 0.0f, 1e-5f);
}

// The unit pole's tip lands on the end, whichever way the pole points.
TEST(MarkupDrawersTest, ThePolesMatrixMapsTheUnitPoleOntoItsEnds)
{
    // The cases run up, straight down, sideways and aslant. Straight down is exactly opposite to
    // the model's own axis, where a turn worked out from a cross product has no axis to turn
    // about. The last one spans (3, -4, -4), about 6.4 long.
    const std::pair<Vec3<float>, Vec3<float>> cases[] = {
        {{0, 0, 0}, {0, 5, 0}}, {{1, 2, 3}, {1, -2, 3}}, {{0, 0, 0}, {3, 0, 0}}, {{-1, 4, 2}, {2, 0, -2}}};
    for (const auto& [start, end] : cases) {
        const ZMath::Matrix4f world = HV::PoleRendererImpl::poleMatrix(start, end);
        // The origin is unaffected by rotation and scale, so the foot tests the translation alone,
        // while the tip tests all three together.
        const Vec4f foot = Vec4f(0.0f, 0.0f, 0.0f, 1.0f) * world;
        const Vec4f tip = Vec4f(0.0f, 1.0f, 0.0f, 1.0f) * world;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(foot[i], start[i], 1e-4f);
            EXPECT_NEAR(tip[i], end[i], 1e-4f);
        }
    }
}

TEST(MarkupDrawersTest, TheModelsHaveTheirShapes)
{
    const HV::MarkupGeometry tube = HV::hoopTube();
    // 250 rings of 8 vertices make 2000, and the 249 gaps between rings, with 8 quads of 6 indices
    // each, make 11952.
    EXPECT_EQ(tube.vertexCount(), 2000u);
    EXPECT_EQ(tube.indices.size(), 11952u);
    // The last ring starts at vertex 1992 and repeats the first one.
    const size_t lastRing = 249 * 8;
    for (size_t k = 0; k < 8; ++k) {
        // Tube positions are two floats per vertex, hence the factor of 2 here, against 3 for the
        // pole below.
        EXPECT_FLOAT_EQ(tube.positions[2 * (lastRing + k)], tube.positions[2 * k]) << "the tube closes";
        EXPECT_FLOAT_EQ(tube.positions[2 * (lastRing + k) + 1], tube.positions[2 * k + 1]);
    }
    // The numbers wrap from 7 to 0 because the hoop's eight points form a closed ring.
    const std::vector<float> firstControls(tube.textures.begin(), tube.textures.begin() + 4);
    EXPECT_EQ(firstControls, (std::vector<float>{6, 7, 0, 1}));

    const HV::MarkupGeometry pole = HV::unitPole();
    EXPECT_EQ(pole.vertexCount(), 62u);
    EXPECT_EQ(pole.indices.size(), 360u);
    EXPECT_NEAR(pole.positions[3 * 5 + 0], 1.0f, 1e-5f) << "a quarter turn round is (1, 0, 0)";
    EXPECT_NEAR(pole.positions[3 * 5 + 2], 0.0f, 1e-5f);
}

// A simple hoop registers its data with the process's hoop drawer, which draws its ring.
TEST(MarkupDrawersTest, ASimpleHoopIsDrawnByTheHoopDrawerOnceShown)
{
    Drawing drawing(HV::kHoopShaderClass);
    Ptr<HV::SimpleHoop> hoop(HV::CSimpleHoop::kCLSID);
    Ptr<ZRender::Renderable> drawer;
    // The other tests make a drawer of their own. This one needs the shared drawer, since the hoop
    // registers itself there and the test never calls addHoop.
    drawer.query(Ptr<HV::HoopRenderer>(HV::CHoopRenderer::kCLSID).get());
    ASSERT_TRUE(hoop && drawer);
    Ptr<ZScene::Transform> place = placedAt(Vec3<float>(0.0f, 1.0f, 0.0f));
    hoop->setPositionTransform(place.get());
    hoop->setRadius(2.0f);
    // The drawer is shared, so this also relies on no earlier test in the process having left a
    // visible hoop in it.
    drawer->render(nullptr, drawing.device.get(), drawing.profile.get(), kPhase, nullptr);
    EXPECT_TRUE(drawing.recorder->draws.empty()) << "a new hoop is hidden";

    hoop->setFade(1.0f);
    drawer->render(nullptr, drawing.device.get(), drawing.profile.get(), kPhase, nullptr);
    ASSERT_EQ(drawing.recorder->draws.size(), 1u);
    const MarkupTest::Draw& draw = drawing.recorder->draws[0];
    EXPECT_EQ(draw.world.position(), Vec3<float>(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(draw.flag);
    EXPECT_EQ(draw.centre, Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
    // A radius of 2 puts point 0 at (2, 0, 0), and point 2, a quarter turn on, at z = -2. The
    // latter comes from trigonometry, hence the tolerance.
    EXPECT_EQ(draw.points[0], Vec4f(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(draw.points[2].z, -2.0f, 1e-5f);
}

TEST(MarkupDrawersTest, OnlyTheMainProfileQueuesTheDrawers)
{
    Drawing drawing(HV::kHoopShaderClass);
    auto drawer = ZUtils::make<HV::HoopRendererImpl>();
    // The profile was made for this test and never set as the main one, so the drawer must decline
    // to queue itself.
    EXPECT_EQ(drawer->scheduleRender(nullptr, drawing.device.get(), drawing.profile.get(), nullptr, 0), ZUtils::kFalse);
}

} // namespace
