// The first extrapolated map: recording and finding keys and their ancestors, the
// bounds of lists, groups and levels, and the stored form read back.
#include <gtest/gtest.h>

#include "PlanetFirstExtrapolatedMapImpl.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zutils/Ptr.h"

namespace {

using HV::ChunkKey;
using Map = HV::PlanetFirstExtrapolatedMapImpl;

// EXPECT is used because a gtest ASSERT cannot return from a function that yields a value; the map
// is handed back even if the count was refused.
ZUtils::Ptr<Map> newMap(uint32_t groups = 10)
{
    auto map = ZUtils::make<Map>();
    EXPECT_EQ(map->setGroupCount(groups), ZUtils::kSuccess);
    return map;
}

TEST(FirstExtrapolatedMap, IsMadeByItsClassIdentifierWithoutGroups)
{
    ZUtils::Ptr<HV::PlanetFirstExtrapolatedMap> map(HV::kPlanetFirstExtrapolatedMapClass);
    ASSERT_TRUE(map);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    EXPECT_EQ(persistent.query(map.get()), ZUtils::kSuccess);
    // Without groups, group 0 is itself out of range, so the answer is kInvalidData. Once two
    // groups exist, the same key is valid but unrecorded and gives kFalse.
    EXPECT_EQ(map->find(0, ChunkKey{0, 1, 0, 0}), ZUtils::kInvalidData);
    EXPECT_EQ(map->setGroupCount(2), ZUtils::kSuccess);
    EXPECT_EQ(map->find(0, ChunkKey{0, 1, 0, 0}), ZUtils::kFalse);
}

TEST(FirstExtrapolatedMap, GroupCountIsSetOnce)
{
    auto map = newMap(10);
    // The refused second call must leave the first count, and the ten entries in each of the three
    // lists, as they were.
    EXPECT_EQ(map->setGroupCount(4), ZUtils::kInvalidData);
    EXPECT_EQ(map->groupCount(), 10u);
    for (uint32_t list = 0; list < 3; ++list) {
        EXPECT_EQ(map->list(list).size(), 10u);
        for (const Map::Levels& levels : map->list(list))
            EXPECT_TRUE(levels.empty());
    }
}

TEST(FirstExtrapolatedMap, FindsAKeyAndItsDescendantsInItsListOnly)
{
    auto map = newMap();
    ASSERT_EQ(map->record(0, ChunkKey{4, 3, 5, 6}), ZUtils::kSuccess);
    // Recording at level 0 succeeds, yet find reports neither this key nor its descendant {2, 5,
    // 0, 0}; the last two cases pin that down.
    ASSERT_EQ(map->record(0, ChunkKey{2, 0, 0, 0}), ZUtils::kSuccess);
    struct Case {
        uint32_t list;
        ChunkKey key;
        ZUtils::Result found;
    };
    // A key matches if it or an ancestor is recorded, an ancestor's indices being x and y halved
    // once per level. {4, 4, 10, 13} gives 10 >> 1 = 5 and 13 >> 1 = 6, the recorded level 3 pair;
    // the level 9 key reaches it after six halvings. The match never runs downwards: the parent
    // {4, 2, 2, 3} is not found, nor is the sibling (5, 7), another group or another list.
    const Case cases[] = {
        {0, {4, 3, 5, 6}, ZUtils::kSuccess},
        {0, {4, 4, 10, 13}, ZUtils::kSuccess},
        {0, {4, 9, 5 << 6, 6 << 6}, ZUtils::kSuccess},
        {0, {4, 3, 5, 7}, ZUtils::kFalse},
        {0, {4, 2, 2, 3}, ZUtils::kFalse},
        {0, {5, 3, 5, 6}, ZUtils::kFalse},
        {1, {4, 3, 5, 6}, ZUtils::kFalse},
        {0, {2, 0, 0, 0}, ZUtils::kFalse},
        {0, {2, 5, 0, 0}, ZUtils::kFalse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map->find(c.list, c.key), c.found)
            << "list " << c.list << " key " << c.key.group << "/" << c.key.level << "/" << c.key.x << "/" << c.key.y;
}

TEST(FirstExtrapolatedMap, RecordingGrowsTheLevelsAndKeepsNoDuplicates)
{
    auto map = newMap();
    map->record(1, ChunkKey{3, 7, 1, 1});
    map->record(1, ChunkKey{3, 7, 1, 1});
    map->record(1, ChunkKey{3, 7, 0, 1});
    const Map::Levels& levels = map->list(1)[3];
    // The vector of levels is indexed by level, so a first record at level 7 grows it to 8 entries
    // and leaves 0 to 6 empty.
    ASSERT_EQ(levels.size(), 8u);
    for (uint32_t level = 0; level < 7; ++level)
        EXPECT_TRUE(levels[level].empty());
    // The repeated pair is dropped, and (1, 1) stays ahead of (0, 1): pairs keep the order of
    // recording and are not sorted.
    EXPECT_EQ(levels[7], (Map::Pairs{{1, 1}, {0, 1}}));
}

TEST(FirstExtrapolatedMap, RefusesListsGroupsAndLevelsOutOfRange)
{
    auto map = newMap(10);
    struct Case {
        const char* name;
        uint32_t list;
        ChunkKey key;
    };
    // Lists run from 0 to 2, and with ten groups the last valid one is 9, so 3 and 10 are the
    // first values refused. 0xFFFFFFFF would be -1 if read as signed, which a check of the upper
    // bound alone would let through.
    const Case cases[] = {
        {"list 3", 3, {0, 1, 0, 0}},
        {"list far out", 0xFFFFFFFFu, {0, 1, 0, 0}},
        {"group at the count", 0, {10, 1, 0, 0}},
        {"unset key", 0, ChunkKey{}},
    };
    for (const Case& c : cases) {
        // Recording and finding must agree on the range: a bad key is kInvalidData in both, not
        // the kFalse of a key that is merely absent.
        EXPECT_EQ(map->record(c.list, c.key), ZUtils::kInvalidData) << c.name;
        EXPECT_EQ(map->find(c.list, c.key), ZUtils::kInvalidData) << c.name;
    }
    EXPECT_EQ(map->record(0, ChunkKey{1, 32, 0, 0}), ZUtils::kInvalidData) << "level beyond 32-bit indices";
    // Level 31 is the deepest that can be recorded; 32 is the first refused.
    EXPECT_EQ(map->record(0, ChunkKey{1, 31, 0, 0}), ZUtils::kSuccess);
    // A map without groups refuses every group.
    auto empty = ZUtils::make<Map>();
    EXPECT_EQ(empty->record(0, ChunkKey{0, 1, 0, 0}), ZUtils::kInvalidData);
}

TEST(FirstExtrapolatedMap, StoredFormReadsBackTheSamePairsInOrder)
{
    auto map = newMap(3);
    map->record(0, ChunkKey{0, 2, 3, 1});
    // (0, 1) is recorded after (3, 1), so a stored form that sorted its pairs would fail the
    // comparison.
    map->record(0, ChunkKey{0, 2, 0, 1});
    map->record(2, ChunkKey{2, 1, 1, 0});
    map->record(1, ChunkKey{1, 4, 9, 2});
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        // A new copy for each codec ensures that pairs read through one cannot satisfy the check
        // of the other. Its group count is never set here, so the 3 expected below must come from
        // the stored form.
        auto copy = ZUtils::make<Map>();
        ASSERT_EQ(ZIOTest::rewrite(
                      codec,
                      [&](ZIO::Codec* c) {
                          ZUtils::Result r = c->beginGroup("map");
                          if (ZUtils::succeeded(r))
                              r = map->persist(c, Map::kVersion);
                          // The group is closed only after persist succeeds, so the first failure
                          // is the result handed back. The same persist serves writing and
                          // reading, the codec deciding the direction.
                          return ZUtils::succeeded(r) ? c->endGroup("map") : r;
                      },
                      [&](ZIO::Codec* c) {
                          ZUtils::Result r = c->beginGroup("map");
                          if (ZUtils::succeeded(r))
                              r = copy->persist(c, Map::kVersion);
                          return ZUtils::succeeded(r) ? c->endGroup("map") : r;
                      }),
                  ZUtils::kSuccess);
        EXPECT_EQ(copy->groupCount(), 3u);
        for (uint32_t list = 0; list < 3; ++list)
            EXPECT_EQ(copy->list(list), map->list(list)) << "list " << list;
    }
    auto copy = ZUtils::make<Map>();
    // Writing uses kVersion and succeeds; only the reader is told version 2, so the failure comes
    // from reading.
    EXPECT_EQ(ZIOTest::rewrite(
                  ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return map->persist(c, Map::kVersion); },
                  [&](ZIO::Codec* c) { return copy->persist(c, 2); }),
              ZUtils::kFailure)
        << "a newer stored version is refused";
}

} // namespace
