// The clip-unpack extrapolator: where a chunk's clip can be had, which ancestor stands
// in for a chunk without one, and the textures it unpacks on the way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CachedClips.h"
#include "ChunkAssetMaking.h"
#include "ClipAvailability.h"
#include "GPUClipUnpackExtrapolator.h"
#include "GPUTypeModifier.h"
#include "OwnClipAncestorCases.h"
#include "ServedClips.h"
#include "TestServers.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/PlanetManager.h"
#include "planet/Texture.h"
#include "planettest/ChunkServersDouble.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

constexpr uint32_t kExtrapolatedCategory = 0x1000031, kExtrapolatedName = 0x1000032;

// Answers every request with the status line.
NetTest::ScriptedServer::Handler answerWith(const std::string& status)
{
    // The status is captured by value because the handler runs after this function has returned.
    return [status](const std::string&, int handle) {
        NetTest::ScriptedServer::send(handle,
                                      "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return false;
    };
}
NetTest::ScriptedServer answering(const std::string& status)
{
    return NetTest::ScriptedServer(answerWith(status));
}

TEST(ClipAvailability, OnlyAClearAnswerWithoutTheClipMakesItAbsent)
{
    PlanetTest::CachedClips clips;
    const ChunkKey cached{1, 3, 2, 5};
    clips.add(cached, 2, 2, 0, 1);
    NetTest::ScriptedServer missing = answering("404 Not Found");
    NetTest::ScriptedServer failing = answering("503 Service Unavailable");
    // An address on a port that was free when asked for, so a connection is expected to be
    // refused.
    const std::string refused = "http://127.0.0.1:" + std::to_string(NetTest::freePort()) + "/";
    // The neighbour of the cached chunk, which the local cache does not hold.
    const std::string other = PlanetTest::CachedClips::name({1, 3, 2, 4});
    // The cached row is given the unreachable server, so its "present" can come from the cache
    // alone. A 404 is a clear no; a 503 or a refused connection says nothing about the clip, so
    // the answer stays unknown.
    const struct {
        const char* what;
        std::string name, server;
        HV::ClipPresence expected;
    } cases[] = {
        {"in the local cache", PlanetTest::CachedClips::name(cached), refused, HV::ClipPresence::kPresent},
        {"the server has none", other, missing.url("/"), HV::ClipPresence::kAbsent},
        {"the server fails", other, failing.url("/"), HV::ClipPresence::kUnknown},
        {"the server cannot be reached", other, refused, HV::ClipPresence::kUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto servers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{c.server});
        EXPECT_EQ(HV::findClip(c.name, servers.get()), c.expected);
    }
}

TEST(ClipAvailability, TheNearestAncestorWithItsOwnClipGivesTheChunksPartOfItsSquare)
{
    // x 181 = 0b10110101, y 110 = 0b01101110: at level 6 the chunk is (1, 2) of the
    // ancestor's 4 x 4 grandchildren. The chunk server cannot be reached.
    const ChunkKey chunk{2, 8, 181, 110};
    // The rectangle is left, top, right, bottom of the chunk in the ancestor's square. For level
    // 4: 181 >> 4 = 11 and 110 >> 4 = 6 name the ancestor, and the remainders 5 and 14 out of 16
    // give the corner. In the last row the record at level 5 also rules out levels 6 and 7 below
    // it, so the clip cached at level 7 is passed over.
    const struct {
        const char* what;
        std::vector<ChunkKey> cached, extrapolated;
        bool found;
        ChunkKey ancestor;
        float rect[4];
    } cases[] = {
        {"none cached", {}, {}, false, {}, {}},
        {"the chunk's own clip does not count", {chunk}, {}, false, {}, {}},
        {"level 6 is the nearest",
         {{2, 6, 45, 27}, {2, 3, 5, 3}},
         {},
         true,
         {2, 6, 45, 27},
         {0.25f, 0.5f, 0.5f, 0.75f}},
        {"down to level 0",
         {{2, 0, 0, 0}},
         {},
         true,
         {2, 0, 0, 0},
         {181 / 256.0f, 110 / 256.0f, 182 / 256.0f, 111 / 256.0f}},
        {"another group's clip does not count", {{3, 6, 45, 27}}, {}, false, {}, {}},
        {"an extrapolated ancestor does not count though its clip is cached",
         {{2, 7, 90, 55}, {2, 6, 45, 27}},
         {{2, 7, 90, 55}},
         true,
         {2, 6, 45, 27},
         {0.25f, 0.5f, 0.5f, 0.75f}},
        {"nor one under an extrapolated ancestor",
         {{2, 7, 90, 55}, {2, 4, 11, 6}},
         {{2, 5, 22, 13}},
         true,
         {2, 4, 11, 6},
         {5 / 16.0f, 14 / 16.0f, 6 / 16.0f, 15 / 16.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlanetTest::CachedClips fresh;
        for (const ChunkKey& key : c.cached)
            fresh.add(key, 2, 2, 0, 1);
        Ptr<HV::PlanetFirstExtrapolatedMap> extrapolated(HV::kPlanetFirstExtrapolatedMapClass);
        ASSERT_TRUE(extrapolated);
        // The map is told its number of groups before any chunk is recorded in it.
        ASSERT_EQ(extrapolated->setGroupCount(10), ZUtils::kSuccess);
        for (const ChunkKey& key : c.extrapolated)
            ASSERT_EQ(extrapolated->record(0, key), ZUtils::kSuccess);
        ChunkKey ancestor;
        float rect[4] = {-1, -1, -1, -1};
        ASSERT_EQ(HV::findOwnClipAncestor(PlanetTest::CachedClips::kNameFormat, extrapolated.get(), 0, chunk, false,
                                          ancestor, rect),
                  c.found);
        // Without an ancestor the key and the rectangle have no meaning and are not looked at.
        if (!c.found)
            continue;
        EXPECT_EQ(ancestor, c.ancestor);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(rect[i], c.rect[i]) << i;
    }
}

class ClipUnpackExtrapolator : public ::testing::Test {
protected:
    // Offline starts no server at all, so both optionals below stay empty and nothing listens on
    // the port.
    enum class Server { kMissing, kOffline, kServing };
    // The chunk server answers "not found", cannot be reached, or serves mServed's clips.
    // The server listens on the program's chunk-server port (CachedClips).
    explicit ClipUnpackExtrapolator(Server server = Server::kMissing)
    {
        if (server == Server::kMissing)
            mMissing.emplace(answerWith("404 Not Found"), PlanetTest::CachedClips::chunkServerPort());
        else if (server == Server::kServing)
            mServed.emplace();
    }

    void SetUp() override
    {
        ASSERT_TRUE(mPlanet && mManager);
        ASSERT_EQ(mManager->getTextureCache(mCache.put()), ZUtils::kSuccess);
        // Gives data type 0 room in the shared cache: the tests look there afterwards for the
        // ancestor's map.
        mCache->setBudget(0, 1u << 24);
        mMaker->setClipStore(mClips.store());
        mMaker->setDestination(kExtrapolatedName, kExtrapolatedCategory, 0, HV::kSystemTextureClass, mFormat.get());
    }
    void TearDown() override
    {
        // The cache comes from the manager and can outlive this fixture, so the planet's maps are
        // dropped while the planet still exists. The pointer is null if SetUp stopped early, since
        // TearDown runs all the same.
        if (mCache)
            mCache->forgetPlanet(mPlanet.get());
    }
    // Makes the chunk's asset to its end: the asset's result, its data as a texture.
    ZUtils::Result make(const ChunkKey& key, Ptr<HV::Texture>& texture)
    {
        return PlanetTest::makeChunkTexture(mPlanet.get(), mMaker.get(), key, kExtrapolatedCategory, kExtrapolatedName,
                                            texture);
    }
    // The planet's record of chunks that have to be extrapolated. Its find answers kSuccess for a
    // recorded chunk and kFalse for one that is not.
    Ptr<HV::PlanetFirstExtrapolatedMap> extrapolated()
    {
        Ptr<HV::PlanetFirstExtrapolatedMap> map;
        EXPECT_EQ(mPlanet->getFirstExtrapolatedMap(map.put()), ZUtils::kSuccess);
        return map;
    }

    // The servers are declared before the clips and the maker, so they are destroyed after them.
    std::optional<NetTest::ScriptedServer> mMissing;
    std::optional<PlanetTest::ServedClips> mServed;
    PlanetTest::CachedClips mClips;
    Ptr<HV::Planet> mPlanet{HV::kPlanetClass};
    Ptr<HV::PlanetManager> mManager{HV::kPlanetManagerClass};
    Ptr<HV::PlanetTextureCache> mCache;
    Ptr<HV::GPUClipUnpackExtrapolatorMakerAsset> mMaker{HV::kGPUClipUnpackExtrapolatorMakerAssetClass};
    Ptr<ZImageTools::PixelFormat> mFormat{ZImageTools::kFormatL16};
};

TEST_F(ClipUnpackExtrapolator, AChunkWithItsOwnCachedClipIsUnpackedWithFlags1)
{
    const ChunkKey key{2, 8, 181, 110};
    mClips.add(key, 4, 2, 10, 20);
    Ptr<HV::Texture> texture;
    ASSERT_EQ(make(key, texture), ZUtils::kSuccess);
    ASSERT_TRUE(texture);
    EXPECT_EQ(*texture->getChunkKey(), key);
    // In these tests a map unpacked from the chunk's own clip carries 1, and an ancestor's map
    // unpacked as a source carries 3.
    EXPECT_EQ(texture->getFlags(), 1u);
    EXPECT_EQ(extrapolated()->find(0, key), ZUtils::kFalse) << "not recorded";
}

TEST_F(ClipUnpackExtrapolator, ARecordedChunkSkipsItsClipAndUnpacksItsAncestorWithFlags3)
{
    const ChunkKey key{2, 8, 181, 110}, ancestor{2, 6, 45, 27};
    // The chunk's own clip is in the cache, so the record alone can turn the maker away from it.
    // The two clips differ in size, which lets the last check tell which one was unpacked.
    mClips.add(key, 4, 4, 0, 1);
    mClips.add(ancestor, 8, 8, -5, 5);
    // 181 >> 1 = 90 and 110 >> 1 = 55: a record for the parent covers the chunk below it.
    ASSERT_EQ(extrapolated()->record(0, {2, 7, 90, 55}), ZUtils::kSuccess) << "the chunk's parent";
    Ptr<HV::Texture> texture;
    // The scaled-up drawing itself needs the Screen's draw device, which these tests
    // do not run.
    EXPECT_EQ(make(key, texture), ZUtils::kFailure);
    Ptr<HV::Texture> shared;
    // The failure above cannot show how far the maker came; the ancestor's map in the cache does.
    ASSERT_EQ(mCache->find(mPlanet.get(), 0, ancestor, shared.put()), ZUtils::kSuccess)
        << "the ancestor's map is shared through the per-type cache";
    EXPECT_EQ(*shared->getChunkKey(), ancestor);
    EXPECT_EQ(shared->getFlags(), 3u);
    EXPECT_EQ(shared->getSize(), std::make_pair(8u, 8u));
}

TEST_F(ClipUnpackExtrapolator, AChunkTheServerHasNoClipForIsRecordedAndItsChildGoesStraightToTheAncestor)
{
    const ChunkKey key{2, 7, 90, 55}, child{2, 8, 181, 110}, ancestor{2, 6, 45, 27};
    mClips.add(ancestor, 8, 8, -5, 5);
    Ptr<HV::Texture> texture;
    EXPECT_EQ(make(key, texture), ZUtils::kFailure) << "extrapolated, without a device to draw on";
    // The server's 404 is a clear answer, so the chunk is recorded as extrapolated.
    EXPECT_EQ(extrapolated()->find(0, key), ZUtils::kSuccess) << "recorded";
    const size_t asked = mMissing->requests().size();
    // Without a first request the equality below would hold for a server that was never asked.
    EXPECT_GT(asked, 0u);
    EXPECT_EQ(make(child, texture), ZUtils::kFailure);
    // The record of the parent answers for the child, so making it costs no further request.
    EXPECT_EQ(mMissing->requests().size(), asked) << "the child's clip is not looked for";
}

// The chunk server cannot be reached.
class ClipUnpackExtrapolatorOffline : public ClipUnpackExtrapolator {
protected:
    ClipUnpackExtrapolatorOffline() : ClipUnpackExtrapolator(Server::kOffline) {}
};

TEST_F(ClipUnpackExtrapolatorOffline, AChunkWhoseServerCannotBeAskedIsExtrapolatedButNotRecorded)
{
    const ChunkKey key{2, 7, 90, 55}, ancestor{2, 6, 45, 27};
    mClips.add(ancestor, 8, 8, -5, 5);
    Ptr<HV::Texture> texture;
    EXPECT_EQ(make(key, texture), ZUtils::kFailure) << "extrapolated, without a device to draw on";
    // An unreachable server leaves it open whether the clip exists. A record made here would turn
    // this chunk and its descendants away from their clips even after the server came back.
    EXPECT_EQ(extrapolated()->find(0, key), ZUtils::kFalse) << "asked again next time";
}

// The chunk server serves the clips of mServed.
class ClipUnpackExtrapolatorServed : public ClipUnpackExtrapolator {
protected:
    ClipUnpackExtrapolatorServed() : ClipUnpackExtrapolator(Server::kServing) {}
};

// A chunk without a clip of its own takes its colours from the nearest ancestor whose
// own map was made from its own clip (the cases of OwnClipAncestorCases.h).
TEST_F(ClipUnpackExtrapolatorServed, AChildsMapComesFromTheNearestAncestorMadeFromItsOwnClip)
{
    for (const PlanetTest::OwnClipAncestorCase& c : PlanetTest::kOwnClipAncestorCases) {
        SCOPED_TRACE(c.what);
        // The parent's clip is 4 x 4 and the other ancestor's 8 x 8, so the size of the cached map
        // shows which one was the source.
        c.arrange(mClips, *mServed, extrapolated().get(), {4, 4, 0, 1}, {8, 8, 0, 1});
        Ptr<HV::Texture> texture;
        // The scaled-up drawing itself needs the Screen's draw device, which these tests
        // do not run: the map's source is in the per-type cache.
        EXPECT_EQ(make(c.child(), texture), ZUtils::kFailure);
        EXPECT_EQ(extrapolated()->find(0, c.child()), ZUtils::kSuccess) << "the child has no clip";
        Ptr<HV::Texture> shared;
        ASSERT_EQ(mCache->find(mPlanet.get(), 0, c.source(), shared.put()), ZUtils::kSuccess);
        EXPECT_EQ(*shared->getChunkKey(), c.source());
        EXPECT_EQ(shared->getFlags(), 3u);
        EXPECT_EQ(shared->getSize(), c.fromParent ? std::make_pair(4u, 4u) : std::make_pair(8u, 8u));
        // The ancestor that was not chosen must not have been unpacked on the way.
        EXPECT_NE(mCache->find(mPlanet.get(), 0, c.other(), shared.put()), ZUtils::kSuccess)
            << "the other one not read";
        // The server sees a fetch of the parent's clip exactly in the cases where the parent is
        // the source.
        EXPECT_EQ(mServed->fetched(c.parent()), c.fromParent);
    }
}

// (A level-0 chunk has no ancestor: its clip is asked for until it comes.)
TEST_F(ClipUnpackExtrapolator, WithoutAnAncestorClipExtrapolationFails)
{
    // This clip sits where the chunk's parent would be, level 4 at (1, 1), but in group 3.
    // Ancestors are looked for in the chunk's own group, 2.
    mClips.add({3, 4, 1, 1}, 2, 2, 0, 1);
    const ChunkKey key{2, 5, 3, 3};
    // Recorded beforehand, so the maker goes straight to the search for an ancestor.
    ASSERT_EQ(extrapolated()->record(0, key), ZUtils::kSuccess);
    Ptr<HV::Texture> texture;
    EXPECT_EQ(make(key, texture), ZUtils::kFailure);
    EXPECT_FALSE(texture);
}

// The type modifier looks at the four children of a chunk whose own clip it loads and
// records those whose clips the server clearly lacks.
TEST_F(ClipUnpackExtrapolator, TheTypeModifierRecordsTheChildrenWithoutAClipBeforeLoadingItsOwn)
{
    // The children of (10, 4) are x 20 and 21 by y 8 and 9, one level down. One of the four has
    // its clip in the cache; for the other three the server answers 404.
    const ChunkKey key{2, 6, 10, 4}, cachedChild{2, 7, 21, 8};
    mClips.add(key, 4, 4, 0, 1);
    mClips.add(cachedChild, 2, 2, 0, 1);
    Ptr<HV::GPUTypeModifierMakerAsset> maker(HV::kGPUTypeModifierMakerAssetClass);
    maker->setClipStore(mClips.store());
    // Data type 1, unlike the fixture's own maker, which uses 0; the last check depends on the
    // difference.
    maker->setDestination(kExtrapolatedName, kExtrapolatedCategory, 1, HV::kSystemTextureClass, mFormat.get());
    Ptr<HV::Texture> texture;
    ASSERT_EQ(PlanetTest::makeChunkTexture(mPlanet.get(), maker.get(), key, kExtrapolatedCategory, kExtrapolatedName,
                                           texture),
              ZUtils::kSuccess);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getFlags(), 1u) << "the own clip";
    // Looking at the children must leave the chunk itself unrecorded, since its own clip was
    // found.
    EXPECT_EQ(extrapolated()->find(1, key), ZUtils::kFalse);
    const struct {
        ChunkKey child;
        bool recorded;
    } children[] = {{{2, 7, 20, 8}, true}, {{2, 7, 20, 9}, true}, {cachedChild, false}, {{2, 7, 21, 9}, true}};
    for (const auto& c : children)
        EXPECT_EQ(extrapolated()->find(1, c.child), c.recorded ? ZUtils::kSuccess : ZUtils::kFalse)
            << c.child.x << ", " << c.child.y;
    // Records are kept apart by data type: a child recorded for type 1 is still unrecorded for
    // type 0.
    EXPECT_EQ(extrapolated()->find(0, {2, 7, 20, 8}), ZUtils::kFalse) << "only the maker's data type";
}

} // namespace
