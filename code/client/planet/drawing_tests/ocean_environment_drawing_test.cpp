// The ocean's environment map on the OpenGL device offscreen, read back: the test's
// coloured planet, placed by a transform and lit by a sun to the side, with its ocean
// and an atmosphere. Over six frames the environment map draws its six faces from the
// viewpoint 50 above the planet under the camera; the sea then reflects the
// atmosphere's sky, and once the atmosphere is switched off the faces are only
// cleared and the sea loses that light; none of these frames raises an error. The sea
// reads copies of the wave normal layers as last drawn and of the cube as the frames
// before left it. Written as "ocean_environment_sky.png" and
// "ocean_environment_cleared.png".
#include <gtest/gtest.h>

#include <cstring>

#include "ColouredPlanet.h"
#include "MainPlanetProfile.h"
#include "OceanRendererImpl.h"
#include "ScreenDrawingTest.h"
#include "planet/Atmosphere.h"
#include "stars/StarField.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using ZUtils::Ptr;

// A shell half a radius thick, dense enough that the sky seen from the viewpoint is
// bright and blue in every direction.
constexpr float kAtmosphereSizeScale = 1.5f;
constexpr float kRayleighScattering = 0.002f;

class OceanEnvironmentDrawing : public PlanetTest::ScreenDrawingTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ScreenDrawingTest::SetUp());
        main = std::make_unique<PlanetTest::MainPlanetProfile>(folder.path());
        ASSERT_TRUE(main->profile && main->environment);
        scene = std::make_unique<PlanetTest::ColouredPlanet>(device.get(), kWidth, kHeight);
        scene->profile = main->profile;
        scene->context->setShaderProfile(main->profile.get());
        Ptr<ZRender::Shader> sea = ZStore::findNamedObject<ZRender::Shader>("planet-ocean");
        Ptr<ZRender::Shader> sky = ZStore::findNamedObject<ZRender::Shader>("planet-atmosphere");
        ASSERT_TRUE(sea && sky && atmosphere && sun);
        ocean->setOceanShaders(sea.get(), sea.get());
        ocean->setEnabled(true);
        atmosphere->setShader(sky.get());
        atmosphere->setEnabled(true);
        atmosphere->setRayleighScatteringConstant(kRayleighScattering);
        atmosphere->setAtmosphereSizeScale(kAtmosphereSizeScale);

        // The planet stands where its parent transform puts it (at the origin); the sun
        // lies far along +x and toward the camera (-z), high over the sea facing the
        // camera (its day side) but 45 degrees off the line of sight, so that no
        // highlight falls there.
        Ptr<ZScene::Node> planetNode, parentNode, sunNode, sunPlaceNode;
        ASSERT_EQ(planetNode.query(static_cast<HV::Planet*>(scene->planet.get())), ZUtils::kSuccess);
        parentNode.query(parent.get());
        planetNode->setInput(ZScene::kAttrWorldMatrix, 0, parentNode.get(), ZScene::kAttrWorldMatrix, 0);
        sunPlace->setPosition(ZMath::Vec3<float>(1.0e6f, 0.0f, -1.0e6f));
        sunPlaceNode.query(sunPlace.get());
        ZScene::UpdateState state;
        sunPlaceNode->update(nullptr, state, 0);
        sunNode.query(sun.get());
        sunNode->setInput(ZScene::kAttrWorldMatrix, 0, sunPlaceNode.get(), ZScene::kAttrWorldMatrix, 0);
        scene->planet->setSun(sun.get());
        scene->planet->setAtmosphere(atmosphere.get());
        ASSERT_EQ(scene->planet->addGlobalRenderer(ocean.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        ocean = nullptr;
        atmosphere = nullptr;
        sun.reset();
        scene.reset();
        main.reset();
        ScreenDrawingTest::TearDown();
    }

    // Six frames, one face of the environment map each; the last read back.
    OpenGLTest::Frame sixFrames()
    {
        for (int face = 0; face < 6; ++face) {
            scene->context->setUserValue(++number);
            EXPECT_EQ(scene->frame(), ZUtils::kSuccess);
        }
        return readFrame();
    }

    ZTest::TempFolder folder;
    std::unique_ptr<PlanetTest::MainPlanetProfile> main;
    std::unique_ptr<PlanetTest::ColouredPlanet> scene;
    Ptr<HV::OceanRendererImpl> ocean = ZUtils::make<HV::OceanRendererImpl>();
    Ptr<HV::Atmosphere> atmosphere{HV::kAtmosphereClass};
    HV::CStar sun;
    ZScene::CTransform parent;
    ZScene::CTransform sunPlace;
    int32_t number = 0;
};

// The mean colour of the square of the given half size around the frame's centre.
ZMath::Vec3<float> centreMean(const OpenGLTest::Frame& frame, uint32_t half)
{
    ZMath::Vec3<float> sum(0.0f, 0.0f, 0.0f);
    for (uint32_t y = kHeight / 2 - half; y < kHeight / 2 + half; ++y)
        for (uint32_t x = kWidth / 2 - half; x < kWidth / 2 + half; ++x) {
            const OpenGLTest::Rgba& pixel = frame.at(x, y);
            sum = sum + ZMath::Vec3<float>(pixel[0], pixel[1], pixel[2]);
        }
    return sum / float(4 * half * half);
}

TEST_F(OceanEnvironmentDrawing, TheSeaReflectsTheAtmosphereAndLosesItsLightWithoutIt)
{
    ASSERT_TRUE(scene->load());
    const OpenGLTest::Frame withSky = sixFrames();
    writePng(withSky, "ocean_environment_sky.png");

    // The viewpoint lies 50 above the planet's radius under the camera (at -3 radii
    // on the z axis).
    ZMath::Vec3<float> viewpoint(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(ocean->environmentMap().viewpoint());
    ocean->environmentMap().viewpoint()->getPosition(viewpoint);
    EXPECT_NEAR(viewpoint.x, 0.0f, 1e-3f);
    EXPECT_NEAR(viewpoint.y, 0.0f, 1e-3f);
    EXPECT_NEAR(viewpoint.z, -(PlanetTest::ColouredPlanet::kRadius + 50.0f), 1e-2f);

    atmosphere->setEnabled(false);
    const OpenGLTest::Frame cleared = sixFrames();
    writePng(cleared, "ocean_environment_cleared.png");

    const ZMath::Vec3<float> lit = centreMean(withSky, 8);
    const ZMath::Vec3<float> dark = centreMean(cleared, 8);
    // The sky scatters blue most and red least: the reflection adds most to blue.
    EXPECT_GT(lit.z, dark.z + 20.0f) << lit.z << " against " << dark.z;
    EXPECT_GT(lit.z - dark.z, lit.x - dark.x);
    EXPECT_GT(lit.x - dark.x, 0.0f) << "some red in the sky as well";
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

// The same texels, in the same format, of two images read back from the device.
bool sameTexels(ZImageTools::Image* a, ZImageTools::Image* b)
{
    if (!a || !b || a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight() ||
        a->getPitch() != b->getPitch())
        return false;
    return std::memcmp(a->getData(), b->getData(), size_t(a->getPitch()) * a->getHeight()) == 0;
}

// The OpenGL device queues its drawing: the sea reads copies of the environment cube
// and of the wave normal layers, never drawn into. The normal layers' copy holds every
// layer as the frame drew them; the cube's every face as the frames before left them.
TEST_F(OceanEnvironmentDrawing, TheSeaReadsCopiesOfTheCubeAndTheNormalLayersAsLastDrawn)
{
    ASSERT_TRUE(scene->load());
    sixFrames();

    Ptr<ZDraw::Sampler> drawnCube;
    ASSERT_TRUE(ocean->environmentMap().cube());
    ocean->environmentMap().cube()->getDrawTexture(device.get(), scene->context.get(), drawnCube.put());
    ASSERT_TRUE(drawnCube);
    Ptr<ZDraw::TextureBase> drawn;
    drawnCube->getTexture(drawn.put());
    Ptr<ZDraw::CubeTexture> drawnFaces;
    ASSERT_EQ(drawnFaces.query(drawn.get()), ZUtils::kSuccess);
    Ptr<ZImageTools::Image> before[6];
    for (uint32_t face = 0; face < 6; ++face)
        drawnFaces->readLevel(face, 0, before[face].put());

    // Without the sky the frame's face is only cleared: it differs from what it held.
    atmosphere->setEnabled(false);
    scene->context->setUserValue(++number);
    ASSERT_EQ(scene->frame(), ZUtils::kSuccess);
    Ptr<ZDraw::TextureArray> drawnNormals;
    ocean->waveMaps().normalMaps()->getDrawTexture(drawnNormals.put());
    ASSERT_TRUE(drawnNormals && ocean->seaEnvironmentMap() && ocean->seaNormalMaps());
    Ptr<ZDraw::TextureBase> read;
    ocean->seaEnvironmentMap()->getTexture(read.put());
    Ptr<ZDraw::CubeTexture> readFaces;
    ASSERT_EQ(readFaces.query(read.get()), ZUtils::kSuccess);
    EXPECT_NE(drawnFaces.get(), readFaces.get());
    uint32_t redrawn = 0;
    for (uint32_t face = 0; face < 6; ++face) {
        Ptr<ZImageTools::Image> now, copied;
        drawnFaces->readLevel(face, 0, now.put());
        readFaces->readLevel(face, 0, copied.put());
        EXPECT_TRUE(sameTexels(before[face].get(), copied.get())) << "face " << face;
        redrawn += sameTexels(before[face].get(), now.get()) ? 0 : 1;
    }
    // The frame drew one face again; the copy, made before, did not take it.
    EXPECT_EQ(redrawn, 1u);
    read = nullptr;
    ocean->seaNormalMaps()->getTexture(read.put());
    Ptr<ZDraw::TextureArray> readLayers;
    ASSERT_EQ(readLayers.query(read.get()), ZUtils::kSuccess);
    EXPECT_NE(readLayers.get(), drawnNormals.get());
    for (uint32_t layer = 0; layer < HV::OceanWaveMaps::kLayers; ++layer) {
        Ptr<ZImageTools::Image> a, b;
        drawnNormals->readLevel(0, layer, a.put());
        readLayers->readLevel(0, layer, b.put());
        EXPECT_TRUE(sameTexels(a.get(), b.get())) << "layer " << layer;
    }
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

// The profiles leave the planet's optional switches out, and the sun's surface states
// are known to the environment map's profile: a frame of the sea under its sky raises
// no error at all.
TEST_F(OceanEnvironmentDrawing, FramesOfTheSeaUnderItsSkyRaiseNoErrors)
{
    ASSERT_TRUE(scene->load());
    sixFrames();
    ZTest::LogRecorder log;
    sixFrames();
    for (const char* problem : {"does not exist", "has not been declared", "OpenGL error", "Raising error"})
        EXPECT_EQ(log.count(problem), 0u) << log.matching(problem);
}

} // namespace
