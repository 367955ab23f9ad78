// The atmosphere on the null device: its stored constants, when it is queued, and the
// draw states and samplers of its screen-filling pass.
#include <gtest/gtest.h>

#include <vector>

#include "AtmosphereImpl.h"
#include "PlanetImpl.h"
#include "RendererDoubles.h"
#include "planet/FixedSymbols.h"
#include "planetcreatorbase/DummyRenderContext.h"
#include "planettest/StarDouble.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Transform.h"
#include "zshell/Attribute.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// A star placed by a transform: its attributes (the world matrix) are the transform's.
class PlacedStarDouble final : public PlanetTest::StarDouble {
public:
    // Requests for attributes are answered by the transform, so whoever reads the star's world
    // matrix gets the one that moveTo has updated. Other interfaces come from the base double.
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        if (id == ZShell::AttributeProvider::kIID)
            return place->queryInterface(id, out);
        return StarDouble::queryInterface(id, out);
    }
    // Puts the star at the point (its world matrix updated).
    void moveTo(const ZMath::Vec3<float>& position)
    {
        place->setPosition(position);
        // Setting the position alone does not bring the world matrix up to date; the node has to
        // be updated too, here with no parent. Without this step a draw would still see the star
        // at its old place.
        ZScene::UpdateState state;
        ZUtils::Ptr<ZScene::Node> node;
        node.query(place.get());
        node->update(nullptr, state, 0);
    }

    ZScene::CTransform place;
};

void expectVec4(const ZMath::Vec4f& value, float x, float y, float z, float w)
{
    // The tolerance grows with the expected value: 1e-5 near 0, but about 63 at 6.3e6. An exact
    // check on a large value therefore needs an EXPECT_EQ of its own.
    EXPECT_NEAR(value.x, x, 1e-5f * (1.0f + std::abs(x)));
    EXPECT_NEAR(value.y, y, 1e-5f * (1.0f + std::abs(y)));
    EXPECT_NEAR(value.z, z, 1e-5f * (1.0f + std::abs(z)));
    EXPECT_NEAR(value.w, w, 1e-5f * (1.0f + std::abs(w)));
}

TEST(Atmosphere, ANewAtmosphereIsDisabledWithTheDefaultConstantsAndEqualValuesChangeNothing)
{
    auto atmosphere = ZTest::make<HV::AtmosphereImpl>();
    EXPECT_FALSE(atmosphere->isEnabled());
    EXPECT_EQ(atmosphere->getRayleighScatteringConstant(), 0.005f);
    EXPECT_EQ(atmosphere->getMieScatteringConstant(), 7e-6f);
    EXPECT_EQ(atmosphere->getMiePhaseConstant(), -0.64f);
    EXPECT_EQ(atmosphere->getSunIlluminanceAtAtmosphere(), 30.0f);
    EXPECT_EQ(atmosphere->getAtmosphereSizeScale(), 1.05f);
    EXPECT_EQ(atmosphere->getAtmosphereFalloffConstant(), 15.0f);
    // Starts at zero, so the ones expected below must have been written by the getter.
    ZMath::Vec4f modulation(0.0f);
    atmosphere->getInScatteringModulation(&modulation);
    expectVec4(modulation, 1, 1, 1, 1);
}

TEST(Atmosphere, TheScatteringConstantsAreWritableAttributes)
{
    auto atmosphere = ZTest::make<HV::AtmosphereImpl>();
    Ptr<ZShell::AttributeProvider> attributes;
    // The cast picks one base of the implementation to query through.
    ASSERT_EQ(attributes.query(static_cast<HV::Atmosphere*>(atmosphere.get())), ZUtils::kSuccess);
    // Pairs an attribute id with the getter that has to show what was written through it, which
    // proves that the attribute and the property share one value.
    struct Case {
        uint32_t id;
        float (HV::AtmosphereImpl::*get)();
    } cases[] = {
        {HV::kAtmosphereMieScatteringAttribute, &HV::AtmosphereImpl::getMieScatteringConstant},
        {HV::kAtmosphereRayleighScatteringAttribute, &HV::AtmosphereImpl::getRayleighScatteringConstant},
        {HV::kAtmosphereMiePhaseAttribute, &HV::AtmosphereImpl::getMiePhaseConstant},
        {HV::kAtmosphereSunIlluminanceAttribute, &HV::AtmosphereImpl::getSunIlluminanceAtAtmosphere},
        {HV::kAtmosphereSizeScaleAttribute, &HV::AtmosphereImpl::getAtmosphereSizeScale},
        {HV::kAtmosphereFalloffAttribute, &HV::AtmosphereImpl::getAtmosphereFalloffConstant},
    };
    // The value rises by 1 with each row, from 2 to 7, so two attributes wired to the same
    // constant, or to each other's, would show up as a wrong number.
    float value = 2.0f;
    for (const Case& c : cases) {
        Ptr<ZShell::Attribute> attribute;
        ASSERT_EQ(attributes->getAttribute(c.id, 0, attribute.put()), ZUtils::kSuccess) << std::hex << c.id;
        ASSERT_EQ(attribute->setFloat(value), ZUtils::kSuccess);
        EXPECT_EQ(((*atmosphere).*c.get)(), value) << std::hex << c.id;
        value += 1.0f;
    }
    Ptr<ZShell::Attribute> modulation;
    ASSERT_EQ(attributes->getAttribute(HV::kAtmosphereModulationAttribute, 0, modulation.put()), ZUtils::kSuccess);
    ASSERT_EQ(modulation->setVec4f(ZMath::Vec4f(0.1f, 0.2f, 0.3f, 0.4f)), ZUtils::kSuccess);
    ZMath::Vec4f read(0.0f);
    atmosphere->getInScatteringModulation(&read);
    expectVec4(read, 0.1f, 0.2f, 0.3f, 0.4f);
}

TEST(Atmosphere, TheStoredFormKeepsTheSwitchAndEveryConstant)
{
    // The same fields go through the binary and the XML form. The floats are compared exactly, so
    // the text form too has to write enough digits to give back the same value.
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        auto atmosphere = ZTest::make<HV::AtmosphereImpl>();
        // The switch and the constants are all set away from their defaults; a field left out of
        // the stored form would read back as its default and fail below.
        atmosphere->setEnabled(true);
        atmosphere->setMieScatteringConstant(1e-5f);
        atmosphere->setMiePhaseConstant(-0.5f);
        atmosphere->setRayleighScatteringConstant(0.004f);
        atmosphere->setInScatteringModulation(ZMath::Vec4f(0.5f, 0.6f, 0.7f, 0.8f));
        atmosphere->setAtmosphereSizeScale(1.1f);
        atmosphere->setSunIlluminanceAtAtmosphere(20.0f);
        atmosphere->setAtmosphereFalloffConstant(12.0f);
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(atmosphere.get(), codec);
        ASSERT_TRUE(copy);
        Ptr<HV::Atmosphere> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        EXPECT_TRUE(read->isEnabled());
        EXPECT_EQ(read->getMieScatteringConstant(), 1e-5f);
        EXPECT_EQ(read->getMiePhaseConstant(), -0.5f);
        EXPECT_EQ(read->getRayleighScatteringConstant(), 0.004f);
        EXPECT_EQ(read->getAtmosphereSizeScale(), 1.1f);
        EXPECT_EQ(read->getSunIlluminanceAtAtmosphere(), 20.0f);
        EXPECT_EQ(read->getAtmosphereFalloffConstant(), 12.0f);
        ZMath::Vec4f modulation(0.0f);
        read->getInScatteringModulation(&modulation);
        expectVec4(modulation, 0.5f, 0.6f, 0.7f, 0.8f);
    }
}

TEST(Atmosphere, AVersionOneFormHoldsOnlyTheShader)
{
    // Written as the present version, read as version 1: everything after the shader
    // keeps its default.
    auto stored = ZTest::make<HV::AtmosphereImpl>();
    stored->setEnabled(true);
    stored->setAtmosphereSizeScale(2.0f);
    // The number passed to persist is the version of the form. The bytes hold the switch and a
    // size scale of 2.0, so the defaults seen after reading show that a version 1 read stops
    // before them, and that the unread rest is no error.
    const std::string bytes =
        ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return stored->persist(codec, 2); });
    auto read = ZTest::make<HV::AtmosphereImpl>();
    ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                  [&](ZIO::Codec* codec) { return read->persist(codec, 1); }),
              ZUtils::kSuccess);
    EXPECT_FALSE(read->isEnabled());
    EXPECT_EQ(read->getAtmosphereSizeScale(), 1.05f);
}

// Holds a null device, a planet with a movable sun and an atmosphere whose shader is a double that
// records the phases it begins and ends. A case moves the sun, draws, and then reads back the
// states left on the device.
class AtmosphereDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        // Relies on the ids from the planet position to the depth state being consecutive and all
        // of them vec4. The two matrix states need another type, so they are declared on their own
        // below.
        for (uint32_t id = HV::kAtmospherePlanetPositionState; id <= HV::kAtmosphereDepthState; ++id)
            device->declareUserState(id, 0, ZDraw::kStateVec4f, "atmosphere");
        device->declareUserState(HV::kAtmosphereInverseProjectionState, 0, ZDraw::kStateMatrix, "atmosphere");
        device->declareUserState(HV::kAtmosphereInverseViewState, 0, ZDraw::kStateMatrix, "atmosphere");
        shader = ZTest::make<PlanetTest::PhaseShaderDouble>(device.get());
        // Two phases, so that queueing once per phase can be told from queueing once. Neither is
        // the environment phase that drawing with scene maps uses.
        shader->phases = {3, 5};
        atmosphere->setShader(shader.get());
        planet->setDisplacementRange(6.0e6f, 6.1e6f);
        // A base radius of 0 puts the planet's radius at the lower end of the range, 6.0e6, which
        // the radii case counts on.
        planet->setBaseRadius(0.0f);
        planet->setSun(sun.get());
        context->setRenderer(device.get());
        // Near 1 and far 1001 are 1000 apart, which keeps the depth terms simple: 1001 / 1000 =
        // 1.001.
        context->setNearClip(1.0f);
        context->setFarClip(1001.0f);
    }

    // Reads a state back from the device. A failed read is reported with the id in hex and gives
    // zeros, so the comparison that follows may fail as well.
    ZMath::Vec4f vec4(uint32_t id)
    {
        ZMath::Vec4f value(0.0f);
        EXPECT_EQ(device->getState(id, 0, value), ZUtils::kSuccess) << std::hex << id;
        return value;
    }
    // Calls the pass directly and not through the queue. The cases that use it leave the
    // atmosphere disabled and it still draws, so the switch matters when queueing and not here.
    // The three null arguments stand in for maps that these cases do not need.
    ZUtils::Result drawWithSceneMaps()
    {
        return atmosphere->renderWithSceneMaps(planet.get(), device.get(), context.get(), nullptr, nullptr, nullptr);
    }

    Ptr<ZDraw::Renderer> device;
    Ptr<PlanetTest::PhaseShaderDouble> shader;
    Ptr<HV::AtmosphereImpl> atmosphere = ZTest::make<HV::AtmosphereImpl>();
    Ptr<HV::PlanetImpl> planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    Ptr<PlacedStarDouble> sun = ZTest::make<PlacedStarDouble>();
    ZRender::CRenderContext context;
    // Made anew for each case, so a count of log lines covers the draws of that case alone.
    ZTest::LogRecorder log;
};

TEST_F(AtmosphereDrawTest, ADisabledAtmosphereIsNotQueuedAndAnEnabledOneOncePerPhase)
{
    // The stand-in context draws what is queued at once; without scene buffers each
    // pass begins and ends its phase and draws nothing.
    auto drawing = ZUtils::make<HV::DummyRenderContext>(device.get());
    drawing->setRenderImmediately(true);
    // The atmosphere is still disabled here, and kFalse says that nothing was queued without
    // reporting an error.
    EXPECT_EQ(atmosphere->scheduleRender(drawing.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse);
    atmosphere->setEnabled(true);
    // A profile that says the atmosphere is not drawn queues nothing either.
    ZRender::CShaderProfile profile;
    ASSERT_EQ(profile->addVariable(HV::kAtmosphereDrawnVariable, "atmosphere", false), ZUtils::kSuccess);
    EXPECT_EQ(atmosphere->scheduleRender(drawing.get(), device.get(), profile.get(), nullptr, 0), ZUtils::kFalse);
    // Checked before the call that does queue, so that neither of the two refused calls can have
    // begun a phase unnoticed.
    EXPECT_TRUE(shader->begun.empty());
    EXPECT_EQ(atmosphere->scheduleRender(drawing.get(), device.get(), nullptr, nullptr, 0), ZUtils::kSuccess);
    // One pass for each of the shader's phases, in the shader's order. The ended list has to
    // match, since a phase begun and not ended would leave the shader in the middle of a pass.
    EXPECT_EQ(shader->begun, (std::vector<uint32_t>{3, 5}));
    EXPECT_EQ(shader->ended, shader->begun);
    EXPECT_TRUE(shader->drawShader->bound.empty());
}

TEST_F(AtmosphereDrawTest, TheSunsDirectionGivesItsPerpendicularThroughTheAuxiliaryAxis)
{
    // The direction runs from the sun to the planet at the origin: a sun at x = -10 gives (10, 0,
    // 0), which is scaled to (1, 0, 0). The distances 10 and 5 drop out. The two directions lie
    // along different axes, and each perpendicular is a unit vector at right angles to its
    // direction.
    struct Case {
        ZMath::Vec3<float> sunAt;
        ZMath::Vec3<float> direction, perpendicular;
    } cases[] = {
        {{-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        sun->moveTo(c.sunAt);
        ASSERT_EQ(drawWithSceneMaps(), ZUtils::kSuccess);
        // Directions are passed with w = 0.
        expectVec4(vec4(HV::kAtmosphereSunDirectionState), c.direction.x, c.direction.y, c.direction.z, 0);
        expectVec4(vec4(HV::kAtmosphereSunPerpendicularState), c.perpendicular.x, c.perpendicular.y, c.perpendicular.z,
                   0);
    }
    // The records build up over both rows, so one environment phase is expected for each of the
    // two draws, and none of the shader's own phases 3 and 5.
    EXPECT_EQ(shader->begun, (std::vector<uint32_t>{HV::kAtmosphereEnvironmentPhase, HV::kAtmosphereEnvironmentPhase}));
    EXPECT_EQ(shader->ended, shader->begun);
}

TEST_F(AtmosphereDrawTest, TheConstantsRadiiAndDepthReconstructionReachTheDevice)
{
    sun->moveTo(ZMath::Vec3<float>(-10.0f, 0.0f, 0.0f));
    ASSERT_EQ(drawWithSceneMaps(), ZUtils::kSuccess);
    // The planet's radius and the same radius times the size scale, so a change to either one
    // moves the outer radius.
    expectVec4(vec4(HV::kAtmosphereRadiiState), 6.0e6f, 6.0e6f * 1.05f, 0, 0);
    // 1.05 as a float is slightly less than 1.05, so the product is about 6299999.71. Floats of
    // this size are 0.5 apart, and the nearest is 6299999.5. The check above is too loose to
    // notice this.
    EXPECT_EQ(vec4(HV::kAtmosphereRadiiState).y, 6299999.5f);
    expectVec4(vec4(HV::kAtmosphereScatteringState), 0.005f, 7e-6f, 0, 0);
    // The phase constant, the sun's illuminance and the falloff constant travel together in one
    // state, in that order.
    expectVec4(vec4(HV::kAtmospherePhaseState), -0.64f, 30.0f, 15.0f, 0);
    expectVec4(vec4(HV::kAtmosphereModulationState), 1, 1, 1, 1);
    expectVec4(vec4(HV::kAtmosphereDepthState), 1.001f, 1.001f, 1001.0f, 1.0f);
    // Turning the front face round flips the sign in w. The state is written at draw time, so it
    // takes another draw to see the change.
    device->setFrontFace(1);
    ASSERT_EQ(drawWithSceneMaps(), ZUtils::kSuccess);
    EXPECT_EQ(vec4(HV::kAtmosphereDepthState).w, -1.0f);

    // The three samplers are bound in the pass's parameter block; without the table's
    // generator the table stays empty and each draw says so.
    ZUtils::CSymbolManager symbols;
    // The double records bindings as symbol numbers, so the names have to be interned before they
    // can be compared. Three names for each of the two draws make six entries, in the order of
    // binding; a further draw in this case would change both this list and the log count below.
    std::vector<uint32_t> expected;
    for (int draw = 0; draw < 2; ++draw) {
        for (const char* name : {"sceneColormap", "sceneDepthmap", "sunExtinctionmap"})
            expected.push_back(symbols->intern(name));
    }
    EXPECT_EQ(shader->drawShader->bound, expected);
    EXPECT_EQ(log.count("Cannot find the sun extinction table generating shader"), 2u);
}

TEST_F(AtmosphereDrawTest, WithoutTheEnvironmentPhaseNothingIsDrawn)
{
    // SetUp has already given the atmosphere a shader, so it has to be taken away again. The draw
    // then reports failure instead of going on without a phase to begin.
    atmosphere->setShader(nullptr);
    EXPECT_EQ(drawWithSceneMaps(), ZUtils::kFailure);
}

} // namespace
