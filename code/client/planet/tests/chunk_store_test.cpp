// Chunk assets and the chunk store: which layer applies to a key, the makers' run,
// and the stored forms with layers or makers that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChunkAssetImpls.h"
#include "ChunkStoreImpl.h"
#include "ClipStoreImpl.h"
#include "zio/BinaryCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// A maker that records its runs and ends with the result it is given.
class RecordingMaker : public ZUtils::Implement<HV::AssetMaker> {
public:
    // The maker borrows `runs` without owning it, so the vector must outlive the maker. The test
    // declares the vector before the asset that holds the makers, which destroys them in the right
    // order.
    RecordingMaker(std::vector<int>* runs, int tag, ZUtils::Result result) : mRuns(runs), mTag(tag), mResult(result) {}
    ZUtils::Result makeAsset(ZUtils::Unknown*) override
    {
        // The tag is recorded before the result is returned, so a maker that fails still shows up
        // in the run list.
        mRuns->push_back(mTag);
        return mResult;
    }

private:
    std::vector<int>* mRuns;
    int mTag;
    ZUtils::Result mResult;
};

// A clip store that has clips only at one level.
class LevelClipStore : public HV::ClipStoreImpl {
public:
    explicit LevelClipStore(uint32_t level) : mLevel(level) {}
    // Position is ignored: with level 2, {1, 2, 1, 1} has a clip and {1, 3, 5, 2} has none of its
    // own, whatever their x and y.
    bool hasClip(const ChunkKey* key) override { return key->level == mLevel; }

private:
    uint32_t mLevel;
};

TEST(ChunkAssets, AClipChunkAssetAppliesWhereItsStoreHasAClipForTheKeyOrAnAncestor)
{
    auto asset = ZTest::make<HV::ClipChunkAssetImpl>();
    const ChunkKey keys[] = {{0, 0, 0, 0}, {1, 3, 5, 2}, ChunkKey{}};
    for (const ChunkKey& key : keys)
        EXPECT_FALSE(asset->isValidFor(key)); // no clip store
    // The temporary pointer lets go of the store at the end of this statement, so the checks below
    // also need the asset to hold a reference of its own.
    asset->setClipStore(ZTest::make<HV::ClipStoreImpl>().get());
    for (const ChunkKey& key : keys)
        EXPECT_TRUE(asset->isValidFor(key));
    asset->setClipStore(ZTest::make<LevelClipStore>(2).get());
    // The key is at level 3, where this store has nothing; it is valid through its parent at level
    // 2.
    EXPECT_TRUE(asset->isValidFor({1, 3, 5, 2}));
    EXPECT_TRUE(asset->isValidFor({1, 2, 1, 1}));
    // A level-1 key lies above the level that has clips. The search goes up to ancestors and not
    // down to descendants, so clips at level 2 do not help it.
    EXPECT_FALSE(asset->isValidFor({1, 1, 1, 1}));
    EXPECT_FALSE(asset->isValidFor(ChunkKey{}));
    EXPECT_TRUE(ZTest::make<HV::DefaultChunkAssetImpl>()->isValidFor(ChunkKey{}));
}

TEST(ChunkAssets, MakersRunInOrderUntilTheFirstFailure)
{
    std::vector<int> runs;
    auto asset = ZTest::make<HV::DefaultChunkAssetImpl>();
    // An asset without makers has nothing that can fail and reports success.
    EXPECT_EQ(asset->makeAsset(nullptr), ZUtils::kSuccess);
    asset->addMaker(ZTest::make<RecordingMaker>(&runs, 1, ZUtils::kSuccess).get());
    asset->addMaker(ZTest::make<RecordingMaker>(&runs, 2, ZUtils::kInvalidData).get());
    asset->addMaker(ZTest::make<RecordingMaker>(&runs, 3, ZUtils::kSuccess).get());
    // The asset hands back the failing maker's own result, not a general failure. The null object
    // is harmless here because RecordingMaker does not look at its argument.
    EXPECT_EQ(asset->makeAsset(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(runs, (std::vector<int>{1, 2}));
}

TEST(ChunkStore, TheNewestValidLayerWins)
{
    auto everywhere = ZTest::make<HV::ClipChunkAssetImpl>();
    everywhere->setClipStore(ZTest::make<HV::ClipStoreImpl>().get());
    auto fallback = ZTest::make<HV::DefaultChunkAssetImpl>();
    auto nowhere = ZTest::make<HV::ClipChunkAssetImpl>();
    const struct {
        const char* what;
        // These are plain pointers; the three assets above keep the layers alive through the whole
        // table.
        std::vector<HV::ChunkAssetMaker*> layers;
        HV::ChunkAssetMaker* found; // null: none
    } cases[] = {
        {"empty", {}, nullptr},
        {"a clip layer without clip store", {nowhere.get()}, nullptr},
        {"default, then clip", {fallback.get(), everywhere.get()}, everywhere.get()},
        {"clip, then default", {everywhere.get(), fallback.get()}, fallback.get()},
        {"a layer that applies nowhere is passed over", {fallback.get(), nowhere.get()}, fallback.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case keeps the layers of one case from answering in the next.
        auto store = ZTest::make<HV::ChunkStoreImpl>();
        for (HV::ChunkAssetMaker* layer : c.layers)
            store->addChunkAsset(layer);
        // The layers used here apply either to all of these keys or to none, so the expected
        // answer depends on the order of adding alone: with {fallback, everywhere} the layer added
        // last, `everywhere`, is found.
        for (const ChunkKey& key : {ChunkKey{0, 0, 0, 0}, ChunkKey{2, 4, 3, 1}, ChunkKey{}}) {
            // Declared inside the loop so that it starts out null for each key; otherwise a layer
            // found for the previous key could hide a lookup that sets nothing.
            Ptr<HV::ChunkAssetMaker> found;
            EXPECT_EQ(store->getChunkAsset(key, found.put()), c.found ? ZUtils::kSuccess : ZUtils::kFailure);
            // Compares object identity, so the store must return the very layer that was added. On
            // failure the pointer has to be null still.
            EXPECT_EQ(found.get(), c.found);
        }
    }
}

// The store read back holds `layers` layers, and the one that answers for chunk
// (1, 1, 1, 1) is a `Kind`.
template <class Kind>
void expectReadLayers(ZIO::Persistent* copy, uint32_t layers)
{
    Ptr<HV::Store> read;
    ASSERT_EQ(read.query(copy), ZUtils::kSuccess);
    // The layer count is read from the implementation class, so the cast is valid only if the copy
    // really is a ChunkStoreImpl.
    EXPECT_EQ(static_cast<HV::ChunkStoreImpl*>(read.get())->getLayerCount(), layers);
    Ptr<HV::ChunkAssetMaker> found;
    // A failed ASSERT leaves this helper only, not the test that called it. It is needed because
    // `found` is queried below.
    ASSERT_EQ(read->getChunkAsset({1, 1, 1, 1}, found.put()), ZUtils::kSuccess);
    Ptr<Kind> kind;
    // Layers read back are new objects, so they cannot be compared by pointer with the stored
    // ones; the interface they answer tells their kind.
    EXPECT_EQ(kind.query(found.get()), ZUtils::kSuccess);
}

TEST(ChunkStore, StoredLayersComeBackInOrder)
{
    auto clipAsset = ZTest::make<HV::ClipChunkAssetImpl>();
    // Without a clip store this layer would apply to no key, and the default layer would answer
    // for the chunk in its place.
    clipAsset->setClipStore(ZTest::make<HV::ClipStoreImpl>().get());
    auto store = ZTest::make<HV::ChunkStoreImpl>();
    store->addChunkAsset(ZTest::make<HV::DefaultChunkAssetImpl>().get());
    // Added last, so it must answer after reading too. Had reading reversed the layers, the
    // default one would answer and the query for ClipChunkAsset would fail.
    store->addChunkAsset(clipAsset.get());
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(store.get(), ZIO::CBinaryCodec::kCLSID);
    ASSERT_TRUE(copy);
    expectReadLayers<HV::ClipChunkAsset>(copy.get(), 2);
}

TEST(ChunkStore, ALayerThatCannotBeReadIsLeftOut)
{
    // The middle layer's clip store holds a name format that reading refuses.
    auto clipStore = ZTest::make<HV::ClipStoreImpl>();
    clipStore->setNameFormat("%d_%d_%d_%d.png");
    auto broken = ZTest::make<HV::ClipChunkAssetImpl>();
    broken->setClipStore(clipStore.get());
    auto first = ZTest::make<HV::DefaultChunkAssetImpl>();
    auto third = ZTest::make<HV::ClipChunkAssetImpl>();
    auto store = ZTest::make<HV::ChunkStoreImpl>();
    for (HV::ChunkAssetMaker* layer :
         {static_cast<HV::ChunkAssetMaker*>(first.get()), static_cast<HV::ChunkAssetMaker*>(broken.get()),
          static_cast<HV::ChunkAssetMaker*>(third.get())})
        store->addChunkAsset(layer);
    std::string bytes;
    // Reading the unchanged bytes must work first, which ties the lost layer below to the changed
    // format alone. The call also hands out the stored form for the edit.
    ASSERT_TRUE(ZIOTest::roundTrip(store.get(), ZIO::CBinaryCodec::kCLSID, &bytes));
    const size_t at = bytes.find("%d_%d_%d_%d.png");
    ASSERT_NE(at, std::string::npos);
    // Both formats are 15 characters long (three times "%d_", then "%d" and ".png": 9 + 2 + 4), so
    // the edit moves no other byte and any stored length stays right.
    bytes.replace(at, 15, "%d_%d_%d_%s.png");
    Ptr<ZIO::Persistent> copy = ZIOTest::readBack(bytes, ZIO::CBinaryCodec::kCLSID);
    // One unreadable layer must not make the whole store unreadable. Of three layers two remain,
    // which also shows that reading goes on past the broken one to the third.
    ASSERT_TRUE(copy);
    // The third layer (a clip layer without clip store) applies nowhere: the first answers.
    expectReadLayers<HV::DefaultChunkAsset>(copy.get(), 2);
}

TEST(ChunkInfoObject, HoldsTheLastKeySet)
{
    Ptr<HV::ChunkInfoObject> info(HV::kChunkInfoObjectClass);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getKey(), ChunkKey{});
    // Four different numbers, so that swapped or dropped fields would show.
    info->setKey({3, 5, 17, 9});
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(info->getKey(), (ChunkKey{3, 5, 17, 9}));
}

} // namespace
