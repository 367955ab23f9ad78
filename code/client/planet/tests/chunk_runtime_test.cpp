// The chunk runtime: its library is filled once by the chunk asset's makers, hands
// out handles by category and key, and tells its listeners when it goes.
#include <gtest/gtest.h>

#include <vector>

#include "ChunkAssetImpls.h"
#include "ChunkRuntimeImpl.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

constexpr uint32_t kMaps = 0x1000086;

// An asset that is never made (only its handles are used here).
class IdleAsset : public HV::AssetImpl {
    ZUtils::Result createTask(HV::TaskHandle**) override { return ZUtils::kNotImplemented; }
};

// Files one new asset per key under the maps category, counting its runs.
class KeysMaker : public ZUtils::Implement<HV::AssetMaker> {
public:
    explicit KeysMaker(std::vector<uint32_t> keys) : mKeys(std::move(keys)) {}
    ZUtils::Result makeAsset(ZUtils::Unknown* source) override
    {
        // Counted before anything can fail, so the tests see every call, including one that finds
        // no library.
        ++runs;
        Ptr<HV::AssetLibrary> library;
        if (ZUtils::failed(library.query(source)))
            return ZUtils::kFailure;
        // The pointer returned by make is a temporary that ends with the statement, so the asset
        // lives on only through a reference the library holds.
        for (uint32_t key : mKeys)
            library->addAsset(kMaps, key, ZUtils::make<IdleAsset>().get());
        return ZUtils::kSuccess;
    }
    int runs = 0;

private:
    std::vector<uint32_t> mKeys;
};

class Listener : public HV::DestructionListener {
public:
    // The pointer is kept only for comparison. The object is going away, so it must not be used
    // through this list later.
    void objectDestroyed(ZUtils::Unknown* object) override { told.push_back(object); }
    std::vector<ZUtils::Unknown*> told;
};

TEST(ChunkRuntime, TheLibraryIsFilledOnceAndGivesHandlesInKeyOrder)
{
    auto asset = ZTest::make<HV::DefaultChunkAssetImpl>();
    // The keys are deliberately out of order, so the ascending order checked below has to come
    // from the library.
    auto maker = ZTest::make<KeysMaker>(std::vector<uint32_t>{0x1000070, 0x100006C, 0x1000074});
    asset->addMaker(maker.get());
    auto runtime = ZTest::make<HV::ChunkRuntimeImpl>(nullptr, ChunkKey{1, 2, 3, 0}, 7, asset.get());
    EXPECT_EQ(runtime->getSlotIndex(), 7u);
    EXPECT_EQ(runtime->getKey(), (ChunkKey{1, 2, 3, 0}));
    // Constructing the runtime runs no maker. The first request for assets fills the library.
    EXPECT_EQ(maker->runs, 0);

    ZUtils::CUnknownCollector collected;
    ASSERT_EQ(runtime->getAssets(kMaps, collected.get()), ZUtils::kSuccess);
    EXPECT_EQ(maker->runs, 1);
    // This maker comes after the filling and is not run, which is why its key 0x100006E is not
    // found below.
    asset->addMaker(ZTest::make<KeysMaker>(std::vector<uint32_t>{0x100006E}).get());
    std::vector<ZUtils::Unknown*> expected;
    // Holding the handles keeps them alive while their addresses are compared with the collected
    // ones. Both ways of asking must give the same handle objects.
    std::vector<Ptr<HV::AssetHandle>> handles;
    for (uint32_t key : {0x100006Cu, 0x1000070u, 0x1000074u}) {
        handles.emplace_back();
        ASSERT_EQ(runtime->getAsset(kMaps, key, handles.back().put()), ZUtils::kSuccess);
        expected.push_back(handles.back().get());
    }
    EXPECT_EQ(maker->runs, 1);
    ASSERT_EQ(collected->remaining(), 3u);
    ZUtils::Unknown* items[3] = {};
    uint32_t fetched = 0;
    collected->next(3, items, &fetched);
    ASSERT_EQ(fetched, 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i], expected[i]) << i;
        // Each item fetched from the collector carries a reference that the caller has to release.
        items[i]->release();
    }

    Ptr<HV::AssetHandle> missing;
    EXPECT_EQ(runtime->getAsset(kMaps, 0x100006E, missing.put()), ZUtils::kFailure);
    // The key exists, but only under the maps category. An asset is found by category and key
    // together.
    EXPECT_EQ(runtime->getAsset(0x100008A, 0x100006C, missing.put()), ZUtils::kFailure);
    EXPECT_EQ(runtime->getAssets(0x100008A, collected.get()), ZUtils::kFailure);
}

TEST(ChunkRuntime, TakesTheRendererOfItsChunkAssetAndTellsListenersWhenItGoes)
{
    auto asset = ZTest::make<HV::DefaultChunkAssetImpl>();
    // Declared outside the block so that it outlives the runtime, which calls it on the way out.
    Listener listener;
    ZUtils::Unknown* identity = nullptr;
    {
        auto runtime = ZTest::make<HV::ChunkRuntimeImpl>(nullptr, ChunkKey{0, 0, 0, 0}, 0, asset.get());
        Ptr<HV::Renderer> renderer;
        EXPECT_EQ(runtime->getRenderer(renderer.put()), ZUtils::kSuccess);
        // With no renderer set on the chunk asset, the call still succeeds and hands out null, so
        // callers have to check the pointer.
        EXPECT_FALSE(renderer);
        runtime->addDestructionListener(&listener);
        // The cast picks the base through which the runtime reports itself. The address is taken
        // while the runtime lives and is only compared afterwards.
        identity = static_cast<HV::ChunkRuntime*>(runtime.get());
    }
    EXPECT_EQ(listener.told, std::vector<ZUtils::Unknown*>{identity});
}

} // namespace
