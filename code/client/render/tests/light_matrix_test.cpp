// The application's light-matrix providers: the names each publishes and the cone set it
// reads, matrices equal to a reference computation on the device's user states, the
// camera slice used instead of the render context's view, the whole cone when nothing
// is seen, and the stored versions.
#include <gtest/gtest.h>

#include <cmath>

#include "StoredForm.h"
#include "WindowProjection.h"
#include "render/HVLightMatrixProvider.h"
#include "render/HVSpotLight.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrender/StateBlock.h"
#include "zrendertest/NullContextTest.h"
#include "zrendertest/ShadowPhaseRenderable.h"
#include "zshell/Attribute.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using RenderTest::persistent;
using ZUtils::Ptr;

constexpr float kDegree = 0.017453292f;

// Applies the provider in its light's shadow phase, or the state block when it has one.
class Caster final : public ZRenderTest::ShadowPhaseRenderable {
public:
    ZRender::StateBlock* block = nullptr; // applied instead of the provider when set
    ZRender::LightMatrixProvider* provider = nullptr;
    // Stays kFailure if the shadow phase is not reached, so a test that expects success notices
    // that the provider did not run.
    ZUtils::Result applied = ZUtils::kFailure;

private:
    // The provider is called from inside the phase because it takes the light from the context,
    // where the drawn object's light is then current. For a block kSuccess means no more than that
    // the phase was reached.
    void inShadowPhase(ZRender::RenderContext* context) override
    {
        if (block) {
            block->apply(context);
            applied = ZUtils::kSuccess;
        } else {
            applied = provider->applyStates(context);
        }
    }
};

void expectNear(const ZMath::Matrix4f& got, const ZMath::Matrix4f& expected, const char* what)
{
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column)
            EXPECT_NEAR(got[row][column], expected[row][column], 1e-4f) << what << " [" << row << "][" << column << "]";
}

// A spot light at (0, 0, 2) pointing along +z (no parent places it there: the provider
// reads position and direction from the light; the light sits at the origin), with
// distinct cone sets, a null device and a camera at z = -5 looking along +z.
struct LightMatrixTest : ZRenderTest::NullContextTest {
    LightMatrixTest() : NullContextTest(64, 48) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        context->setNearClip(0.5f);
        context->setFarClip(1000.0f);
        const float viewport[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
        context->setViewport(viewport);
        cameraView = ZMath::Matrix4f::identity;
        // Moving the world by +5 along z puts the camera at z = -5, behind the light. Both cones
        // then lie wholly inside the camera's view, which opens 2 to each side per unit of
        // distance, so the expected window is the whole cone.
        cameraView.setPosition(ZMath::Vec3<float>(0.0f, 0.0f, 5.0f));
        // The two sets differ in front clip, range and angle, so a provider reading the wrong set
        // gives a wrong projection and a wrong camClip.
        light->setShadows(1);
        light->setConeFrontClip(0, 0.5f);
        light->setConeRange(0, 10.0f);
        light->setConeMaxAngle(0, 30.0f * kDegree);
        light->setConeFrontClip(1, 1.0f);
        light->setConeRange(1, 4.0f);
        light->setConeMaxAngle(1, 60.0f * kDegree);
    }
    // Runs the provider's applyStates for a drawn object lit by the light.
    ZUtils::Result apply(ZRender::LightMatrixProvider* provider, ZRender::StateBlock* block = nullptr)
    {
        // Written anew for each run, so that a test can change cameraView between two calls.
        device->setState(ZDraw::StateViewMatrix, 0, cameraView);
        auto caster = ZUtils::make<Caster>();
        caster->light = light.get();
        caster->provider = provider;
        caster->block = block;
        EXPECT_EQ(context->render(caster.get()), ZUtils::kSuccess);
        return caster->applied;
    }
    ZMath::Matrix4f matrixState(const char* name)
    {
        ZMath::Matrix4f value = ZMath::Matrix4f::identity;
        EXPECT_EQ(device->getState(ZTest::symbol(name), 0, value), ZUtils::kSuccess) << name;
        return value;
    }
    ZMath::Matrix4f attribute(ZUtils::Unknown* provider, const char* name)
    {
        Ptr<ZShell::AttributeProvider> attributes;
        attributes.query(provider);
        Ptr<ZShell::Attribute> found;
        EXPECT_EQ(attributes->getAttribute(ZTest::symbol(name), 0, found.put()), ZUtils::kSuccess) << name;
        // A missing attribute fails the test and yields identity instead of following an empty
        // pointer.
        return found ? *found->getMatrix4f() : ZMath::Matrix4f::identity;
    }

    Ptr<HV::HVSpotLight> light = ZTest::create<HV::HVSpotLight>(HV::kHVSpotLightClass);
    ZMath::Matrix4f cameraView;
};

// One provider class with the names it publishes and the cone set it reads; set 1 also marks the
// transparent class in the test.
struct ProviderCase {
    const ZUtils::UUID* clsid;
    const char* view;
    const char* projection;
    const char* adjusted;
    uint32_t set;
};

TEST_F(LightMatrixTest, EachProviderPublishesItsNamesForItsConeSet)
{
    const ProviderCase cases[] = {
        {&HV::kHVLightMatrixProviderClass, "lightViewMat", "lightProjMat", "lightViewAdjProjMat", 0},
        {&HV::kHVTransparentLightMatrixProviderClass, "transparentLightViewMat", "transparentLightProjMat",
         "transparentLightViewAdjProjMat", 1}};
    for (const ProviderCase& c : cases) {
        auto provider = ZTest::create<HV::HVLightMatrixProvider>(*c.clsid);
        ASSERT_TRUE(provider);
        EXPECT_EQ(provider->isTransparent(), c.set == 1);
        Ptr<ZShell::AttributeProvider> attributes;
        ASSERT_EQ(attributes.query(provider.get()), ZUtils::kSuccess);
        Ptr<ZShell::Attribute> none;
        EXPECT_EQ(attributes->getAttribute(ZTest::symbol("camClip"), 0, none.put()), ZShell::kNoSuchAttribute)
            << "nothing before the first update";

        // The 3 makes this projection recognisable: whatever applyStates puts on the device on its
        // way, it has to leave this one behind.
        ZMath::Matrix4f projectionBefore = ZMath::Matrix4f::identity;
        projectionBefore[0].x = 3.0f;
        device->setState(ZDraw::StateProjectionMatrix, 0, projectionBefore);
        ASSERT_EQ(apply(provider.get()), ZUtils::kSuccess);
        ZMath::Matrix4f projectionAfter;
        device->getState(ZDraw::StateProjectionMatrix, 0, projectionAfter);
        EXPECT_TRUE(projectionAfter == projectionBefore) << "the device's projection is restored";

        // Reference: the light at the origin looking along +z; a cone wholly in view.
        const float n = light->getConeFrontClip(c.set), f = light->getConeRange(c.set);
        // Half the cone's full angle gives the half width at the front clip: set 0 has tan(15
        // degrees) * 0.5 = 0.134, set 1 has tan(30 degrees) * 1 = 0.577.
        const float r = std::tan(light->getConeMaxAngle(c.set) * 0.5f) * n;
        ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
        // The light's placement looks along +z with +y up; its inverse takes world points into the
        // light's space.
        placement.setRotation(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f), ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
        ZMath::Matrix4f view;
        view.invertGeneral(placement);
        ZMath::Matrix4f projection = RenderTest::windowProjection(r, r, n, f);
        ZMath::Matrix4f adjusted;
        // The adjusted projection is derived by the device, so the reference sets its own
        // projection, reads the adjusted form back and then restores the earlier one.
        device->setState(ZDraw::StateProjectionMatrix, 0, projection);
        device->getState(ZDraw::StateAdjProjectionMatrix, 0, adjusted);
        device->setState(ZDraw::StateProjectionMatrix, 0, projectionBefore);
        ZMath::Matrix4f viewAdjusted;
        // The view is the left factor because points are row vectors here: the matrices keep their
        // translation in row 3, and a point passes through the left factor first.
        viewAdjusted.product(view, adjusted);

        expectNear(matrixState(c.view), view, c.view);
        expectNear(matrixState(c.projection), projection, c.projection);
        expectNear(matrixState(c.adjusted), viewAdjusted, c.adjusted);
        expectNear(attribute(provider.get(), c.projection), projection, c.projection);
        ZMath::Vec4f clip(0.0f);
        // camClip has the same name for both classes, unlike the matrices, so the second case
        // overwrites the value of the first.
        EXPECT_EQ(device->getState(ZTest::symbol("camClip"), 0, clip), ZUtils::kSuccess);
        EXPECT_EQ(clip, ZMath::Vec4f(n, f, 0.0f, 0.0f)) << "the light's clip range, not the camera's";
    }
}

// A slice of the camera's frustum whose left side is the plane x = 0 sees half the cone:
// the window is off-centre. A slice beyond the cone's reach sees nothing: the whole cone.
TEST_F(LightMatrixTest, ASliceReplacesTheContextsViewAndNothingSeenGivesTheWholeCone)
{
    auto provider = ZTest::create<HV::HVLightMatrixProvider>(HV::kHVLightMatrixProviderClass);
    ASSERT_EQ(apply(provider.get()), ZUtils::kSuccess);
    // Row 2, column x holds the window's offset from the centre, its left plus right edge over its
    // width, which is 0 for a symmetric window.
    EXPECT_NEAR(attribute(provider.get(), "lightProjMat")[2].x, 0.0f, 1e-5f) << "whole cone: centred";

    // With the left edge at 0 and the camera on the light's axis, the slice's side plane cuts the
    // cone down the middle. From z = -1, with 2 up and down at distance 0.5, the camera still sees
    // the cone's full height.
    const float half[4] = {0.0f, -2.0f, 2.0f, 2.0f};
    cameraView = ZMath::Matrix4f::identity;
    cameraView.setPosition(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f));
    ASSERT_EQ(provider->setFrustum(0.5f, 1000.0f, half), ZUtils::kSuccess);
    ASSERT_EQ(apply(provider.get()), ZUtils::kSuccess);
    // The window now runs from the centre to one edge, so its offset equals its width and the
    // quotient is 1; the sign depends on which side of the light's x axis remains, hence fabs.
    // Half the width doubles the scale from 1 / tan(15 degrees) = 3.73 to 7.46.
    EXPECT_NEAR(std::fabs(attribute(provider.get(), "lightProjMat")[2].x), 1.0f, 1e-4f) << "half the cone";
    EXPECT_NEAR(attribute(provider.get(), "lightProjMat")[0].x, 2.0f / std::tan(15.0f * kDegree), 1e-3f);

    const float beyond[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    // From the camera at z = -1 this slice begins at z = 49, past the cone's range of 10.
    ASSERT_EQ(provider->setFrustum(50.0f, 100.0f, beyond), ZUtils::kSuccess);
    ASSERT_EQ(apply(provider.get()), ZUtils::kSuccess);
    const float r = std::tan(15.0f * kDegree) * 0.5f;
    expectNear(attribute(provider.get(), "lightProjMat"), RenderTest::windowProjection(r, r, 0.5f, 10.0f),
               "whole cone");

    float n = 0, f = 0, window[4] = {};
    ASSERT_EQ(provider->getFrustum(n, f, window), ZUtils::kSuccess);
    EXPECT_EQ(n, 50.0f);
    EXPECT_EQ(window[2], 1.0f);
    EXPECT_EQ(provider->clearFrustum(), ZUtils::kSuccess);
    EXPECT_EQ(provider->getFrustum(n, f, window), ZUtils::kFailure);
}

TEST_F(LightMatrixTest, TurningTransparentLaterChangesTheConeButNotTheNames)
{
    auto provider = ZTest::create<HV::HVLightMatrixProvider>(HV::kHVLightMatrixProviderClass);
    // The first update publishes the matrices under the opaque names. The flag set after it moves
    // the provider to cone set 1, reaching from 1 to 4 with 60 degrees, while the projection is
    // still read under the opaque name.
    ASSERT_EQ(apply(provider.get()), ZUtils::kSuccess);
    provider->setTransparent(true);
    ASSERT_EQ(apply(provider.get()), ZUtils::kSuccess);
    ZMath::Vec4f clip(0.0f);
    device->getState(ZTest::symbol("camClip"), 0, clip);
    EXPECT_EQ(clip, ZMath::Vec4f(1.0f, 4.0f, 0.0f, 0.0f));
    const float r = std::tan(30.0f * kDegree);
    expectNear(attribute(provider.get(), "lightProjMat"), RenderTest::windowProjection(r, r, 1.0f, 4.0f),
               "set 1 under the opaque name");
}

// A state block that takes the view matrix from the provider has it computed for the
// light of the object being drawn first: the cascade renders' cast passes read it so.
TEST_F(LightMatrixTest, AStateBlockReadingTheViewMatrixUpdatesItFirst)
{
    auto provider = ZTest::create<HV::HVLightMatrixProvider>(HV::kHVLightMatrixProviderClass);
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(provider.get()), ZUtils::kSuccess);
    Ptr<ZRender::StateBlock> block(ZRender::CStateBlock::kCLSID);
    const uint32_t lightView = ZTest::symbol("lightViewMat");
    device->declareUserState(lightView, 0, ZDraw::kStateMatrix, "");
    device->setState(lightView, 0, ZMath::Matrix4f::identity);
    ASSERT_EQ(block->setAttributeProviderState(lightView, 0, attributes.get()), ZUtils::kSuccess);
    // With a block given, the caster applies the block and leaves applyStates alone: the update
    // has to be set off by the block reading the attribute.
    ASSERT_EQ(apply(provider.get(), block.get()), ZUtils::kSuccess);

    ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
    placement.setRotation(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f), ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
    ZMath::Matrix4f view;
    view.invertGeneral(placement);
    expectNear(matrixState("lightViewMat"), view, "the light's view");
    expectNear(attribute(provider.get(), "lightViewMat"), view, "the light's view");
}

TEST_F(LightMatrixTest, OnlyTheApplicationSpotLightIsTaken)
{
    auto provider = ZTest::create<HV::HVLightMatrixProvider>(HV::kHVLightMatrixProviderClass);
    auto plain = ZTest::create<ZRender::SpotLight>(ZRender::CSpotLight::kCLSID);
    // updateMatrices is given the light and the context, so it can be called directly, without a
    // frame or a shadow phase.
    EXPECT_EQ(provider->updateMatrices(plain.get(), context.get()), ZUtils::kFailure);
    EXPECT_EQ(provider->updateMatrices(light.get(), context.get()), ZUtils::kSuccess);
}

// Version 3 keeps the transparent flag, version 2 has none, version 1 is refused
// without a message and later versions with one.
TEST(LightMatrixStorage, ReadsVersionsTwoAndThree)
{
    auto transparent = ZTest::create<HV::HVLightMatrixProvider>(HV::kHVTransparentLightMatrixProviderClass);
    auto copy = ZIOTest::roundTrip(persistent(transparent.get()).get(), ZIO::CXMLCodec::kCLSID);
    Ptr<HV::HVLightMatrixProvider> back;
    ASSERT_EQ(back.query(copy.get()), ZUtils::kSuccess);
    EXPECT_TRUE(back->isTransparent());
    float n, f, window[4];
    EXPECT_EQ(back->getFrustum(n, f, window), ZUtils::kFailure) << "a loaded provider has no slice";

    auto opaque = ZTest::create<HV::HVLightMatrixProvider>(HV::kHVLightMatrixProviderClass);
    // Written and read as version 2 at both ends: the source's set flag has no place in that
    // version, so the opaque target ends with the flag unset.
    Ptr<ZIO::Persistent> from = persistent(transparent.get()), into = persistent(opaque.get());
    EXPECT_EQ(ZIOTest::rewrite(
                  ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return from->persist(c, 2); },
                  [&](ZIO::Codec* c) { return into->persist(c, 2); }),
              ZUtils::kSuccess);
    EXPECT_FALSE(opaque->isTransparent());

    // Created after the earlier loads, so the counts below start from 0.
    ZTest::LogRecorder log;
    auto codec = ZTest::create<ZIO::Codec>(ZIO::CXMLCodec::kCLSID);
    // The test opens nothing in the codec, as the version has to be refused before data is needed.
    // Version 1 leaves the log silent and version 4 adds one message, so the count goes from 0 to
    // 1.
    EXPECT_EQ(into->persist(codec.get(), 1), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 0u);
    EXPECT_EQ(into->persist(codec.get(), 4), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

} // namespace
