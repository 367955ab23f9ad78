// The planet drawn on the OpenGL device offscreen by the simple renderer with the
// planet's GLSL profile: ten level-0 clips, one flat colour per texture group, written
// with the tile-image writer into the local clip cache, unpacked into the chunks'
// colour maps; the picture read back is a disc lit from the viewer's side whose every
// pixel shows the clip of the group the camera's ray meets there. Level-1 chunks have no clips: their nodes draw their parents'
// maps. A device reset makes the next frames draw the same picture. With height clips
// unpacked into render textures, the planet's height queries and its nodes' bounds
// read the relief from the maps read back from the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "CachedClips.h"
#include "DataCreatorsDrawing.h"
#include "PlanetImpl.h"
#include "SimpleRendererImpl.h"
#include "SubsystemDoubles.h"
#include "planet/ChunkAssets.h"
#include "planet/DataCreators.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "planettest/ClipTestSupport.h"
#include "zmessage/MessageManager.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zrendertoolstest/CompileProfile.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "zstore/Database.h"
#include "zutils/Symbol.h"

namespace {

using HV::ChunkKey;
using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using PlanetTest::Texel;
using ZUtils::Ptr;

constexpr float kRadius = 1000.0f;
constexpr float kCameraDistance = 3.0f * kRadius;
constexpr uint32_t kHeightSide = 16;
constexpr float kRelief = 40.0f;

// The flat colour of a texture group's clip.
Texel groupColour(uint32_t group)
{
    static const Texel kColours[10] = {
        {230, 40, 40, 255},  {40, 230, 40, 255},   {40, 40, 230, 255}, {230, 230, 40, 255}, {230, 40, 230, 255},
        {40, 230, 230, 255}, {240, 240, 240, 255}, {120, 60, 20, 255}, {250, 150, 60, 255}, {150, 90, 240, 255}};
    return kColours[group];
}

// A tile-image clip of 8 x 8 texels of one colour, and the colour it decodes to (the
// tile-image format is lossy).
std::string colourClip(const Texel& colour, Texel& decoded)
{
    Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    Ptr<ZImageTools::Image> image;
    EXPECT_EQ(rgba->createImage(8, 8, image.put()), ZUtils::kSuccess);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            std::copy(colour.begin(), colour.end(), image->getData() + y * image->getPitch() + x * 4);
    Ptr<ZStore::Clip> clip = PlanetTest::encodeImage("image/kedg", image.get());
    if (!clip)
        return {};
    ZIO::CURIManager uris;
    Ptr<ZImageTools::Source> source;
    EXPECT_EQ(uris->createMediaHandler(clip.get(), ZImageTools::Source::kIID, source.putVoid()), ZUtils::kSuccess);
    Ptr<ZImageTools::Image> back;
    EXPECT_EQ(rgba->createImage(8, 8, back.put()), ZUtils::kSuccess);
    EXPECT_EQ(source->read(back.get(), 0, 8), ZUtils::kSuccess);
    std::copy_n(back->getData() + 4 * back->getPitch() + 4 * 4, 4, decoded.begin());
    return PlanetTest::clipBytes(clip.get());
}

// The frame's root: the camera's view and projection on the device, then the planet.
class FrameRoot final : public ZUtils::Implement<ZRender::Renderable> {
public:
    FrameRoot(ZScene::Camera* camera, ZRender::Renderable* planet) : mCamera(camera), mPlanet(planet) {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        mCamera->applyToRenderer(device, ZMath::Vec2<float>(float(kWidth), float(kHeight)), true);
        device->setState(ZDraw::StateDepthTest, 0, true);
        device->setState(ZDraw::StateDepthWrite, 0, true);
        return mPlanet->scheduleRender(context, device, profile, extra, flags);
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

private:
    ZScene::Camera* mCamera;
    ZRender::Renderable* mPlanet;
};

class PlanetDrawing : public PlanetTest::DataCreatorsDrawing {
protected:
    void SetUp() override
    {
        DataCreatorsDrawing::SetUp();
        ASSERT_TRUE(ZRenderToolsTest::compileProfile(Z_PLANET_PROFILES "/planet-glsl.profile", shaders.get(), profile));
        for (uint32_t group = 0; group < 10; ++group)
            writeClip({group, 0, 0, 0}, colourClip(groupColour(group), decoded[group]));
        clips.store()->setName(HV::kColourMapKey);
        makePlanet();
        camera->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
        camera->setBackClip(10.0f * kRadius);
        place->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, -kCameraDistance));
        navigator->camera = camera;
        navigator->sceneSetUp = true;
        manager->setNavigator(navigator.get());
        context->setRenderer(device());
        context->setShaderProfile(profile.get());
        context->setInheritedObject(place.get());
    }
    void TearDown() override { manager->setNavigator(nullptr); }

    // The clip of the key in the local clip cache, under its name in the store's
    // format (the colour clips' unless told).
    void writeClip(const ChunkKey& key, const std::string& bytes, const char* nameFormat = nullptr)
    {
        char name[64];
        if (nameFormat)
            snprintf(name, sizeof name, nameFormat, int(key.group), int(key.level), int(key.x), int(key.y));
        ZIO::CURIManager uris;
        const std::filesystem::path folder = std::filesystem::path(uris->getRoot()) / "data/cache/lru1";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file =
            folder / (nameFormat ? std::string(name) : PlanetTest::CachedClips::name(key));
        ZTest::writeFile(file.string(), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
    // A planet whose chunks unpack their colour clips into device textures and are
    // drawn by the simple renderer with the profile's "planet-simple" class.
    void makePlanet()
    {
        planet = ZUtils::make<HV::PlanetImpl>(nullptr);
        planet->setDisplacementRange(kRadius, kRadius + 10.0f);
        Ptr<HV::ClipUnpackMakerAsset> maker(HV::kClipUnpackMakerAssetClass);
        ASSERT_TRUE(maker);
        maker->setStore(clips.store());
        Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        maker->setDestination(HV::kChunkMapsCategory, HV::kVideoTextureClass, rgba.get());
        ZRender::CProfileShaderClass shader;
        ZUtils::CSymbolManager symbols;
        ASSERT_EQ(shader->setClassName(symbols->intern("planet-simple")), ZUtils::kSuccess);
        renderer = ZUtils::make<HV::SimpleRendererImpl>();
        renderer->setSource(shader.get());
        ASSERT_TRUE(asset);
        asset->setClipStore(clips.store());
        asset->addMaker(maker.get());
        asset->setRenderer(renderer.get());
        Ptr<HV::Store> store(HV::kChunkStoreClass);
        ASSERT_TRUE(store);
        store->addChunkAsset(asset.get());
        planet->setChunkStore(store.get());
    }
    // Level-0 height clips of kHeightSide texels a side rising along x + y, their value
    // range 0 to kRelief (in thousandths), unpacked into 16-bit render textures as the
    // chunks' height maps.
    void addHeightMaps()
    {
        Ptr<HV::ClipStore> heights(HV::kClipStoreClass);
        ASSERT_TRUE(heights);
        heights->setNameFormat("%d_l%02d_x%04d_y%04d_height.kedg");
        heights->setName(HV::kHeightMapKey);
        const std::string bytes = PlanetTest::clipBytes(
            PlanetTest::encodeClip("image/kedg", kHeightSide, kHeightSide, 0, int64_t(kRelief * 1000.0f)).get());
        for (uint32_t group = 0; group < 10; ++group)
            writeClip({group, 0, 0, 0}, bytes, heights->getNameFormat());
        Ptr<HV::ClipUnpackMakerAsset> maker(HV::kClipUnpackMakerAssetClass);
        ASSERT_TRUE(maker);
        maker->setStore(heights.get());
        Ptr<ZImageTools::PixelFormat> l16(ZImageTools::kFormatL16);
        maker->setDestination(HV::kChunkMapsCategory, HV::kVideoRenderTextureClass, l16.get());
        asset->addMaker(maker.get());
    }
    // A chunk's height map as the test reads it back from its texture: heights above
    // the reference radius, and their range.
    struct HeightMap {
        uint32_t side = 0;
        std::vector<float> heights;
        float lowest = 0.0f, highest = 0.0f;
        // Bilinear between the texels at ((side - 1) u, (side - 1) v).
        float at(float u, float v) const
        {
            const float x = u * float(side - 1), y = v * float(side - 1);
            const uint32_t i = std::min(uint32_t(x), side - 2), j = std::min(uint32_t(y), side - 2);
            const float fx = x - float(i), fy = y - float(j);
            auto h = [&](uint32_t a, uint32_t b) { return heights[size_t(b) * side + a]; };
            return (h(i, j) * (1 - fx) + h(i + 1, j) * fx) * (1 - fy) +
                   (h(i, j + 1) * (1 - fx) + h(i + 1, j + 1) * fx) * fy;
        }
    };
    HeightMap heightMapOf(const ChunkKey& key)
    {
        HeightMap map;
        Ptr<HV::ChunkRuntime> runtime;
        Ptr<HV::AssetHandle> asset;
        Ptr<ZUtils::Unknown> data;
        Ptr<HV::Texture> texture;
        if (ZUtils::failed(planet->findChunkRuntime(key, runtime.put())) ||
            ZUtils::failed(runtime->getAsset(HV::kChunkMapsCategory, HV::kHeightMapKey, asset.put())) ||
            ZUtils::failed(asset->getData(data.put())) || ZUtils::failed(texture.query(data.get())))
            return map;
        int64_t low = 0, high = 0;
        EXPECT_EQ(texture->getHeightRange(&low, &high), ZUtils::kSuccess);
        map.lowest = float(double(low) / 1000.0);
        map.highest = float(double(high) / 1000.0);
        Ptr<ZImageTools::PixelFormat> format;
        texture->getPixelFormat(format.put());
        Ptr<ZImageTools::Image> image;
        map.side = texture->getSize().first;
        EXPECT_EQ(format->createImage(map.side, map.side, image.put()), ZUtils::kSuccess);
        EXPECT_EQ(texture->readBack(image.get()), ZUtils::kSuccess);
        for (uint32_t y = 0; y < map.side; ++y)
            for (uint32_t x = 0; x < map.side; ++x)
                map.heights.push_back(map.lowest + (map.highest - map.lowest) * format->readPixel(image.get(), x, y).r);
        return map;
    }

    // One frame: the engine's tick, as far as the planet's tasks need it, the update and
    // the drawing.
    void frame()
    {
        PlanetTest::tickThreadedScheduler();
        ZScene::UpdateState state;
        Ptr<ZScene::Node> placeNode;
        placeNode.query(place.get());
        placeNode->update(nullptr, state, 0);
        planet->update(nullptr, state, 0);
        device()->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
        device()->clear(ZDraw::kClearAll);
        Ptr<ZRender::Renderable> drawn;
        drawn.query(static_cast<HV::Planet*>(planet.get()));
        context->render(ZUtils::make<FrameRoot>(camera.get(), drawn.get()).get());
    }
    // Frames until the planet is ready and its level-1 chunks have settled.
    OpenGLTest::Frame drawSettled()
    {
        EXPECT_TRUE(ZTest::pollUntil([&] {
            frame();
            return planet->isReady();
        }));
        for (int i = 0; i < 20; ++i) {
            frame();
            ZTest::pollUntil([] { return false; }, 0.02);
        }
        frame();
        return OpenGLTest::readFrame(*sDevice);
    }

    // The group whose decoded clip colour, lit by a factor between 0.5 and 1, is within 12 of
    // the pixel in every channel (-1 for none), and that factor.
    int litGroupOf(const Texel& pixel, float& lightOut)
    {
        for (uint32_t group = 0; group < 10; ++group) {
            const Texel colour = decoded[group];
            for (int step = 0; step <= 50; ++step) {
                const float light = 0.5f + 0.01f * float(step);
                bool near = true;
                for (int k = 0; k < 3 && near; ++k)
                    near = std::abs(int(pixel[k]) - int(float(colour[k]) * light)) <= 12;
                if (near) {
                    lightOut = light;
                    return int(group);
                }
            }
        }
        return -1;
    }
    // The group the camera's ray through a pixel meets, from the planet's own mapping of
    // its groups' squares onto the sphere; -1 off the planet or near a seam between
    // groups (where the nearest points of two groups lie close).
    int groupAt(uint32_t x, uint32_t row)
    {
        if (sphere.empty())
            for (uint32_t group = 0; group < 10; ++group)
                for (uint32_t j = 0; j < 24; ++j)
                    for (uint32_t i = 0; i < 24; ++i) {
                        ZMath::Vec4f direction;
                        const ZMath::Vec2<float> uv((float(i) + 0.5f) / 24.0f, (float(j) + 0.5f) / 24.0f);
                        if (ZUtils::succeeded(planet->getSpherePoint(uv, ChunkKey{group, 0, 0, 0}, &direction)))
                            sphere.push_back({direction, group});
                    }
        ZMath::Matrix4f projection;
        device()->getState(ZDraw::StateProjectionMatrix, 0, projection);
        const float ndcX = (float(x) + 0.5f) / float(kWidth) * 2.0f - 1.0f;
        const float ndcY = 1.0f - (float(row) + 0.5f) / float(kHeight) * 2.0f;
        ZMath::Vec3<float> ray(ndcX / projection[0].x, ndcY / projection[1].y, 1.0f);
        ray = ray / ray.length();
        // The camera at (0, 0, -d): |c + t ray| = r.
        const float b = -kCameraDistance * ray.z;
        const float disc = b * b - (kCameraDistance * kCameraDistance - kRadius * kRadius);
        if (disc <= 0.0f)
            return -1;
        const float t = -b - std::sqrt(disc);
        const ZMath::Vec3<float> hit = ZMath::Vec3<float>(t * ray.x, t * ray.y, -kCameraDistance + t * ray.z) / kRadius;
        if (-hit.z < 0.3f)
            return -1;
        float best = -2.0f, other = -2.0f;
        int bestGroup = -1;
        for (const auto& [direction, group] : sphere) {
            const float d = direction.x * hit.x + direction.y * hit.y + direction.z * hit.z;
            if (d > best) {
                if (int(group) != bestGroup)
                    other = best;
                best = d;
                bestGroup = int(group);
            } else if (int(group) != bestGroup && d > other) {
                other = d;
            }
        }
        return best - other > 0.004f ? bestGroup : -1;
    }

    // The pixels off the black background, those of a lit clip colour, and the groups
    // seen.
    struct Disc {
        int covered = 0, lit = 0;
        std::set<int> groups;
        float darkest = 1.0f, brightest = 0.0f;
    };
    Disc discOf(const OpenGLTest::Frame& frame)
    {
        Disc disc;
        for (uint32_t row = 0; row < kHeight; ++row)
            for (uint32_t x = 0; x < kWidth; ++x) {
                const Texel& pixel = frame.at(x, row);
                if (pixel[0] + pixel[1] + pixel[2] == 0)
                    continue;
                ++disc.covered;
                float light = 0.0f;
                const int group = litGroupOf(pixel, light);
                if (group >= 0) {
                    ++disc.lit;
                    disc.groups.insert(group);
                    disc.darkest = std::min(disc.darkest, light);
                    disc.brightest = std::max(disc.brightest, light);
                }
            }
        return disc;
    }
    // The frame, each pixel a square of four, as a PNG in the build's test folder.
    void writePicture(const OpenGLTest::Frame& frame, const std::string& name)
    {
        constexpr uint32_t kScale = 4;
        OpenGLTest::writeTestPicture(
            kWidth * kScale, kHeight * kScale, [&](uint32_t x, uint32_t y) { return frame.at(x / kScale, y / kScale); },
            name);
    }

    // The colour each group's clip decodes to.
    Texel decoded[10];
    // Points of the groups' squares on the unit sphere, with their group.
    std::vector<std::pair<ZMath::Vec4f, uint32_t>> sphere;
    PlanetTest::CachedClips clips;
    Ptr<ZStore::Database> shaders{ZStore::CMemoryDatabase::kCLSID};
    Ptr<ZRender::ShaderProfile> profile;
    Ptr<HV::PlanetImpl> planet;
    Ptr<HV::SimpleRendererImpl> renderer;
    Ptr<HV::ClipChunkAsset> asset{HV::kClipChunkAssetClass};
    Ptr<HV::PlanetManager> manager{HV::kPlanetManagerClass};
    ZScene::CTransform place;
    Ptr<ZScene::Camera> camera{ZScene::CCamera::kCLSID};
    Ptr<PlanetTest::NavigatorDouble> navigator = ZUtils::make<PlanetTest::NavigatorDouble>();
    ZRender::CRenderContext context;
};

TEST_F(PlanetDrawing, TenLevelZeroClipsMakeALitDiscOfTheirColours)
{
    const OpenGLTest::Frame picture = drawSettled();
    writePicture(picture, "planet_disc.png");
    const Disc disc = discOf(picture);
    // A sphere of radius 1000 seen from 3000 fills a disc of some 30 pixels across.
    EXPECT_GT(disc.covered, 500);
    EXPECT_LT(disc.covered, 1200);
    // Pixels on seams and at the limb mix colours; most show one clip's, lit.
    EXPECT_GE(disc.lit, disc.covered * 3 / 4);
    EXPECT_GE(disc.groups.size(), 3u);
    for (const auto& [x, row] : {std::pair{0u, 0u}, std::pair{kWidth - 1, 0u}, std::pair{0u, kHeight - 1}})
        EXPECT_EQ(picture.at(x, row), (Texel{0, 0, 0, 255})) << "off the planet";
    // Lit from the viewer's side: full light facing the camera, half at the limb.
    EXPECT_GT(disc.brightest, 0.9f);
    EXPECT_LT(disc.darkest, 0.7f);
    // Where the camera's ray meets a group clear of its seams, the pixel shows that
    // group's clip.
    int compared = 0, matching = 0, other = 0;
    for (uint32_t row = 0; row < kHeight; ++row)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const int expected = groupAt(x, row);
            if (expected < 0)
                continue;
            float light = 0.0f;
            ++compared;
            const int shown = litGroupOf(picture.at(x, row), light);
            matching += shown == expected;
            other += shown >= 0 && shown != expected;
        }
    EXPECT_GT(compared, 300);
    EXPECT_LE(other, compared / 100) << "no pixel shows another group's clip";
    // The tile-image format is lossy: some texels stray from the decoded colour.
    EXPECT_GE(matching, compared * 4 / 5);
}

TEST_F(PlanetDrawing, NodesOfChunksWithoutAClipDrawTheirParentsData)
{
    drawSettled();
    int leaves = 0;
    for (HV::PlanetNode* root : planet->rootNodes()) {
        ASSERT_TRUE(root->hasChildren()) << "from three radii the roots split";
        for (uint32_t i = 0; i < 4; ++i) {
            HV::PlanetNode* child = root->child(i);
            ASSERT_NE(child->renderingSource(), nullptr);
            EXPECT_EQ(child->renderingSource()->getKey(), root->key()) << "the level-1 clip failed to load";
            ++leaves;
        }
    }
    EXPECT_EQ(leaves, 80);
}

TEST_F(PlanetDrawing, AfterADeviceResetTheNextFramesDrawTheSamePicture)
{
    const OpenGLTest::Frame before = drawSettled();
    ZMessage::CMessageManager messages;
    ZMessage::CMessage reset;
    reset->setType(7);
    reset->setInterfaceId(ZDraw::Renderer::kIID);
    messages->send(nullptr, nullptr, reset.get());
    const OpenGLTest::Frame after = drawSettled();
    writePicture(after, "planet_disc_after_reset.png");
    EXPECT_GT(discOf(after).covered, 500);
    EXPECT_EQ(OpenGLTest::countDifferences(after, before, 2), 0u);
}

// The planet tells that chunks are on their way before its first update and, once
// ready, for as long as a leaf's chunk is still loading: here the level-1 leaves draw
// their roots' data while the loads of their own clips go on.
TEST_F(PlanetDrawing, TellsThatChunksAreOnTheirWayWhileALeafStillLoads)
{
    EXPECT_TRUE(planet->hasChunksLoading()) << "before its first update";
    drawSettled();
    ASSERT_TRUE(planet->isReady());
    int loading = 0;
    for (HV::PlanetNode* root : planet->rootNodes())
        for (uint32_t i = 0; i < 4 && root->hasChildren(); ++i)
            loading += root->child(i)->chunkState() == HV::PlanetNode::ChunkState::Loading ? 1 : 0;
    ASSERT_GT(loading, 0) << "no leaf still loads";
    EXPECT_TRUE(planet->hasChunksLoading());
}

TEST_F(PlanetDrawing, HeightQueriesOverChunksWithReliefAnswerTheReliefsHeight)
{
    addHeightMaps();
    drawSettled();
    const HV::PlanetNodeContext& nodes = planet->nodeContext();
    ASSERT_EQ(nodes.heightScale, 1.0f);
    // Each group's level-0 chunk at points of its square off the nodes' edges: the
    // height below the point is its height map's there (bilinear between texels), not
    // the reference sphere's.
    const struct {
        float u, v;
    } points[] = {{0.2f, 0.2f}, {0.45f, 0.4f}, {0.8f, 0.3f}, {0.3f, 0.9f}, {0.85f, 0.85f}};
    for (uint32_t group = 0; group < 10; ++group) {
        SCOPED_TRACE(testing::Message() << "group " << group);
        const HeightMap map = heightMapOf(ChunkKey{group, 0, 0, 0});
        ASSERT_FALSE(map.heights.empty());
        for (const auto& point : points) {
            SCOPED_TRACE(testing::Message() << "at " << point.u << ", " << point.v);
            ZMath::Vec4f direction;
            ASSERT_EQ(
                planet->getSpherePoint(ZMath::Vec2<float>(point.u, point.v), ChunkKey{group, 0, 0, 0}, &direction),
                ZUtils::kSuccess);
            float distance = 0.0f;
            ASSERT_EQ(planet->intersect(ZMath::Vec3<float>(direction.x, direction.y, direction.z), &distance),
                      ZUtils::kSuccess);
            const float height = map.at(point.u, point.v), tolerance = 0.02f * kRelief;
            EXPECT_GT(height, 2.0f * tolerance) << "the ramp rises from the chunk's corner";
            EXPECT_NEAR(distance - nodes.referenceRadius, height, tolerance);
        }
    }
    // Level-1 nodes drawing their parent's map bound only their part of the ramp, which
    // spans less than the map's whole range.
    for (HV::PlanetNode* root : planet->rootNodes()) {
        ASSERT_TRUE(root->hasChildren());
        const HeightMap map = heightMapOf(root->key());
        for (uint32_t i = 0; i < 4; ++i) {
            HV::PlanetNode* child = root->child(i);
            ASSERT_NE(child->renderingSource(), nullptr);
            ASSERT_EQ(child->renderingSource()->getKey(), root->key());
            float lowest = 0.0f, highest = 0.0f;
            child->getHeightRange(lowest, highest);
            EXPECT_GT(highest, lowest) << "child " << i;
            EXPECT_LT(highest - lowest, 0.75f * (map.highest - map.lowest)) << "child " << i;
        }
    }
}

} // namespace
