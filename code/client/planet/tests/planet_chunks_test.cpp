// The planet's chunks: runtimes made from the chunk store and reached by key and slot,
// the height image cache, the road grid models on the null device, the default chunk
// renderer, the intersection of directions with the root faces, and the node forest
// splitting and merging over the planet's own runtimes.
#include <gtest/gtest.h>

#include <math.h>

#include <limits>
#include <set>
#include <vector>

#include "ChunkAssetImpls.h"
#include "PlanetImpl.h"
#include "PlanetPartDoubles.h"
#include "planet/Texture.h"
#include "zdrawnull/NullRenderer.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using HV::ChunkRuntime;
using ZUtils::Ptr;

// Gives every key an empty default chunk asset, except the keys it refuses.
class StoreDouble final : public ZUtils::Implement<HV::Store> {
public:
    ZUtils::Result addChunkAsset(HV::ChunkAssetMaker*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getChunkAsset(const ChunkKey& key, HV::ChunkAssetMaker** out) override
    {
        // Counted before the refusal, so a refused request shows in the total as well.
        ++asked;
        if (refused.count(key))
            return ZUtils::kFailure;
        // The asset's only reference passes to the caller through detach.
        auto asset = ZTest::make<HV::DefaultChunkAssetImpl>();
        // Only the unset key's asset gets the renderer, so a test can tell that the planet looked
        // there for its default.
        if (!key.isSet() && renderer)
            asset->setRenderer(renderer.get());
        *out = asset.detach();
        return ZUtils::kSuccess;
    }
    std::set<ChunkKey> refused;
    Ptr<HV::Renderer> renderer;
    int asked = 0;
};

// Fixture with a planet whose chunk assets come from the store double, which records how often it
// was asked.
class PlanetChunks : public testing::Test {
protected:
    PlanetChunks()
    {
        planet = ZUtils::make<HV::PlanetImpl>(nullptr);
        store = ZTest::make<StoreDouble>();
        planet->setChunkStore(store.get());
    }

    Ptr<HV::PlanetImpl> planet;
    Ptr<StoreDouble> store;
};

// Two requests for one key share a runtime and reach the store once. The runtime lives as long as
// somebody holds it, and its registry entry and slot go with the last reference.
TEST_F(PlanetChunks, RuntimesAreMadeOnceAndLeaveTheRegistryAndTheirSlotWithTheirLastUser)
{
    Ptr<ChunkRuntime> first, again, found;
    ASSERT_EQ(planet->getChunkRuntime({0, 1, 1, 0}, first.put()), ZUtils::kSuccess);
    ASSERT_EQ(planet->getChunkRuntime({0, 1, 1, 0}, again.put()), ZUtils::kSuccess);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(store->asked, 1);
    EXPECT_EQ(first->getKey(), (ChunkKey{0, 1, 1, 0}));
    Ptr<HV::Planet> owner;
    first->getPlanet(owner.put());
    EXPECT_EQ(owner.get(), static_cast<HV::Planet*>(planet.get()));
    // Gives back the extra reference to the planet before the lifetime checks.
    owner = nullptr;

    const uint32_t slot = first->getSlotIndex();
    EXPECT_EQ(planet->getSlotRuntime(slot, 0), first.get());
    ASSERT_EQ(planet->getChunkRuntimeAt(slot, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), first.get());
    // Slot 9999 was never used. The failed lookup also leaves found null, so it no longer counts
    // as a user and only first and again keep the runtime alive.
    EXPECT_EQ(planet->getChunkRuntimeAt(9999, found.put()), ZUtils::kFailure);
    EXPECT_EQ(found.get(), nullptr);

    first = nullptr;
    again = nullptr;
    // Finding never makes a runtime: this fails although the store would give an asset for the
    // key.
    EXPECT_EQ(planet->findChunkRuntime({0, 1, 1, 0}, found.put()), ZUtils::kFailure);
    EXPECT_EQ(planet->getSlotRuntime(slot, 0), nullptr);
    EXPECT_EQ(planet->getChunkRuntimeAt(slot, found.put()), ZUtils::kFailure);
    EXPECT_EQ(planet->chunkRuntimes().liveCount(), 0u);
}

// A refusal is not remembered. The first request fails, and the same key succeeds once the store
// gives an asset.
TEST_F(PlanetChunks, AKeyTheStoreRefusesHasNoRuntimeUntilTheStoreGivesOne)
{
    store->refused.insert({2, 0, 0, 0});
    Ptr<ChunkRuntime> runtime;
    EXPECT_EQ(planet->getChunkRuntime({2, 0, 0, 0}, runtime.put()), ZUtils::kFailure);
    EXPECT_EQ(runtime.get(), nullptr);
    EXPECT_EQ(planet->findChunkRuntime({2, 0, 0, 0}, runtime.put()), ZUtils::kFailure);
    store->refused.clear();
    EXPECT_EQ(planet->getChunkRuntime({2, 0, 0, 0}, runtime.put()), ZUtils::kSuccess) << "asked again";
    // One refused and one granted request make two. The lookup by findChunkRuntime in between did
    // not ask the store.
    EXPECT_EQ(store->asked, 2);

    auto bare = ZUtils::make<HV::PlanetImpl>(nullptr);
    EXPECT_EQ(bare->getChunkRuntime({2, 0, 0, 0}, runtime.put()), ZUtils::kFailure) << "no store";
}

TEST_F(PlanetChunks, SeventeenRuntimesGrowTheSlotsAndAFreedSlotIsReused)
{
    // The vector holds every runtime, since a dropped one would free its slot at once.
    std::vector<Ptr<ChunkRuntime>> runtimes(17);
    for (uint32_t i = 0; i < 17; ++i)
        ASSERT_EQ(planet->getChunkRuntime({0, 5, i, 0}, runtimes[i].put()), ZUtils::kSuccess);
    // Slots are given in order from 0, so the seventeenth runtime gets slot 16, and there is now
    // room for 32.
    EXPECT_EQ(runtimes[16]->getSlotIndex(), 16u);
    EXPECT_EQ(planet->chunkRuntimes().slots().size(), 32u);
    runtimes[3] = nullptr;
    // The hint runs on to 17 ... 31 before a scan from 0 finds slot 3 again.
    for (uint32_t i = 17; i < 32; ++i) {
        Ptr<ChunkRuntime> more;
        ASSERT_EQ(planet->getChunkRuntime({1, 5, i, 0}, more.put()), ZUtils::kSuccess);
        EXPECT_EQ(more->getSlotIndex(), i);
        // Kept alive so that its slot stays taken for the final step.
        runtimes.push_back(more);
    }
    Ptr<ChunkRuntime> reused;
    // Slots 0 to 31 are now all in use except 3, so the search must wrap round to it.
    ASSERT_EQ(planet->getChunkRuntime({2, 5, 0, 0}, reused.put()), ZUtils::kSuccess);
    EXPECT_EQ(reused->getSlotIndex(), 3u);
}

TEST_F(PlanetChunks, ARuntimeMayOutliveItsPlanet)
{
    Ptr<ChunkRuntime> runtime;
    ASSERT_EQ(planet->getChunkRuntime({0, 0, 0, 0}, runtime.put()), ZUtils::kSuccess);
    // Drops the fixture's planet while the runtime is still held. There is nothing to compare
    // afterwards: the test passes if the last release goes through without touching the destroyed
    // planet.
    planet = nullptr;
    runtime = nullptr; // must not reach the planet's registry
}

TEST_F(PlanetChunks, TheDefaultChunkRendererComesFromTheStoresAssetForTheUnsetKey)
{
    Ptr<HV::Renderer> renderer;
    EXPECT_EQ(planet->getDefaultChunkRenderer(renderer.put()), ZUtils::kFailure) << "the asset has none";
    // Set after the first, failed request, which shows that the planet looks again instead of
    // remembering that there was none.
    store->renderer = ZTest::make<PlanetTest::RendererDouble>();
    ASSERT_EQ(planet->getDefaultChunkRenderer(renderer.put()), ZUtils::kSuccess);
    EXPECT_EQ(renderer.get(), store->renderer.get());
}

// A system texture whose height range names it.
Ptr<HV::Texture> heightMap(int64_t lowest)
{
    // The lowest height differs from map to map, so the range returned with an image tells which
    // map it belongs to.
    Ptr<HV::Texture> texture(HV::kSystemTextureClass);
    texture->setHeightRange(lowest, lowest + 100);
    return texture;
}

TEST(PlanetHeightImages, KeepTheThirtyTwoMostRecentlyUsedAndRefuseWhatIsNoTexture)
{
    HV::PlanetHeightImages images;
    std::vector<Ptr<HV::Texture>> maps;
    // 33 maps, one more than the cache keeps, with lowest heights 1 to 33.
    for (int64_t i = 1; i <= 33; ++i)
        maps.push_back(heightMap(i));
    Ptr<ZImageTools::Image> image;
    int64_t lowest = 0, highest = 0;
    // Fills the cache in order, which leaves maps[0] as the least recently used.
    for (size_t i = 0; i < 32; ++i)
        ASSERT_EQ(images.get(maps[i].get(), image.put(), &lowest, &highest), ZUtils::kSuccess);
    // Asking for maps[0] again makes it the most recent and leaves maps[1] as the oldest. Its
    // range of 1 to 101 confirms which map answered.
    ASSERT_EQ(images.get(maps[0].get(), image.put(), &lowest, &highest), ZUtils::kSuccess);
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 101);
    // Holding the image keeps its address from being used again, so equal pointers below really
    // mean the same image.
    Ptr<ZImageTools::Image> firstImage = image;
    // The 33rd drops the least recently used, which is now the second.
    ASSERT_EQ(images.get(maps[32].get(), image.put(), &lowest, &highest), ZUtils::kSuccess);
    EXPECT_EQ(images.size(), 32u);
    ASSERT_EQ(images.get(maps[0].get(), image.put(), &lowest, &highest), ZUtils::kSuccess);
    EXPECT_EQ(image.get(), firstImage.get()) << "kept, not read back again";
    // This map was dropped, so its image has to be made again. The size stays at 32 because
    // another entry makes way for it.
    ASSERT_EQ(images.get(maps[1].get(), image.put(), &lowest, &highest), ZUtils::kSuccess);
    EXPECT_NE(image.get(), nullptr);
    EXPECT_EQ(images.size(), 32u);

    // An object without the texture interface is refused, and the image left from the previous
    // call is cleared.
    auto notATexture = ZTest::make<PlanetTest::RendererDouble>();
    EXPECT_EQ(images.get(static_cast<HV::Renderer*>(notATexture.get()), image.put(), &lowest, &highest),
              ZUtils::kNoInterface);
    EXPECT_EQ(image.get(), nullptr);
}

TEST_F(PlanetChunks, RoadGridsExistOnlyOnceBuiltWithRoadRenderOnAndAreChosenBySize)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Model> model;
    // Building with road render off makes no grids, so turning it on has to be followed by a
    // second build.
    planet->buildRoadGrids(device.get());
    EXPECT_EQ(planet->getRoadGrid(16, 32, model.put()), ZUtils::kFailure) << "road render is off";
    planet->setRoadRender(true);
    planet->buildRoadGrids(device.get());

    struct Case {
        uint32_t width, height, cellsN, cellsM;
    };
    // 16 x 32 already gets the 32 x 64 grid, while 15 x 31, just below in both directions, gets 16
    // x 32. One large side is enough: 300 x 10 and 0 x 70 are served by their larger measure.
    for (const Case& c : {Case{16, 32, 32, 64}, Case{15, 31, 16, 32}, Case{300, 10, 128, 256}, Case{0, 70, 48, 96}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ASSERT_EQ(planet->getRoadGrid(c.width, c.height, model.put()), ZUtils::kSuccess);
        // Each cell is two triangles, hence six indices; a 16 x 32 grid has 3072.
        EXPECT_EQ(model->getIndexCount(), 6 * c.cellsN * c.cellsM);
        Ptr<ZDraw::VertexArray> vertices;
        ASSERT_EQ(model->getVertexArray(vertices.put()), ZUtils::kSuccess);
        // There is one more vertex than cells in each direction: 17 x 33 = 561 for the 16 x 32
        // grid.
        EXPECT_EQ(vertices->getVertexCount(), (c.cellsN + 1) * (c.cellsM + 1));
    }

    // The smallest grid's first cell: vertex i (m + 1) + j at (i / n, j / m).
    ASSERT_EQ(planet->getRoadGrid(0, 0, model.put()), ZUtils::kSuccess);
    auto* indices = static_cast<uint16_t*>(model->lockIndices(0, 6, ZDraw::kLockWrite));
    ASSERT_NE(indices, nullptr);
    // With 33 vertices to a row, the first cell has the corners 0, 1, 33 and 34. Its two triangles
    // share the diagonal from 0 to 34.
    EXPECT_EQ((std::vector<uint16_t>(indices, indices + 6)), (std::vector<uint16_t>{0, 34, 33, 0, 1, 34}));
    model->unlockIndices();
    Ptr<ZDraw::VertexArray> vertices;
    ASSERT_EQ(model->getVertexArray(vertices.put()), ZUtils::kSuccess);
    uint32_t stride = 0;
    auto* bytes = static_cast<uint8_t*>(vertices->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, stride));
    ASSERT_NE(bytes, nullptr);
    // Vertex 34 is 1 x 33 + 1, so i and j are both 1. The offset is counted in bytes because the
    // stride comes from the lock.
    const auto* vertex = reinterpret_cast<const float*>(bytes + 34 * stride);
    EXPECT_FLOAT_EQ(vertex[0], 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(vertex[1], 1.0f / 32.0f);
    vertices->unlock(ZDraw::kSemanticPosition, 0);
}

TEST_F(PlanetChunks, DirectionsMeetTheRootFacesOnceTheyExist)
{
    float distance = -1.0f;
    // Without root faces the answer is kFalse, which is distinct from the failure given for an
    // unusable direction.
    EXPECT_EQ(planet->intersect({0.0f, 1.0f, 0.0f}, &distance), ZUtils::kFalse) << "no root faces yet";
    EXPECT_EQ(distance, -1.0f);
    ASSERT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
    EXPECT_EQ(planet->rootNodes().size(), 20u);
    EXPECT_EQ(planet->getGroupCount(), 10u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        ZMath::Vec3<float> direction;
        ZUtils::Result result;
    };
    // The direction need not have unit length: the one of length 40 still gives the radius. Zero,
    // NaN and infinite directions cannot be normalised and are refused.
    for (const Case& c :
         {Case{"north pole", {0.0f, 1.0f, 0.0f}, ZUtils::kSuccess},
          Case{"long south", {0.0f, -40.0f, 0.0f}, ZUtils::kSuccess},
          Case{"slanted", {0.3f, 0.2f, -0.9f}, ZUtils::kSuccess}, Case{"zero", {0.0f, 0.0f, 0.0f}, ZUtils::kFailure},
          Case{"not a number", {nan, 1.0f, 0.0f}, ZUtils::kFailure},
          Case{"infinite", {inf, 0.0f, 0.0f}, ZUtils::kFailure}}) {
        SCOPED_TRACE(c.name);
        // Set back for each case, because an earlier success leaves the radius in it.
        distance = -1.0f;
        EXPECT_EQ(planet->intersect(c.direction, &distance), c.result);
        if (c.result == ZUtils::kSuccess)
            EXPECT_FLOAT_EQ(distance, planet->getInitialRadius());
        else
            EXPECT_EQ(distance, -1.0f);
    }
}

// Every node that draws, draws a runtime the planet still knows, listed in its slot.
void expectDrawnRuntimesLive(HV::PlanetImpl& planet)
{
    HV::ChunkRuntimeRegistry& chunks = planet.chunkRuntimes();
    // An explicit stack walks the whole forest, inner nodes included, since a node with children
    // may have a source too.
    std::vector<HV::PlanetNode*> pending(planet.rootNodes().begin(), planet.rootNodes().end());
    while (!pending.empty()) {
        HV::PlanetNode* node = pending.back();
        pending.pop_back();
        // A node without a source is skipped here, but its children are still visited.
        if (ChunkRuntime* source = node->renderingSource()) {
            // Only addresses are compared at this point, so a source that had left its slot would
            // be reported.
            EXPECT_EQ(chunks.slotRuntime(source->getSlotIndex()), source);
            Ptr<ChunkRuntime> found;
            EXPECT_EQ(chunks.findChunkRuntime(source->getKey(), found.put()), ZUtils::kSuccess);
        }
        for (uint32_t i = 0; i < 4 && node->hasChildren(); ++i)
            pending.push_back(node->child(i));
    }
}

// Flies the camera down and up again over the real registry. Runtimes must be made as nodes split
// and released as they merge, without a node drawing one that is gone.
TEST_F(PlanetChunks, TheForestSplitsAndMergesOverThePlanetsRuntimes)
{
    planet->setTessellation(4);
    ASSERT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
    HV::PlanetNodeContext& context = planet->nodeContext();
    HV::PlanetNodeTree& tree = planet->nodeTree();
    // The roots are added by hand because this test drives the tree directly, without the planet's
    // own update.
    for (HV::PlanetNode* root : planet->rootNodes())
        tree.addRoot(root);
    const float radius = planet->getRadius();
    auto flyTo = [&](float altitude) {
        // Altitude is measured in radii above the surface: 3 puts the camera four radii from the
        // centre, and 0.001 almost on the ground.
        const ZMath::Vec3<float> position(0.0f, radius * (1.0f + altitude), 0.0f);
        context.cameraWorldPosition = position;
        // The same place in units of the radius, so (0, 4, 0) for altitude 3. Both forms must be
        // set together to agree.
        context.cameraPosition = position * (1.0f / radius);
        // Splitting and merging proceed over several updates, so the forest gets 60 of them to
        // settle before it is checked.
        for (int i = 0; i < 60; ++i)
            tree.update();
        expectDrawnRuntimesLive(*planet);
    };
    flyTo(3.0f);
    const size_t high = planet->chunkRuntimes().liveCount();
    flyTo(0.001f);
    const size_t low = planet->chunkRuntimes().liveCount();
    EXPECT_GT(low, high);
    flyTo(3.0f);
    // Only a drop is required, not a return to the first count.
    EXPECT_LT(planet->chunkRuntimes().liveCount(), low);

    // Without the roots no node is left to hold a runtime, so a count above zero would mean a
    // leaked reference.
    planet->releaseRootNodes();
    EXPECT_EQ(planet->chunkRuntimes().liveCount(), 0u);
}

} // namespace
