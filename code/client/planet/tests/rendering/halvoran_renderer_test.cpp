// The planet renderer on the null device: a chunk's blend pack bound with its
// materials' detail maps and average colours, packs past the first left out with a
// warning, chunks without packs drawn without detail, the per-chunk constants and the
// camera frame, and scheduling and drawing through the bases' sequence.
#include <gtest/gtest.h>

#include <vector>

#include "ChunkAssetImpls.h"
#include "ChunkRuntimeImpl.h"
#include "HalvoranRendererImpl.h"
#include "MaterialBlendPackMakerImpl.h"
#include "PlanetImpl.h"
#include "RendererDoubles.h"
#include "planet/FixedSymbols.h"
#include "planet/Materials.h"
#include "planettest/ClipTestSupport.h"
#include "zdraw/Renderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/Texture.h"
#include "zstore/Clip.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using HV::ChunkKey;
using PlanetTest::MapHandleDouble;
using PlanetTest::MapTextureDouble;
using PlanetTest::samplerEntry;
using ZUtils::Ptr;

// A chunk whose maps and blend packs a test files (a chunk without packs has no
// blend-pack category).
class PackChunkDouble final : public ZUtils::Implement<HV::ChunkRuntime> {
public:
    // Answers for the blend-pack category alone; another category, or an empty list, gives
    // kFailure. Callers have to read that failure as a chunk without packs: the test without packs
    // expects collection and binding to succeed all the same.
    ZUtils::Result getAssets(uint32_t category, ZUtils::UnknownCollector* out) override
    {
        const std::vector<Ptr<HV::AssetHandle>>* list = category == HV::kBlendPacksCategory ? &packs : nullptr;
        if (!list || list->empty())
            return ZUtils::kFailure;
        for (const Ptr<HV::AssetHandle>& handle : *list) {
            ZUtils::Unknown* item = handle.get();
            out->add(1, &item);
        }
        return ZUtils::kSuccess;
    }
    // Looks a map up by name within the chunk-map category. The output is cleared first, so each
    // failing path leaves null. On success a temporary Ptr takes an extra reference and detach()
    // hands it to the caller, while the map keeps its own.
    ZUtils::Result getAsset(uint32_t category, uint32_t name, HV::AssetHandle** out) override
    {
        *out = nullptr;
        auto found = maps.find(name);
        if (category != HV::kChunkMapsCategory || found == maps.end())
            return ZUtils::kFailure;
        *out = Ptr<HV::AssetHandle>(found->second).detach();
        return ZUtils::kSuccess;
    }
    // No planet can be reached from this double, so the tests that use it also require binding and
    // chunk states to succeed when getPlanet fails.
    ZUtils::Result getPlanet(HV::Planet** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    uint32_t getSlotIndex() override { return 0; }
    const ChunkKey& getKey() override { return mKey; }
    // Unlike getPlanet, this reports success with a null renderer, so the result code alone does
    // not tell a caller that it has a pointer.
    ZUtils::Result getRenderer(HV::Renderer** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }

    std::map<uint32_t, Ptr<HV::AssetHandle>> maps;
    std::vector<Ptr<HV::AssetHandle>> packs;

private:
    ChunkKey mKey{2, 0, 0, 0};
};

class HalvoranRenderer : public testing::Test {
protected:
    // The device comes first because the shader and the map textures are built on it. The user
    // states are declared here so that deviceVector and deviceMatrix can read them back by
    // identifier after a binding.
    HalvoranRenderer()
    {
        EXPECT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        // What the planet's shader profile declares.
        device->declareUserState(HV::kGroupColourState, 0, ZDraw::kStateVec4f, "group colour");
        device->declareUserState(0x1000105, 0, ZDraw::kStateInt, "topography mode");
        device->declareUserState(HV::kMaterialColoursState, 0, ZDraw::kStateMatrix, "material colours");
        device->declareUserState(HV::kDetailConstantsState, 0, ZDraw::kStateVec4f, "detail constants");
        device->declareUserState(HV::kDetailScaleState, 0, ZDraw::kStateVec4f, "detail scale");
        device->declareUserState(HV::kFrameAnglesState, 0, ZDraw::kStateVec4f, "frame angles");
        device->declareUserState(HV::kFrameMatrixState, 0, ZDraw::kStateMatrix, "frame matrix");
        context->setRenderer(device.get());
        renderer = ZTest::make<HV::HalvoranRendererImpl>();
        shader = ZTest::make<PlanetTest::PhaseShaderDouble>(device.get());
        // Files the three chunk maps under the names getAsset is asked for. Every test that uses
        // this chunk therefore starts with three maps and no packs, which is the base for the
        // counts of 3 and 5 collected items below.
        for (uint32_t name : {HV::kHeightMapKey, HV::kNormalMapKey, HV::kColourMapKey}) {
            auto texture = ZTest::make<MapTextureDouble>(device.get(), name, &asked);
            // The second argument is the handle's state: kSuccess stands for a ready asset, where
            // the not-ready test passes kTaskNotReady.
            chunk->maps[name] =
                ZTest::make<MapHandleDouble>(static_cast<HV::Texture*>(texture.get()), ZUtils::kSuccess);
        }
    }

    // A material whose colour map's first level is one texel of the colour.
    Ptr<HV::Material> material(const ZImageTools::Texel& colour)
    {
        // With a single texel the average is the colour itself. The tests use components of 0 and
        // 1, which eight-bit PNG storage keeps exactly, so the matrix entries can be compared
        // without a wider tolerance.
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        Ptr<ZImageTools::Image> image;
        format->createImage(1, 1, image.put());
        format->writePixel(image.get(), 0, 0, colour);
        Ptr<ZStore::Clip> clip = PlanetTest::encodeImage("image/png", image.get());
        ZRender::CMipMapTexture map;
        map->setLevelCount(1);
        map->setLevel(0, clip.get());
        Ptr<HV::Material> made(HV::kMaterialClass);
        // Checked because this call reads the first level to get the average colour, and it fails
        // when the level cannot be decoded. The same texture then serves as the normal map, so a
        // filled slot has both of its detail samplers to bind.
        EXPECT_EQ(made->setColorMap(map.get()), ZUtils::kSuccess);
        made->setNormalAndHeightMap(map.get());
        return made;
    }
    // A pack of the materials (slots past them empty) with a blend map.
    Ptr<HV::MaterialBlendPack> pack(const std::vector<Ptr<HV::Material>>& materials)
    {
        Ptr<HV::MaterialBlendPack> made(HV::kMaterialBlendPackClass);
        auto blendMap = ZTest::make<MapTextureDouble>(device.get(), HV::kBlendMapEntry, &asked);
        made->setBlendMap(blendMap.get());
        // Pass at most four materials: a pack refuses slot 4 with kInvalidData, and the result is
        // not looked at here.
        for (uint32_t slot = 0; slot < materials.size(); ++slot)
            made->setMaterial(slot, materials[slot].get());
        return made;
    }
    void addPack(HV::MaterialBlendPack* made)
    {
        // Wraps the pack in a ready handle. Callers pass the raw pointer of a temporary Ptr, so
        // the handle needs its own reference once the statement ends.
        chunk->packs.push_back(ZTest::make<MapHandleDouble>(made, ZUtils::kSuccess));
    }
    // Initialises the renderer, then binds the fixture's chunk. File packs with addPack before
    // calling this, since the chunk is asked for them during the binding. The minimum and maximum
    // are dropped.
    ZUtils::Result bind()
    {
        int64_t minimum = 0, maximum = 0;
        renderer->initialise();
        return renderer->bindChunkMaps(chunk.get(), shader->drawShader.get(), device.get(), nullptr, context.get(),
                                       minimum, maximum);
    }
    bool isBound(const char* name) { return bool(shader->drawShader->boundAt(name)); }
    ZMath::Vec4f deviceVector(uint32_t state)
    {
        // Starts from -1, which none of the expected vectors contains, so a read that leaves the
        // value alone cannot pass for a state of zeros.
        ZMath::Vec4f value(-1.0f);
        EXPECT_EQ(device->getState(state, 0, value), ZUtils::kSuccess);
        return value;
    }
    ZMath::Matrix4f deviceMatrix(uint32_t state)
    {
        // An identity start shows up a read that writes nothing: its fourth row is 0, 0, 0, 1,
        // where the chunk-state test expects four zeros.
        ZMath::Matrix4f value = ZMath::Matrix4f::identity;
        EXPECT_EQ(device->getState(state, 0, value), ZUtils::kSuccess);
        return value;
    }

    Ptr<ZDraw::Renderer> device;
    ZRender::CRenderContext context;
    Ptr<HV::HalvoranRendererImpl> renderer;
    Ptr<PlanetTest::PhaseShaderDouble> shader;
    // Made by its initialiser, before the constructor body runs, because that body files the maps
    // in it.
    Ptr<PackChunkDouble> chunk = ZTest::make<PackChunkDouble>();
    // Every texture double receives the address of this vector, so it has to stay a member that
    // lives as long as the fixture.
    std::vector<uint32_t> asked;
};

void expectVector(const ZMath::Vec4f& value, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(value.x, x);
    EXPECT_FLOAT_EQ(value.y, y);
    EXPECT_FLOAT_EQ(value.z, z);
    EXPECT_FLOAT_EQ(value.w, w);
}

TEST_F(HalvoranRenderer, AFullPackBindsItsBlendMapTheDetailMapsAndTheAverageColoursAsColumns)
{
    const ZImageTools::Texel colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    std::vector<Ptr<HV::Material>> materials;
    for (const ZImageTools::Texel& colour : colours)
        materials.push_back(material(colour));
    addPack(pack(materials).get());
    ASSERT_EQ(bind(), ZUtils::kSuccess);

    for (const char* name : {"PlanetBlendMap", "heightmap", "colormap", "normalmap", "detailColormap0",
                             "detailColormap1", "detailColormap2", "detailColormap3", "detailNormalmap0",
                             "detailNormalmap1", "detailNormalmap2", "detailNormalmap3"})
        EXPECT_TRUE(isBound(name)) << name;
    // The pack's maps first, then the chunk's.
    EXPECT_EQ(shader->drawShader->bound.front(), HV::kBlendMapEntry);
    EXPECT_EQ(shader->drawShader->bound.back(), samplerEntry("colormap"));

    const ZMath::Matrix4f packMatrix = deviceMatrix(HV::kMaterialColoursState);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // The row picks the colour component and the column picks the slot: packMatrix[1][3]
            // is the green of slot 3's white, 1.
            const float expected[4] = {colours[column].r, colours[column].g, colours[column].b, colours[column].a};
            EXPECT_FLOAT_EQ(packMatrix[row][column], expected[row]) << row << "," << column;
        }
    // The first two constants are 0.1 and 0.35 when a pack is bound and 0 without one; the last
    // two are the same in both cases.
    expectVector(deviceVector(HV::kDetailConstantsState), 0.1f, 0.35f, 15000.0f, 5000.0f);
}

TEST_F(HalvoranRenderer, OnlyTheFirstPackIsBoundAndEmptySlotsLeaveTheirSamplersAlone)
{
    addPack(pack({material({1, 0, 0, 1})}).get());
    // The second pack is green in slot 0. Were it bound over the first, packMatrix[0][0] would be
    // 0 and packMatrix[1][0] would be 1, the reverse of what is checked below.
    addPack(pack({material({0, 1, 0, 1})}).get());
    ZTest::LogRecorder log;
    ASSERT_EQ(bind(), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Cannot render a chunk with more than 1 material blend packs"), 1u) << log.matching("");
    EXPECT_TRUE(isBound("detailColormap0"));
    EXPECT_FALSE(isBound("detailColormap1"));
    EXPECT_FALSE(isBound("detailNormalmap3"));
    EXPECT_TRUE(isBound("colormap"));
    // Column 0 red; the empty slots' columns black and clear.
    const ZMath::Matrix4f packMatrix = deviceMatrix(HV::kMaterialColoursState);
    EXPECT_FLOAT_EQ(packMatrix[0][0], 1.0f);
    EXPECT_FLOAT_EQ(packMatrix[1][0], 0.0f);
    for (int row = 0; row < 4; ++row)
        EXPECT_FLOAT_EQ(packMatrix[row][1], 0.0f);
}

TEST_F(HalvoranRenderer, AChunkWithoutPacksIsCollectedAndDrawnWithoutDetail)
{
    ZUtils::CUnknownCollector collected;
    EXPECT_EQ(renderer->collectAttributes(chunk.get(), collected.get()), ZUtils::kSuccess);
    // The three maps from the fixture; the failing pack look-up adds nothing and does not fail the
    // collection.
    EXPECT_EQ(collected->remaining(), 3u);

    ASSERT_EQ(bind(), ZUtils::kSuccess);
    for (const char* name : {"heightmap", "colormap", "normalmap"})
        EXPECT_TRUE(isBound(name)) << name;
    EXPECT_FALSE(isBound("PlanetBlendMap"));
    expectVector(deviceVector(HV::kDetailConstantsState), 0.0f, 0.0f, 15000.0f, 5000.0f);
}

TEST_F(HalvoranRenderer, CollectionAddsEveryPackAfterTheMaps)
{
    // Packs without materials are enough, since collection hands out the handles and every pack
    // counts here, even though binding takes just the first.
    addPack(pack({}).get());
    addPack(pack({}).get());
    ZUtils::CUnknownCollector collected;
    EXPECT_EQ(renderer->collectAttributes(chunk.get(), collected.get()), ZUtils::kSuccess);
    // Asserted, not expected: with fewer items some entries would stay null and the release loop
    // would call through them.
    ASSERT_EQ(collected->remaining(), 5u);
    std::vector<ZUtils::Unknown*> items(5);
    collected->next(5, items.data(), nullptr);
    // The collector gives back Unknown pointers, so the stored handle is converted to that base
    // before the addresses are compared.
    EXPECT_EQ(items[3], static_cast<ZUtils::Unknown*>(chunk->packs[0].get()));
    EXPECT_EQ(items[4], static_cast<ZUtils::Unknown*>(chunk->packs[1].get()));
    // Each pointer taken with next() comes with a reference that the caller has to give back.
    for (ZUtils::Unknown* item : items)
        item->release();
}

TEST_F(HalvoranRenderer, APackThatIsNotReadyFailsTheBindingBeforeTheChunksMaps)
{
    chunk->packs.push_back(ZTest::make<MapHandleDouble>(nullptr, HV::kTaskNotReady));
    ZTest::LogRecorder log;
    EXPECT_EQ(bind(), ZUtils::kFailure);
    EXPECT_EQ(log.count("Handle not ready"), 1u);
    // The chunk's own maps are ready, so a missing colour map shows that binding stopped at the
    // pack, which comes before them.
    EXPECT_FALSE(isBound("colormap"));
}

TEST_F(HalvoranRenderer, ChunkStatesCarryTheDetailScaleAFrameWithAZeroFourthRowAndTheGroupColour)
{
    // This test does not go through bind(), so it has to initialise the renderer itself.
    renderer->initialise();
    ASSERT_EQ(renderer->applyChunkStates(chunk.get(), shader->drawShader.get(), device.get(), nullptr),
              ZUtils::kSuccess);
    expectVector(deviceVector(HV::kDetailScaleState), 10000.0f, 10000.0f, 10000.0f, 10000.0f);
    // The chunk double yields no planet; the frame angles are still written, as zeros.
    expectVector(deviceVector(HV::kFrameAnglesState), 0.0f, 0.0f, 0.0f, 0.0f);
    expectVector(deviceMatrix(HV::kFrameMatrixState)[3], 0.0f, 0.0f, 0.0f, 0.0f);
    ZDraw::Vec4f group;
    // The group colour and the wireframe mode are read from the draw shader, whereas the detail
    // scale and the frame are read from the device.
    ASSERT_EQ(shader->drawShader->getState(HV::kGroupColourState, 0, group), ZUtils::kSuccess);
    expectVector(group, 0.0f, 0.0f, 1.0f, 1.0f);
    bool wireframe = true;
    EXPECT_EQ(shader->drawShader->getState(ZDraw::StateWireframeMode, 0, wireframe), ZUtils::kSuccess);
    EXPECT_FALSE(wireframe);
}

TEST_F(HalvoranRenderer, IsQueuedOncePerPhaseOfItsShaderAndDrawsInEach)
{
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    renderer->setPlanet(planet.get());
    renderer->setSource(shader.get());
    // Set after setSource, so the phases have to be read while rendering and not when the source
    // is attached.
    shader->phases = {2, 5};
    ASSERT_EQ(context->render(renderer.get()), ZUtils::kSuccess);
    // Comparing whole vectors checks the order as well as the number: a phase drawn twice would
    // give a longer list.
    EXPECT_EQ(shader->begun, (std::vector<uint32_t>{2, 5}));
    EXPECT_EQ(shader->ended, (std::vector<uint32_t>{2, 5}));
}

TEST_F(HalvoranRenderer, PacksStoredWithAChunkAssetAreFiledReadyAndBound)
{
    ZUtils::CSymbolManager symbols;
    auto maker = ZTest::make<HV::MaterialBlendPackMakerImpl>();
    maker->setName(symbols->intern("halvoranRendererTestGrassland"));
    // Slot 2 alone is filled, so a slip in slot numbering during storing, reading or binding would
    // light another sampler or matrix column.
    maker->setMaterial(2, material({0, 1, 0, 1}).get());
    EXPECT_EQ(maker->setMaterial(4, nullptr), ZUtils::kInvalidData);
    auto asset = ZTest::make<HV::DefaultChunkAssetImpl>();
    asset->addMaker(maker.get());
    // Stored and read back, as a scene database holds it.
    Ptr<ZIO::Persistent> stored = ZIOTest::roundTrip(asset.get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(stored);
    Ptr<HV::ChunkAssetMaker> read;
    ASSERT_EQ(read.query(stored.get()), ZUtils::kSuccess);
    auto runtime = ZTest::make<HV::ChunkRuntimeImpl>(nullptr, ChunkKey{2, 0, 0, 0}, 0, read.get());

    ZUtils::CUnknownCollector collected;
    ASSERT_EQ(renderer->collectAttributes(runtime.get(), collected.get()), ZUtils::kSuccess);
    // This chunk has no height, normal or colour map, so the one item is the pack; missing maps
    // are passed over, not treated as failures.
    ASSERT_EQ(collected->remaining(), 1u);
    ZUtils::Unknown* item = nullptr;
    collected->next(1, &item, nullptr);
    Ptr<ZUtils::Unknown> held;
    // attach() takes over the reference that next() returned without adding another, so held
    // releases it exactly once.
    held.attach(item);
    Ptr<HV::AssetHandle> handle;
    ASSERT_EQ(handle.query(held.get()), ZUtils::kSuccess);
    Ptr<HV::TaskHandle> task;
    EXPECT_EQ(handle->getTaskHandle(task.put()), ZUtils::kSuccess);
    Ptr<HV::MaterialBlendPack> pack;
    ASSERT_EQ(HV::getAssetData(handle.get(), pack.put()), ZUtils::kSuccess);

    int64_t minimum = 0, maximum = 0;
    // Called directly because bind() would pass the fixture's chunk double instead of this
    // runtime.
    ASSERT_EQ(renderer->bindChunkMaps(runtime.get(), shader->drawShader.get(), device.get(), nullptr, context.get(),
                                      minimum, maximum),
              ZUtils::kSuccess);
    EXPECT_TRUE(isBound("detailColormap2"));
    EXPECT_FALSE(isBound("detailColormap0"));
    // Row 1 is green and column 2 is slot 2, hence 1. With rows and columns swapped this entry
    // would hold the blue of the empty slot 1, which is 0.
    EXPECT_FLOAT_EQ(deviceMatrix(HV::kMaterialColoursState)[1][2], 1.0f);
    expectVector(deviceVector(HV::kDetailConstantsState), 0.1f, 0.35f, 15000.0f, 5000.0f);
}

} // namespace
