// The console shadow-map matrix provider on a console device: nothing before a spot
// light is current, the ramp and shadow matrices set as TextureMatrix states for the
// current spot light (the light view converted by the device first), a refused depth
// range leaving every matrix and state alone, no states on a device that is no
// console, and the stored texGen matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "../tests/RenderTestSupport.h"
#include "ConsoleDevice.h"
#include "ShadowmapTexGen.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zrender/Light.h"
#include "zrender/RenderContext.h"
#include "zrender/WiiShadowmapTexGen.h"
#include "zrendertest/ShadowPhaseRenderable.h"
#include "zshell/Attribute.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace ShaderTest {
namespace {

using ZUtils::Ptr;
using ZMath::Matrix4f;
using ZMath::Vec4f;

// Updates the provider in its light's shadow phase, while the light is current.
class Receiver final : public ZRenderTest::ShadowPhaseRenderable {
public:
    ZRender::RenderStateProvider* provider = nullptr;
    // It starts as a failure, so a render that never reaches the shadow phase can't pass for a
    // successful update.
    ZUtils::Result updated = ZUtils::kFailure;

private:
    void inShadowPhase(ZRender::RenderContext* context) override { updated = provider->update(context); }
};

// Compares entry by entry with an absolute tolerance of 0.001, so a failure names the matrix, row
// and column that differ.
void expectMatrix(const Matrix4f& got, const Matrix4f& expected, const char* what)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(got[row][column], expected[row][column], 1e-3f) << what << " [" << row << "][" << column << "]";
}

class WiiShadowmapProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(provider && context && spot);
        spot->setShadows(1);
        spot->setFrontClip(1.0f);
        // With the front clip at 1 this leaves a depth span of 10, which the provider accepts. The
        // refusal case below lowers the range to 1 and so takes the span to 0.
        spot->setRange(11.0f);
        spot->setMaxAngle(1.0f);
        receiver->light = spot.get();
        receiver->provider = provider.get();
    }

    // A console device with a 256-texel ramp texture at "rampMap" and the world and
    // light-view matrices set.
    Ptr<ConsoleDevice> consoleDevice()
    {
        auto device = ZUtils::make<ConsoleDevice>();
        Ptr<ZDraw::RenderTexture> ramp;
        // The width of 256 must match the 256.0f passed to computeShadowmapTexGen below, because
        // the expected ramp matrix is scaled by it.
        EXPECT_EQ(device->createTexture(Ptr<ZDraw::PixelFormat>(ZDraw::kDefaultColorFormatClass).get(), 0, 256, 1, 1,
                                        ramp.put()),
                  ZUtils::kSuccess);
        Ptr<ZDraw::Sampler> sampler;
        EXPECT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
        sampler->setTexture(ramp.get());
        EXPECT_EQ(device->setSampler(symbols->intern("rampMap"), 0, sampler.get()), ZUtils::kSuccess);
        device->setState(ZDraw::StateWorldMatrix, 0, world);
        // The light view is a user state, so it is declared before it is set; the world matrix
        // above is a built-in state and needs no declaration.
        const uint32_t lightView = symbols->intern("lightViewMat");
        EXPECT_EQ(device->declareUserState(lightView, 0, ZDraw::kStateMatrix, ""), ZUtils::kSuccess);
        EXPECT_EQ(device->setState(lightView, 0, view), ZUtils::kSuccess);
        // The shift makes a converted light view differ from the raw one: the z translation
        // becomes 4 + 2 = 6, so a provider that skipped the conversion would miss the expected
        // matrices.
        device->lightViewShift = Vec4f(0.0f, 0.0f, 2.0f, 0.0f);
        return device;
    }
    Matrix4f textureMatrix(ZDraw::Renderer* device, uint32_t slot)
    {
        Matrix4f value;
        EXPECT_EQ(device->getState(ZDraw::StateTextureMatrix, slot, value), ZUtils::kSuccess);
        return value;
    }

    ZUtils::CSymbolManager symbols;
    ZRender::CWiiShadowmapTexGenMatrixProvider provider;
    Ptr<ZRender::RenderContext> context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    Ptr<ZRender::SpotLight> spot = ZTest::create<ZRender::SpotLight>(ZRender::CSpotLight::kCLSID);
    Ptr<Receiver> receiver = ZUtils::make<Receiver>();
    // The translation sits in the last row. Taking points as rows, the origin goes through this
    // matrix to (3, -2, 5) and then through the view below to (-5, -2, 10). The view mixes and
    // scales the axes unevenly, so a transposed matrix or a swapped product gives other numbers.
    Matrix4f world = Matrix4f(Vec4f(1, 0, 0, 0), Vec4f(0, 1, 0, 0), Vec4f(0, 0, 1, 0), Vec4f(3, -2, 5, 1));
    Matrix4f view = Matrix4f(Vec4f(0, 0, 2, 0), Vec4f(0, 1, 0, 0), Vec4f(-1, 0, 0, 0), Vec4f(0, 0, 4, 1));
};

TEST_F(WiiShadowmapProviderTest, TheCurrentSpotLightsMatricesBecomeTextureMatrixStates)
{
    auto device = consoleDevice();
    context->setRenderer(device.get());
    Ptr<ZShell::Attribute> attribute;
    EXPECT_EQ(provider->getAttribute(ZDraw::StateTextureMatrix, 3, attribute.put()), ZShell::kNoSuchAttribute)
        << "no attribute before the first update";
    // Called directly and not from a shadow phase, so no light is current; the empty list on the
    // next line shows that the device was not asked to convert anything.
    EXPECT_EQ(provider->update(context.get()), ZUtils::kSuccess) << "no current light: nothing to do";
    EXPECT_TRUE(device->convertedFrontFaces.empty());

    ASSERT_EQ(context->render(receiver.get()), ZUtils::kSuccess);
    ASSERT_EQ(receiver->updated, ZUtils::kSuccess);
    // Exactly one conversion is expected for the one update, made with the front face the device
    // has set.
    EXPECT_EQ(device->convertedFrontFaces, std::vector<uint32_t>{device->getFrontFace()});

    // Repeats by hand what the device's conversion is set up to do, so the expected matrices are
    // computed from the shifted view and not from the one stored in the state.
    Matrix4f converted = view;
    converted[3] = converted[3] + Vec4f(0.0f, 0.0f, 2.0f, 0.0f);
    ZRender::ShadowmapTexGen expected;
    ASSERT_EQ(ZRender::computeShadowmapTexGen(world, converted, 256.0f, {1.0f, 11.0f, 1.0f}, expected),
              ZUtils::kSuccess);
    // Pins one entry to a number worked out apart from the helper: 256 x 11 / (11 - 1) = 281.6,
    // from the ramp width, the range and the front clip.
    EXPECT_NEAR(expected.ramp[2].y, 281.6f, 1e-3f);
    expectMatrix(textureMatrix(device.get(), 2), expected.rampInLight, "slot 2");
    expectMatrix(textureMatrix(device.get(), 3), expected.shadowInLight, "slot 3");
    // Slot 0 is not one of the provider's slots and must still read as identity after the update.
    expectMatrix(textureMatrix(device.get(), 0), Matrix4f::identity, "slot 0");
    // The same matrix is reachable as an attribute under the index of its texture slot; index 4,
    // past the last slot used, stays unknown even after an update.
    ASSERT_EQ(provider->getAttribute(ZDraw::StateTextureMatrix, 3, attribute.put()), ZUtils::kSuccess);
    expectMatrix(*attribute->getMatrix4f(), expected.shadowInLight, "attribute 3");
    EXPECT_EQ(provider->getAttribute(ZDraw::StateTextureMatrix, 4, attribute.put()), ZShell::kNoSuchAttribute);

    // Stored as version 1 only.
    Ptr<ZIO::Persistent> read = ZTest::roundTrip(provider.get(), ZIO::CBinaryCodec::kCLSID);
    ASSERT_TRUE(read);
    ZIO::CBinaryCodec codec;
    EXPECT_EQ(read->persist(codec.get(), 2), ZUtils::kFailure);

    // A refused depth range changes no matrix and sets no state.
    device->setState(ZDraw::StateTextureMatrix, 2, Matrix4f::identity);
    // Equal to the front clip, so the depth span is 0. Slot 2 was reset to identity just before,
    // so a matrix written by the refused update would show.
    spot->setRange(1.0f);
    ZTest::LogRecorder log;
    // The render itself still succeeds; the refusal arrives only through the receiver. Its result
    // was kSuccess from the first render, so reading kFailure proves that the update ran again.
    ASSERT_EQ(context->render(receiver.get()), ZUtils::kSuccess);
    EXPECT_EQ(receiver->updated, ZUtils::kFailure);
    EXPECT_EQ(log.count("invalid depth range"), 1u);
    expectMatrix(textureMatrix(device.get(), 2), Matrix4f::identity, "slot 2 after the refusal");
    ASSERT_EQ(provider->getAttribute(ZDraw::StateTextureMatrix, 3, attribute.put()), ZUtils::kSuccess);
    // The attribute still holds the matrix of the last successful update, although the device
    // state for slot 2 was reset by the test.
    expectMatrix(*attribute->getMatrix4f(), expected.shadowInLight, "attribute 3 kept");
    device->shutdown();
}

TEST_F(WiiShadowmapProviderTest, OnADeviceThatIsNoConsoleNoStateIsSet)
{
    Ptr<ZDraw::Renderer> null;
    ASSERT_EQ(ZDraw::createNullRenderer(null.put()), ZUtils::kSuccess);
    context->setRenderer(null.get());
    // The light is current here just as in the console test, so the failure comes from the device
    // and not from a missing light.
    ASSERT_EQ(context->render(receiver.get()), ZUtils::kSuccess);
    EXPECT_TRUE(ZUtils::failed(receiver->updated));
    Matrix4f value;
    null->getState(ZDraw::StateTextureMatrix, 2, value);
    expectMatrix(value, Matrix4f::identity, "slot 2");
    null->shutdown();
}

} // namespace
} // namespace ShaderTest
