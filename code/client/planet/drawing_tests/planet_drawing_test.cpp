// The planet drawn by the planet renderer on the OpenGL device offscreen with the
// planet's compiled GLSL profile: each texture group's chunks coloured by their colour
// maps, no blend packs stored (the chunks are drawn without detail), read back and
// written as "planet_renderer.png" to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ChunkAssetImpls.h"
#include "HalvoranRendererImpl.h"
#include "PlanetImpl.h"
#include "ReadyAsset.h"
#include "SubsystemDoubles.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Screen.h"
#include "zscene/Transform.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using HV::ChunkKey;
using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using OpenGLTest::Rgba;
using ZUtils::Ptr;

// The colour of each texture group's chunks.
constexpr Rgba kGroupTexels[10] = {{200, 40, 40, 255},  {40, 200, 40, 255},  {40, 40, 200, 255},   {200, 200, 40, 255},
                                   {200, 40, 200, 255}, {40, 200, 200, 255}, {240, 240, 240, 255}, {120, 120, 120, 255},
                                   {240, 160, 80, 255}, {160, 80, 240, 255}};

// Files a colour map of the chunk's group colour, made at once on the Screen's device.
class GroupColourMaker final : public ZUtils::Implement<HV::AssetMaker> {
public:
    ZUtils::Result makeAsset(ZUtils::Unknown* source) override
    {
        Ptr<HV::ChunkRuntime> chunk;
        Ptr<HV::AssetLibrary> library;
        if (ZUtils::failed(chunk.query(source)) || ZUtils::failed(library.query(source)))
            return ZUtils::kFailure;
        const Rgba& texel = kGroupTexels[chunk->getKey().group % 10];
        Ptr<HV::Texture> map(HV::kVideoRenderTextureClass);
        Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        map->initialise(4, 4, rgba.get());
        Ptr<ZImageTools::Image> texels;
        if (ZUtils::failed(map->lock(texels.put())) || !texels)
            return ZUtils::kFailure;
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                std::copy(texel.begin(), texel.end(), texels->getData() + y * texels->getPitch() + x * 4);
        map->unlock(texels.get());
        return library->addAsset(HV::kChunkMapsCategory, HV::kColourMapKey,
                                 ZUtils::make<HV::ReadyAsset>(map.get()).get());
    }
};

// Gives every key a chunk asset that files its group's colour map, drawn by the planet
// renderer.
class ColouredStoreDouble final : public ZUtils::Implement<HV::Store> {
public:
    explicit ColouredStoreDouble(HV::Renderer* renderer) : mRenderer(renderer) {}
    ZUtils::Result addChunkAsset(HV::ChunkAssetMaker*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getChunkAsset(const ChunkKey&, HV::ChunkAssetMaker** out) override
    {
        auto asset = ZTest::make<HV::DefaultChunkAssetImpl>();
        asset->setRenderer(mRenderer.get());
        asset->addMaker(mMaker.get());
        *out = asset.detach();
        return ZUtils::kSuccess;
    }

private:
    Ptr<HV::Renderer> mRenderer;
    Ptr<GroupColourMaker> mMaker = ZTest::make<GroupColourMaker>();
};

class PlanetDrawing : public OpenGLTest::OpenGLDeviceTest {
protected:
    static constexpr float kRadius = 1000.0f;

    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        ASSERT_TRUE(shaders);
        Ptr<ZStore::DatabaseManager> databases(ZStore::CDatabaseManager::kCLSID);
        ASSERT_EQ(databases->getObjectByName("planet-profile-glsl", ZRender::ShaderProfile::kIID, profile.putVoid()),
                  ZUtils::kSuccess);
        ZUtils::CSymbolManager symbols;
        ASSERT_EQ(shaderClass->setClassName(symbols->intern("planet-detail-chunk")), ZUtils::kSuccess);
        renderer->setSource(shaderClass.get());

        store = ZTest::make<ColouredStoreDouble>(renderer.get());
        planet = ZUtils::make<HV::PlanetImpl>(nullptr);
        planet->setDisplacementRange(kRadius, kRadius + 100.0f);
        planet->setChunkStore(store.get());
        camera->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
        camera->setBackClip(1.0e5f);
        navigator->camera = camera;
        navigator->sceneSetUp = true;
        manager->setNavigator(navigator.get());
        place->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, -3.0f * kRadius));
        context->setRenderer(device.get());
        context->setShaderProfile(profile.get());
        context->setInheritedObject(view.get());
    }
    void TearDown() override
    {
        manager->setNavigator(nullptr);
        planet = nullptr;
        screen->end();
        OpenGLDeviceTest::TearDown();
    }
    void update()
    {
        ZScene::UpdateState state;
        Ptr<ZScene::Node> placeNode;
        placeNode.query(place.get());
        placeNode->update(nullptr, state, 0);
        planet->update(nullptr, state, 0);
    }
    // One frame: the update, the camera, the clear and the planet's renderers.
    void frame()
    {
        update();
        camera->applyToRenderer(device.get(), ZMath::Vec2<float>(float(kWidth), float(kHeight)), true);
        clear(ZDraw::Vec4f(0.0f, 0.0f, 0.25f, 1.0f));
        ASSERT_EQ(context->render(planet.get()), ZUtils::kSuccess);
    }

    ZScene::CScreen screen;
    ZStore::CDatabase shaders{"file://" Z_PLANET_CHUNK_PROFILE, ZStore::ReadOnly};
    Ptr<ZRender::ShaderProfile> profile;
    ZRender::CProfileShaderClass shaderClass;
    Ptr<HV::HalvoranRendererImpl> renderer = ZTest::make<HV::HalvoranRendererImpl>();
    Ptr<ColouredStoreDouble> store;
    Ptr<HV::PlanetImpl> planet;
    Ptr<HV::PlanetManager> manager{HV::kPlanetManagerClass};
    Ptr<PlanetTest::NavigatorDouble> navigator = ZUtils::make<PlanetTest::NavigatorDouble>();
    ZScene::CTransform place;
    Ptr<ZScene::Camera> camera{ZScene::CCamera::kCLSID};
    ZRender::CRenderContext context;
    Ptr<ZUtils::Unknown> view = ZTest::make<PlanetTest::StarDouble>();
};

// Whether the pixel is a group's colour under the planet's ambient light (one half).
bool isGroupColour(const Rgba& pixel, int tolerance)
{
    for (const Rgba& texel : kGroupTexels) {
        bool same = true;
        for (int c = 0; c < 3; ++c)
            same = same && std::abs(int(pixel[c]) - int(texel[c]) / 2) <= tolerance;
        if (same)
            return true;
    }
    return false;
}

TEST_F(PlanetDrawing, ThePlanetRendererDrawsADiscColouredByTheChunksColourMaps)
{
    for (int i = 0; i < 10 && !planet->isReady(); ++i)
        frame();
    ASSERT_TRUE(planet->isReady());
    frame();
    const OpenGLTest::Frame drawn = readFrame();
    writePng(drawn, "planet_renderer.png");

    // The disc fills the middle; the corners show the clear colour (dark blue).
    for (const auto& [x, y] : {std::pair{0u, 0u}, {kWidth - 1, 0u}, {0u, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_EQ(drawn.at(x, y), (Rgba{0, 0, 64, 255})) << x << "," << y;
    std::set<uint32_t> groups;
    uint32_t covered = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Rgba& pixel = drawn.at(x, y);
            if (pixel == Rgba{0, 0, 64, 255})
                continue;
            ++covered;
            EXPECT_TRUE(isGroupColour(pixel, 3))
                << x << "," << y << ": " << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
            groups.insert(uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2]);
        }
    EXPECT_TRUE(isGroupColour(drawn.at(kWidth / 2, kHeight / 2), 3));
    EXPECT_GT(covered, kWidth * kHeight / 8);
    EXPECT_GE(groups.size(), 3u) << "several texture groups face the camera";
}

} // namespace
