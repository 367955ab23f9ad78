// The building renderer: which chunks are mapped, its stored forms, the building asset
// it names, and a frame on a null device: buildings of the planet's visible chunks
// listed once per phase of their mesh data, each placed on the planet's surface and
// its mesh data drawn in their phases.
#include <gtest/gtest.h>

#include <vector>

#include "BuildingDoubles.h"
#include "BuildingRendererImpl.h"
#include "PlanetBuildingImpl.h"
#include "PlanetImpl.h"
#include "PlanetManagerImpl.h"
#include "RendererDoubles.h"
#include "planet/FixedSymbols.h"
#include "planettest/StoredObject.h"
#include "task/Task.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// A mapped key stands for a subtree of one group's chunks: a deeper chunk's x and y are shifted
// right by the difference in level and must then equal the key's. Each row of the table breaks or
// keeps one part of that rule.
TEST(BuildingRenderer, AMappedKeyCoversItsChunkAndTheChunksUnderIt)
{
    auto renderer = ZTest::make<HV::BuildingRendererImpl>(nullptr);
    // Checked before the first key is added, because that key turns the renderer from accepting
    // every chunk into a filter.
    EXPECT_TRUE(renderer->isChunkMapped(ChunkKey{3, 2, 1, 1})) << "no mapped key: every chunk";
    renderer->addMappedChunk(ChunkKey{4, 6, 10, 20});
    const struct {
        ChunkKey key;
        bool mapped;
    } cases[] = {
        {{4, 8, 41, 83}, true},  // 41 >> 2 = 10, 83 >> 2 = 20
        {{4, 6, 10, 20}, true},  // the mapped chunk itself
        {{4, 8, 44, 83}, false}, // 44 >> 2 = 11
        {{4, 5, 5, 10}, false},  // above the mapped level
        {{3, 8, 41, 83}, false}, // another group
    };
    // The message prints no group, so the first and last rows both print 8 41 83; the expected
    // value tells them apart.
    for (const auto& c : cases)
        EXPECT_EQ(renderer->isChunkMapped(c.key), c.mapped) << c.key.level << " " << c.key.x << " " << c.key.y;
}

TEST(BuildingRenderer, AddingAKeyTwiceListsItOnceAndMarksTheRendererOnce)
{
    // Both steps below act on this one object and must run in order: the second key is a duplicate
    // only because the first step has added it.
    PlanetTest::StoredObject<HV::BuildingRenderer> renderer(HV::kBuildingRendererClass);
    ASSERT_TRUE(renderer.stored);
    PlanetTest::expectModifiedMarks(renderer.stored.get(), {
                                                               {"a new key",
                                                                [&] {
                                                                    renderer->addMappedChunk(ChunkKey{1, 2, 3, 0});
                                                                },
                                                                true},
                                                               {"the key again",
                                                                [&] {
                                                                    renderer->addMappedChunk(ChunkKey{1, 2, 3, 0});
                                                                },
                                                                false},
                                                           });
    // The missing mark alone would not show that the duplicate was dropped, so the list itself is
    // counted too.
    EXPECT_EQ(static_cast<HV::BuildingRendererImpl*>(renderer.object.get())->mappedChunks().size(), 1u);
}

TEST(BuildingRenderer, MappedChunksAreStoredAndAnOlderMappingIsDropped)
{
    auto renderer = ZTest::make<HV::BuildingRendererImpl>(nullptr);
    renderer->addMappedChunk(ChunkKey{4, 6, 10, 20});
    // The second key differs from the first in every field, so a value lost or carried over
    // between keys by either codec makes the comparison below fail.
    renderer->addMappedChunk(ChunkKey{0, 1, 1, 0});
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(static_cast<ZIO::Persistent*>(renderer.get()), codec);
        ASSERT_TRUE(copy);
        // The cast down is unchecked and relies on the codec having made an object of the class
        // that was written.
        auto* read = static_cast<HV::BuildingRendererImpl*>(static_cast<ZIO::Persistent*>(copy.get()));
        EXPECT_EQ(read->mappedChunks(), renderer->mappedChunks());
    }
    // Version 2: "size" pairs of "key" and "value".
    const std::string older = ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [](ZIO::Codec* c) {
        // The older layout is written by hand, with size equal to the number of pairs that follow
        // it, here one.
        size_t size = 1;
        uint32_t key = 5, value = 6;
        ZUtils::Result r = c->beginGroup("grouplodmapping");
        // Each field is coded only if the one before it succeeded, so the first failure is the
        // result returned, and the group is closed only after a complete write.
        if (ZUtils::succeeded(r))
            r = c->codeSizeT("size", &size);
        if (ZUtils::succeeded(r))
            r = c->codeUInt32("key", &key);
        if (ZUtils::succeeded(r))
            r = c->codeUInt32("value", &value);
        return ZUtils::succeeded(r) ? c->endGroup("grouplodmapping") : r;
    });
    // Without written bytes the two reads below would prove nothing, so the test stops here.
    ASSERT_FALSE(older.empty());
    auto read = ZTest::make<HV::BuildingRendererImpl>(nullptr);
    // The old pair has to be consumed without error even though nothing is kept of it: success and
    // an empty mapping are both required.
    EXPECT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, older, [&](ZIO::Codec* c) { return read->persist(c, 2); }),
              ZUtils::kSuccess);
    EXPECT_TRUE(read->mappedChunks().empty());
    // The same bytes must also be accepted as version 7, by the object that has already read them
    // once.
    EXPECT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, older, [&](ZIO::Codec* c) { return read->persist(c, 7); }),
              ZUtils::kSuccess);
}

// A shader that draws in the phases it is given and notes each phase it is asked to
// draw in; it takes part in none (no device shader), so nothing reaches the device.
class PhaseShader final : public ZUtils::Implement<ZRender::Shader> {
public:
    // The phases are copied, but the vector of drawn phases is only borrowed: it has to outlive
    // every frame that uses this shader.
    explicit PhaseShader(std::vector<uint32_t> phases, std::vector<uint32_t>* drawn) : mPhases(phases), mDrawn(drawn) {}
    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector** collector) override
    {
        // A collector passed in is added to, so several shaders can share one; only a null one is
        // replaced, and detach then hands its reference to the caller.
        if (!*collector)
            *collector = ZUtils::CUInt32Collector().detach();
        return (*collector)->add(uint32_t(mPhases.size()), mPhases.data());
    }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** state, bool&) override
    {
        *drawShader = nullptr;
        *state = nullptr;
        // The phase is noted before the shader declines with kFalse, so the list counts requests
        // to draw and not actual draws.
        mDrawn->push_back(phase);
        return ZUtils::kFalse;
    }
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t,
                            ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    // Equal keys give no order between these shaders, so a test comparing the noted phases must
    // not depend on their order.
    uint32_t getSortKey() override { return 0; }

private:
    std::vector<uint32_t> mPhases;
    std::vector<uint32_t>* mDrawn;
};

// A test builds buildings, puts them in chunks of the planet double and renders; the renderer
// finds them through the planet, and the shaders of all their meshes report into the one drawn
// list. That list is not cleared between frames of a test.
class BuildingFrame : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the device is created, then initialised, and only then given to the
        // context. A failed assertion leaves the rest of the setup undone.
        ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        ASSERT_EQ(device->init(nullptr, "buildings", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
        context->setRenderer(device.get());
        renderer->setPlanet(planet.get());
    }
    // Runs while the context, planet and renderer still exist; the members are destroyed
    // afterwards, in reverse order of declaration.
    void TearDown() override { device->shutdown(); }

    // A building at the position of the chunk whose mesh holds one mesh data per list
    // of phases.
    Ptr<HV::PlanetBuilding> building(const ChunkKey& key, ZMath::Vec2<float> position,
                                     const std::vector<std::vector<uint32_t>>& meshPhases)
    {
        Ptr<ZScene::Mesh> mesh(ZScene::CMesh::kCLSID);
        for (const auto& phases : meshPhases) {
            Ptr<ZScene::MeshData> data(ZScene::CMeshData::kCLSID);
            // Each mesh data gets its own shader, so a mesh with two parts reports twice when it
            // is drawn in one phase.
            data->setShader(ZTest::make<PhaseShader>(phases, &drawn).get());
            mesh->addMeshData(data.get());
        }
        auto made = ZTest::make<HV::PlanetBuildingImpl>(nullptr);
        made->setMesh(mesh.get());
        made->setPosition(position);
        // The key belongs to the building and stays the same when a second chunk lists the same
        // building.
        made->setChunkKey(key);
        return Ptr<HV::PlanetBuilding>(made.get());
    }
    // A visible chunk whose building list holds the buildings, ready or with `status`.
    Ptr<PlanetTest::BuildingChunk> chunk(const ChunkKey& key, const std::vector<Ptr<HV::PlanetBuilding>>& buildings,
                                         ZUtils::Result status = ZUtils::kSuccess)
    {
        ZUtils::CUnknownCollector list;
        for (const auto& b : buildings) {
            ZUtils::Unknown* item = b.get();
            list->add(1, &item);
        }
        auto made = ZTest::make<PlanetTest::BuildingChunk>(key);
        // The handle gets the list whatever the status, so a chunk that is not ready still has
        // buildings behind it.
        made->buildings = ZTest::make<PlanetTest::MapHandleDouble>(list.get(), status);
        // Chunks enter the planet in the order they are made, which decides which of two chunks
        // sharing a building comes first.
        planet->chunks.push_back(Ptr<HV::ChunkRuntime>(made.get()));
        return made;
    }

    Ptr<ZDraw::Renderer> device;
    ZRender::CRenderContext context;
    Ptr<PlanetTest::PlanetWithChunks> planet = ZTest::make<PlanetTest::PlanetWithChunks>();
    Ptr<HV::BuildingRendererImpl> renderer = ZTest::make<HV::BuildingRendererImpl>(nullptr);
    std::vector<uint32_t> drawn;
};

TEST_F(BuildingFrame, EachBuildingIsListedOncePerMeshDataPhaseAndDrawnInIt)
{
    const ChunkKey key{2, 3, 1, 1};
    auto shared = building(key, {0.5f, 0.25f}, {{7}});
    // Two parts, with phases {7} and {7, 9}, make three listings of this building: two under phase
    // 7 and one under phase 9.
    auto twoParts = building(key, {0.75f, 0.25f}, {{7}, {7, 9}});
    auto first = chunk(key, {shared, twoParts});
    // The shared building is in this chunk as well, to show that the once-a-frame rule holds
    // across chunks and not just within one list.
    auto second = chunk(ChunkKey{2, 4, 2, 2}, {shared});
    chunk(ChunkKey{2, 4, 3, 3}, {shared}, HV::kTaskNotReady);

    ASSERT_EQ(context->render(renderer.get()), ZUtils::kSuccess);
    EXPECT_EQ(renderer->listed(nullptr, first.get(), 7),
              (std::vector<HV::PlanetBuilding*>{shared.get(), twoParts.get(), twoParts.get()}));
    EXPECT_EQ(renderer->listed(nullptr, first.get(), 9), (std::vector<HV::PlanetBuilding*>{twoParts.get()}));
    EXPECT_TRUE(renderer->listed(nullptr, second.get(), 7).empty()) << "the same building is listed once a frame";
    // Phase 7 draws the shared building's part and, twice, both parts of the other;
    // phase 9 both parts of the other once.
    std::sort(drawn.begin(), drawn.end());
    // A listing draws the whole mesh, so the part that names only phase 7 is also asked to draw in
    // 9. That gives 1 + 2 * 2 = 5 sevens and 1 * 2 = 2 nines.
    EXPECT_EQ(drawn, (std::vector<uint32_t>{7, 7, 7, 7, 7, 9, 9}));
    // Each building is placed a little off its position.
    ASSERT_FALSE(planet->asked.empty());
    // The first position asked for is that of the shared building, which leads the first chunk's
    // list. The offsets differ per axis: 1e-6 in x and 5e-5 in y.
    EXPECT_FLOAT_EQ(planet->asked.front().x, 0.5f + 1e-6f);
    EXPECT_FLOAT_EQ(planet->asked.front().y, 0.25f + 5e-5f);
}

TEST_F(BuildingFrame, ABuildingStandsOnTheSurfaceAtTheInitialRadius)
{
    const ChunkKey key{2, 3, 1, 1};
    chunk(key, {building(key, {0.5f, 0.5f}, {{7}})});
    // Both directions have length 1 (0.36 + 0.64 = 1 for the first), so direction times radius is
    // a point at exactly the initial radius.
    for (const ZMath::Vec4f& direction : {ZMath::Vec4f(0.6f, 0.0f, 0.8f, 0.0f), ZMath::Vec4f(0.0f, 1.0f, 0.0f, 0.0f)}) {
        planet->direction = direction;
        ASSERT_EQ(context->render(renderer.get()), ZUtils::kSuccess);
        ZDraw::Matrix4f world;
        // The matrix is read back after the frame, so it is the last one set; with a single
        // building in the planet there is no doubt whose it is.
        ASSERT_EQ(device->getState(ZDraw::StateWorldMatrix, 0, world), ZUtils::kSuccess);
        const float radius = planet->getInitialRadius();
        // The tolerance grows with the radius, because the rounding error of a float position does
        // so too.
        EXPECT_NEAR(world.position().x, direction.x * radius, 1e-4f * radius);
        EXPECT_NEAR(world.position().y, direction.y * radius, 1e-4f * radius);
        EXPECT_NEAR(world.position().z, direction.z * radius, 1e-4f * radius);
        EXPECT_TRUE(world.isFinite()) << "a direction along y takes another up hint";
    }
}

TEST_F(BuildingFrame, WithoutAReadyBuildingListNothingIsQueued)
{
    const ChunkKey key{2, 3, 1, 1};
    chunk(key, {building(key, {0.5f, 0.5f}, {{7}})}, HV::kTaskNotReady);
    chunk(ChunkKey{2, 3, 1, 2}, {});
    renderer->addMappedChunk(ChunkKey{2, 3, 0, 0});
    chunk(ChunkKey{2, 3, 0, 1}, {building(key, {0.5f, 0.5f}, {{7}})}); // not mapped
    // Scheduling is called directly and not through the context's render, because its own result,
    // kFalse, is what tells that nothing was queued.
    EXPECT_EQ(renderer->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse);
    EXPECT_TRUE(drawn.empty());
}

TEST(BuildingRendererSource, NamesTheChunksBuildingAssetAndHasNoShader)
{
    auto renderer = ZTest::make<HV::BuildingRendererImpl>(nullptr);
    auto withBuildings = ZTest::make<PlanetTest::BuildingChunk>(ChunkKey{1, 1, 0, 0});
    // The handle has no list and is not ready, yet the asset must be named: collecting has to work
    // before the buildings are loaded.
    withBuildings->buildings = ZTest::make<PlanetTest::MapHandleDouble>(nullptr, HV::kTaskNotReady);
    ZUtils::CUnknownCollector collected;
    EXPECT_EQ(renderer->collectAttributes(withBuildings.get(), collected.get()), ZUtils::kSuccess);
    // The reset goes back to the start without emptying the collector, so the count that follows
    // covers what was collected.
    collected->reset();
    EXPECT_EQ(collected->remaining(), 1u);
    auto without = ZTest::make<PlanetTest::BuildingChunk>(ChunkKey{1, 1, 0, 0});
    // A chunk that has no building handle at all is a failure, unlike one whose handle is merely
    // not ready.
    EXPECT_EQ(renderer->collectAttributes(without.get(), collected.get()), ZUtils::kFailure);
    Ptr<ZRender::Shader> shader;
    EXPECT_EQ(renderer->setSource(nullptr), ZUtils::kNotImplemented);
    EXPECT_EQ(renderer->getSource(shader.put()), ZUtils::kNotImplemented);
}

} // namespace
