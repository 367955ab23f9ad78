// A planet drawn by the planet renderer, for the drawing tests and the drawing
// benchmark: every chunk's colour map is its texture group's colour (made at once on
// the Screen's device), no blend pack is stored, and the navigator's camera looks at
// the planet from three radii on the -z axis. The Screen must run on the device and
// the planet's chunk profile database be open.
//
//     PlanetTest::ColouredPlanet planet(device, width, height);
//     planet.frame();            // update, camera, and the planet's renderers drawn
#pragma once

#include <stdint.h>

#include <algorithm>
#include <array>
#include <vector>

#include "ChunkAssetImpls.h"
#include "HalvoranRendererImpl.h"
#include "PlanetImpl.h"
#include "ReadyAsset.h"
#include "SubsystemDoubles.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "zdraw/Renderer.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Transform.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Symbol.h"

namespace PlanetTest {

using Rgba = std::array<uint8_t, 4>;

// The colour of each texture group's chunks.
inline constexpr Rgba kGroupTexels[10] = {
    {200, 40, 40, 255},  {40, 200, 40, 255},   {40, 40, 200, 255},   {200, 200, 40, 255}, {200, 40, 200, 255},
    {40, 200, 200, 255}, {240, 240, 240, 255}, {120, 120, 120, 255}, {240, 160, 80, 255}, {160, 80, 240, 255}};

// Files a colour map of the chunk's group colour.
class GroupColourMaker final : public ZUtils::Implement<HV::AssetMaker> {
public:
    ZUtils::Result makeAsset(ZUtils::Unknown* source) override
    {
        ZUtils::Ptr<HV::ChunkRuntime> chunk;
        ZUtils::Ptr<HV::AssetLibrary> library;
        if (ZUtils::failed(chunk.query(source)) || ZUtils::failed(library.query(source)))
            return ZUtils::kFailure;
        const Rgba& texel = kGroupTexels[chunk->getKey().group % 10];
        ZUtils::Ptr<HV::Texture> map(HV::kVideoRenderTextureClass);
        ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        map->initialise(4, 4, rgba.get());
        ZUtils::Ptr<ZImageTools::Image> texels;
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

// Gives every key a chunk asset that files its group's colour map, drawn by one
// renderer.
class ColouredStoreDouble final : public ZUtils::Implement<HV::Store> {
public:
    explicit ColouredStoreDouble(HV::Renderer* renderer) : mRenderer(renderer) {}
    ZUtils::Result addChunkAsset(HV::ChunkAssetMaker*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getChunkAsset(const HV::ChunkKey&, HV::ChunkAssetMaker** out) override
    {
        auto asset = ZUtils::make<HV::DefaultChunkAssetImpl>();
        asset->setRenderer(mRenderer.get());
        asset->addMaker(mMaker.get());
        for (const ZUtils::Ptr<HV::AssetMaker>& maker : mMore)
            asset->addMaker(maker.get());
        *out = asset.detach();
        return ZUtils::kSuccess;
    }

    // A maker every chunk asset runs after the colour map's.
    void addMaker(HV::AssetMaker* maker) { mMore.emplace_back(maker); }

private:
    ZUtils::Ptr<HV::Renderer> mRenderer;
    ZUtils::Ptr<GroupColourMaker> mMaker = ZUtils::make<GroupColourMaker>();
    std::vector<ZUtils::Ptr<HV::AssetMaker>> mMore;
};

class ColouredPlanet {
public:
    static constexpr float kRadius = 1000.0f;

    ColouredPlanet(ZDraw::Renderer* device, uint32_t width, uint32_t height)
        : mDevice(device), mWidth(width), mHeight(height)
    {
        profile = ZStore::findNamedObject<ZRender::ShaderProfile>("planet-profile-glsl");
        ZUtils::CSymbolManager symbols;
        shaderClass->setClassName(symbols->intern("planet-detail-chunk"));
        renderer->setSource(shaderClass.get());
        store = ZUtils::make<ColouredStoreDouble>(renderer.get());
        planet = ZUtils::make<HV::PlanetImpl>(nullptr);
        planet->setDisplacementRange(kRadius, kRadius + 100.0f);
        planet->setChunkStore(store.get());
        camera->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
        camera->setBackClip(1.0e5f);
        navigator->camera = camera;
        navigator->sceneSetUp = true;
        manager->setNavigator(navigator.get());
        place->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, -3.0f * kRadius));
        context->setRenderer(device);
        context->setShaderProfile(profile.get());
        context->setInheritedObject(view.get());
    }
    ~ColouredPlanet() { manager->setNavigator(nullptr); }
    ColouredPlanet(const ColouredPlanet&) = delete;
    ColouredPlanet& operator=(const ColouredPlanet&) = delete;

    // The planet's update after the camera's.
    void update()
    {
        ZScene::UpdateState state;
        ZUtils::Ptr<ZScene::Node> placeNode;
        placeNode.query(place.get());
        placeNode->update(nullptr, state, 0);
        planet->update(nullptr, state, 0);
    }
    // The camera's view and projection on the device.
    void applyCamera() { camera->applyToRenderer(mDevice, ZMath::Vec2<float>(float(mWidth), float(mHeight)), true); }
    // One frame: the update, the camera, the clear (dark blue) and the planet's renderers.
    ZUtils::Result frame()
    {
        update();
        applyCamera();
        mDevice->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.0f, 0.0f, 0.25f, 1.0f));
        mDevice->clear(ZDraw::kClearAll);
        return context->render(planet.get());
    }
    // Frames until the planet's chunks are loaded; whether they are.
    bool load(int frames = 10)
    {
        for (int i = 0; i < frames && !planet->isReady(); ++i)
            frame();
        return planet->isReady();
    }

    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZRender::CProfileShaderClass shaderClass;
    ZUtils::Ptr<HV::HalvoranRendererImpl> renderer = ZUtils::make<HV::HalvoranRendererImpl>();
    ZUtils::Ptr<ColouredStoreDouble> store;
    ZUtils::Ptr<HV::PlanetImpl> planet;
    ZUtils::Ptr<HV::PlanetManager> manager{HV::kPlanetManagerClass};
    ZUtils::Ptr<NavigatorDouble> navigator = ZUtils::make<NavigatorDouble>();
    ZScene::CTransform place;
    ZUtils::Ptr<ZScene::Camera> camera{ZScene::CCamera::kCLSID};
    ZRender::CRenderContext context;
    ZUtils::Ptr<HV::Star> view = ZUtils::make<StarDouble>();

private:
    ZDraw::Renderer* mDevice;
    uint32_t mWidth;
    uint32_t mHeight;
};

} // namespace PlanetTest
