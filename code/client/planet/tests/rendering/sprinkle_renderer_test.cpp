// The sprinkle renderer: its meshes, queued once per phase of their shaders, and each
// chunk drawn with its instance map bound and the instance count at the map's width.
#include <gtest/gtest.h>

#include <vector>

#include "RendererDoubles.h"
#include "SprinkleRendererImpl.h"
#include "planet/FixedSymbols.h"
#include "planetcreatorbase/DummyRenderContext.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zscenerenderablestest/InertMeshData.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// A mesh whose shader is given and whose drawing notes the phase and the device's
// instance count at that moment.
class MeshDouble final : public ZSceneRenderablesTest::InertMeshData {
public:
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t phase,
                          ZUtils::Unknown*) override
    {
        int32_t count = 0;
        device->getState(HV::kInstanceCountState, 0, count);
        drawn.push_back({phase, count});
        return ZUtils::kSuccess;
    }
    ZUtils::Result getShader(ZRender::Shader** out) override
    {
        *out = Ptr<ZRender::Shader>(shader).detach();
        return ZUtils::kSuccess;
    }

    Ptr<ZRender::Shader> shader;
    std::vector<std::pair<uint32_t, int32_t>> drawn;
};

class SprinkleRendererTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess); }

    Ptr<MeshDouble> meshWithPhases(std::vector<uint32_t> phases)
    {
        auto shader = ZTest::make<PlanetTest::PhaseShaderDouble>(device.get());
        shader->phases = std::move(phases);
        auto mesh = ZTest::make<MeshDouble>();
        mesh->shader = shader.get();
        return mesh;
    }
    // A chunk whose instance map is `width` texels wide.
    Ptr<PlanetTest::MapChunkDouble> chunkWithInstanceMap(uint32_t width)
    {
        auto chunk = ZTest::make<PlanetTest::MapChunkDouble>(HV::ChunkKey{0, 0, 0, 0});
        map = ZTest::make<PlanetTest::MapTextureDouble>(device.get(), HV::kInstanceMapKey, &asked);
        map->size = {width, 1};
        chunk->maps[HV::kInstanceMapKey] =
            ZTest::make<PlanetTest::MapHandleDouble>(static_cast<HV::Texture*>(map.get()), ZUtils::kSuccess);
        return chunk;
    }

    Ptr<ZDraw::Renderer> device;
    Ptr<HV::DummyRenderContext> context = ZUtils::make<HV::DummyRenderContext>(nullptr);
    Ptr<HV::SprinkleRendererImpl> sprinkles = ZTest::make<HV::SprinkleRendererImpl>();
    Ptr<PlanetTest::MapTextureDouble> map;
    std::vector<uint32_t> asked;
};

TEST_F(SprinkleRendererTest, ItIsQueuedOncePerDistinctPhaseOfItsMeshes)
{
    // A render context queues what its root schedules; phases 2, 5 and 7 once each.
    auto first = meshWithPhases({2, 5});
    auto second = meshWithPhases({5, 7});
    ASSERT_EQ(sprinkles->addModel(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(sprinkles->addModel(second.get()), ZUtils::kSuccess);
    ZRender::CRenderContext frame;
    frame->setRenderer(device.get());
    frame->resetQueuedCount();
    frame->render(sprinkles.get());
    EXPECT_EQ(frame->getQueuedCount(), 3u);

    // Without meshes nothing is queued.
    auto empty = ZTest::make<HV::SprinkleRendererImpl>();
    frame->resetQueuedCount();
    frame->render(empty.get());
    EXPECT_EQ(frame->getQueuedCount(), 0u);
}

TEST_F(SprinkleRendererTest, EachMeshIsDrawnWithTheInstanceMapsWidthAndTheCountIsOneAfterwards)
{
    auto first = meshWithPhases({1});
    auto second = meshWithPhases({1});
    sprinkles->addModel(first.get());
    sprinkles->addModel(second.get());
    sprinkles->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0);
    auto chunk = chunkWithInstanceMap(64);
    sprinkles->drawChunk(chunk.get(), context.get(), device.get(), nullptr, 1, nullptr);
    using Drawn = std::vector<std::pair<uint32_t, int32_t>>;
    EXPECT_EQ(first->drawn, (Drawn{{1, 64}}));
    EXPECT_EQ(second->drawn, (Drawn{{1, 64}}));
    int32_t count = 0;
    ASSERT_EQ(device->getState(HV::kInstanceCountState, 0, count), ZUtils::kSuccess);
    EXPECT_EQ(count, 1);

    // A device that is neither Direct3D 10 nor 11 reads the map through its sampler at
    // the instance-map entry.
    Ptr<ZDraw::Sampler> bound;
    ASSERT_EQ(device->getSampler(HV::kInstanceMapEntry, 0, bound.put()), ZUtils::kSuccess);
    EXPECT_EQ(bound.get(), map->sampler.get());
    device->setSampler(HV::kInstanceMapEntry, 0, nullptr);

    // A chunk without an instance map is skipped.
    auto bare = ZTest::make<PlanetTest::MapChunkDouble>(HV::ChunkKey{0, 1, 0, 0});
    sprinkles->drawChunk(bare.get(), context.get(), device.get(), nullptr, 1, nullptr);
    EXPECT_EQ(first->drawn.size(), 1u);
}

TEST_F(SprinkleRendererTest, MeshesAreKeptInOrderAndRemovedOneEntryAtATime)
{
    auto mesh = meshWithPhases({1});
    auto other = meshWithPhases({1});
    EXPECT_EQ(sprinkles->addModel(nullptr), ZUtils::kInvalidData);
    sprinkles->addModel(mesh.get());
    sprinkles->addModel(other.get());
    sprinkles->addModel(mesh.get());
    ASSERT_EQ(sprinkles->removeModel(mesh.get()), ZUtils::kSuccess);
    Ptr<ZUtils::UnknownCollector> models;
    ASSERT_EQ(sprinkles->getModels(models.put()), ZUtils::kSuccess);
    ASSERT_EQ(models->remaining(), 2u);
    std::vector<ZUtils::Unknown*> order;
    Ptr<ZUtils::Unknown> next;
    while (models->next(1, next.put(), nullptr) == ZUtils::kSuccess)
        order.push_back(next.get());
    EXPECT_EQ(order, (std::vector<ZUtils::Unknown*>{static_cast<ZScene::MeshData*>(other.get()),
                                                    static_cast<ZScene::MeshData*>(mesh.get())}));
    EXPECT_EQ(sprinkles->removeModel(meshWithPhases({}).get()), ZUtils::kInvalidData);
    EXPECT_EQ(sprinkles->setSource(nullptr), ZUtils::kNotImplemented);

    // The chunk's instance map is the one datum it collects.
    auto chunk = chunkWithInstanceMap(8);
    ZUtils::CUnknownCollector collected;
    EXPECT_EQ(sprinkles->collectAttributes(chunk.get(), collected.get()), ZUtils::kSuccess);
    EXPECT_EQ(collected->remaining(), 1u);
}

TEST(SprinkleRenderer, TheStoredFormKeepsTheMeshesInOrder)
{
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        auto sprinkles = ZTest::make<HV::SprinkleRendererImpl>();
        Ptr<ZScene::MeshData> rock(ZScene::CMeshData::kCLSID), bush(ZScene::CMeshData::kCLSID);
        ASSERT_TRUE(rock && bush);
        rock->setRetainData(true);
        sprinkles->addModel(rock.get());
        sprinkles->addModel(bush.get());
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(sprinkles.get(), codec);
        ASSERT_TRUE(copy);
        Ptr<HV::SprinkleRenderer> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        Ptr<ZUtils::UnknownCollector> models;
        ASSERT_EQ(read->getModels(models.put()), ZUtils::kSuccess);
        ASSERT_EQ(models->remaining(), 2u);
        Ptr<ZUtils::Unknown> first;
        ASSERT_EQ(models->next(1, first.put(), nullptr), ZUtils::kSuccess);
        Ptr<ZScene::MeshData> firstMesh;
        ASSERT_EQ(firstMesh.query(first.get()), ZUtils::kSuccess);
        EXPECT_TRUE(firstMesh->isRetainData());
    }
}

} // namespace
