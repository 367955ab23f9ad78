// A jovian drawn on the OpenGL device offscreen: its render planet's chunks drawn by
// its jovian renderer with the GLSL surface shaders compiled from the kept profile
// text, the camera three radii away. The disc shows the surface ramp made from the
// jovian's seed as bands along the planet's axis; read back and written as
// "jovian_disc.png" to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "jovian/Jovian.h"
#include "jovian/JovianRenderer.h"
#include "jovian/JovianSymbols.h"
#include "planet/ChunkAssets.h"
#include "planet/PlanetManager.h"
#include "planettest/NavigatorDouble.h"
#include "planettest/StarDouble.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zrendertoolstest/CompileProfile.h"
#include "zscene/Screen.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Symbol.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using OpenGLTest::Rgba;
using ZUtils::Ptr;

constexpr float kRadius = 1000.0f;
constexpr Rgba kClear = {0, 0, 0, 255};

struct JovianDiscDrawTest : OpenGLTest::OpenGLDeviceTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_TRUE(screen && shaders && symbols && jovianSymbols && renderer && planet && jovian && chunks && asset);
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        // The shaders name the jovian's values by their JOVIAN names.
        jovianSymbols->addSymbols(symbols.get());
        ASSERT_TRUE(ZRenderToolsTest::compileProfile(JOVIAN_SHADERS "/jovian-glsl.profile", shaders.get(), profile));

        nearShader->setClassName(symbols->intern("jovian-surface"));
        farShader->setClassName(symbols->intern("jovian-surface-simple"));
        renderer->setSource(nearShader.get());
        renderer->setSimpleShader(farShader.get());
        asset->setRenderer(renderer.get());
        chunks->addChunkAsset(asset.get());
        planet->setDisplacementRange(kRadius, kRadius);
        planet->setChunkStore(chunks.get());
        jovian->setRenderPlanet(planet.get());
        jovian->setSurfaceTextureSeed(0x5EED);
        // Bound to its place, the jovian attaches itself to the renderer.
        ASSERT_EQ(jovian->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);

        camera->setInput(ZScene::kAttrWorldMatrix, 0, eye.get(), ZScene::kAttrWorldMatrix, 0);
        camera->setBackClip(1.0e5f);
        navigator->camera = camera;
        navigator->sceneSetUp = true;
        manager->setNavigator(navigator.get());
        eye->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, -3.0f * kRadius));
        context->setRenderer(device.get());
        context->setShaderProfile(profile.get());
        context->setInheritedObject(view.get());
    }
    void TearDown() override
    {
        manager->setNavigator(nullptr);
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    // One frame: the updates, the camera, the clear and the jovian.
    ZUtils::Result frame()
    {
        ZScene::UpdateState state;
        for (ZScene::Node* node : {static_cast<ZScene::Node*>(eye.get()), static_cast<ZScene::Node*>(place.get()),
                                   static_cast<ZScene::Node*>(jovian.get())})
            node->update(nullptr, state, 0);
        camera->applyToRenderer(device.get(), ZMath::Vec2<float>(float(kWidth), float(kHeight)), true);
        device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
        device->clear(ZDraw::kClearAll);
        Ptr<ZRender::Renderable> renderable;
        renderable.query(jovian.get());
        return context->render(renderable.get());
    }

    ZScene::CScreen screen;
    Ptr<ZStore::Database> shaders{ZStore::CMemoryDatabase::kCLSID};
    Ptr<ZRender::ShaderProfile> profile;
    ZUtils::CSymbolManager symbols;
    Ptr<ZUtils::SymbolProvider> jovianSymbols{HV::kJOVIANSymbolProviderClass};
    ZRender::CProfileShaderClass nearShader;
    ZRender::CProfileShaderClass farShader;
    Ptr<HV::JovianRenderer> renderer{HV::kJovianRendererClass};
    Ptr<HV::Planet> planet{HV::kPlanetClass};
    Ptr<HV::Jovian> jovian{HV::kJovianClass};
    Ptr<HV::Store> chunks{HV::kChunkStoreClass};
    Ptr<HV::ChunkAssetMaker> asset{HV::kDefaultChunkAssetClass};
    ZScene::CTransform place;
    ZScene::CTransform eye;
    Ptr<ZScene::Camera> camera{ZScene::CCamera::kCLSID};
    Ptr<HV::PlanetManager> manager{HV::kPlanetManagerClass};
    Ptr<PlanetTest::NavigatorDouble> navigator = ZUtils::make<PlanetTest::NavigatorDouble>();
    ZRender::CRenderContext context;
    Ptr<HV::Star> view = ZUtils::make<PlanetTest::StarDouble>();
};

TEST_F(JovianDiscDrawTest, TheSurfaceRampShowsAsBandsAlongTheAxis)
{
    for (int i = 0; i < 10 && !planet->isReady(); ++i)
        frame();
    ASSERT_TRUE(planet->isReady());
    ASSERT_EQ(frame(), ZUtils::kSuccess);
    const OpenGLTest::Frame drawn = readFrame();
    writePng(drawn, "jovian_disc.png");

    // The disc fills the middle; the corners show the clear colour.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {kWidth - 1, 0u}, {0u, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_EQ(drawn.at(x, y), kClear) << x << "," << y;
    EXPECT_NE(drawn.at(kWidth / 2, kHeight / 2), kClear);

    // Down the middle the colour changes from band to band; across the middle row it
    // stays far more alike.
    auto difference = [](const Rgba& a, const Rgba& b) {
        return std::abs(int(a[0]) - int(b[0])) + std::abs(int(a[1]) - int(b[1])) + std::abs(int(a[2]) - int(b[2]));
    };
    std::set<uint32_t> bands;
    int down = 0;
    int across = 0;
    for (uint32_t step = 1; step < 12; ++step) {
        const Rgba& above = drawn.at(kWidth / 2, kHeight / 2 - step);
        down += difference(above, drawn.at(kWidth / 2, kHeight / 2 - step + 1));
        across += difference(drawn.at(kWidth / 2 - step, kHeight / 2), drawn.at(kWidth / 2 - step + 1, kHeight / 2));
        bands.insert(uint32_t(above[0]) << 16 | uint32_t(above[1]) << 8 | above[2]);
    }
    EXPECT_GE(bands.size(), 3u) << "several bands above the middle";
    EXPECT_GT(down, 4 * across);
}

} // namespace
