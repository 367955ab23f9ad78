// Track sets and track animations: key order, replacement, segments and stored forms.
#include <gtest/gtest.h>

#include <string>

#include "AnimationTestSupport.h"
#include "ziotest/DamagedCount.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"

using namespace AnimationTest;
using ZAnimation::kKeyLinear;

namespace {

// Keeps the pairs in the order the set reports them, without sorting, so that callers can check
// the order as well as the content.
std::vector<std::pair<uint32_t, uint32_t>> pairsOf(ZAnimation::TrackSet* set)
{
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> pairs;
    set->getAnimatedAttributes(pairs.put());
    std::vector<std::pair<uint32_t, uint32_t>> out;
    ZUtils::forEachItem(pairs.get(),
                        [&](const ZUtils::SymbolPlusSlot& pair) { out.emplace_back(pair.symbol, pair.slot); });
    return out;
}

} // namespace

TEST(TrackSet, EntriesInSymbolThenSlotOrder)
{
    ZAnimation::CTrackSet set;
    auto track = floatTrack({{kKeyLinear, 0.0f, 1.0f}});
    // The entries go in out of order. The symbol decides first, so (2, 7) comes before (5, 0) in
    // spite of its larger slot, and the slot only orders the two entries of symbol 5.
    for (auto [id, slot] : std::vector<std::pair<uint32_t, uint32_t>>{{5, 1}, {2, 7}, {5, 0}})
        set->setTrack(id, slot, track.get());
    EXPECT_EQ(pairsOf(set.get()), (std::vector<std::pair<uint32_t, uint32_t>>{{2, 7}, {5, 0}, {5, 1}}));

    auto other = floatTrack({{kKeyLinear, 0.0f, 2.0f}});
    // The count is taken while all three entries hold the same track, so replacing one of them
    // must lower it by exactly one.
    uint32_t before = ZTest::refCount(track.get());
    set->setTrack(5, 0, other.get());
    EXPECT_EQ(ZTest::refCount(track.get()), before - 1) << "the replaced track loses its reference";
    // Setting a pair that is already present replaces its track in place, so the number of entries
    // stays at three.
    EXPECT_EQ(pairsOf(set.get()).size(), 3u);
    ZUtils::Ptr<ZAnimation::Track> found;
    ASSERT_EQ(set->getTrack(5, 0, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<ZAnimation::Track*>(other.get()));
    // A pair that was never set is reported as a failure by both getTrack and removeTrack, not as
    // a success with nothing done.
    EXPECT_EQ(set->getTrack(9, 0, found.put()), ZUtils::kFailure);
    EXPECT_EQ(set->removeTrack(9, 0), ZUtils::kFailure);
    EXPECT_EQ(set->removeTrack(2, 7), ZUtils::kSuccess);
    EXPECT_EQ(pairsOf(set.get()).size(), 2u);
}

TEST(TrackSet, ReadingReplacesTheEntries)
{
    ZAnimation::CTrackSet written;
    written->setTrack(kHeight, 0, floatTrack({{kKeyLinear, 0.0f, 1.0f}, {kKeyLinear, 2.0f, 3.0f}}).get());
    ZAnimation::CTrackSet read;
    // The set to be read into starts with an entry under another symbol. If reading merged instead
    // of replacing, kCount would still be listed beside kHeight afterwards.
    read->setTrack(kCount, 0, floatTrack({{kKeyLinear, 0.0f, 1.0f}}).get());
    ZUtils::Ptr<ZIO::Persistent> from, into;
    from.query(written.get());
    into.query(read.get());
    // The same persist call serves both directions, and the codec decides whether it writes or
    // reads. The first callable stores one set, the second loads the result into the other.
    ASSERT_EQ(rewrite([&](ZIO::Codec* codec) { return from->persist(codec, 1); },
                      [&](ZIO::Codec* codec) { return into->persist(codec, 1); }),
              ZUtils::kSuccess);
    EXPECT_EQ(pairsOf(read.get()), (std::vector<std::pair<uint32_t, uint32_t>>{{kHeight, 0}}));
    ZUtils::Ptr<ZAnimation::Track> track;
    ASSERT_EQ(read->getTrack(kHeight, 0, track.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZAnimation::KeyTrack> keys;
    ASSERT_EQ(keys.query(track.get()), ZUtils::kSuccess);
    // Two keys show that the track came back with its content and not merely as an entry under the
    // right pair.
    EXPECT_EQ(keys->getKeyCount(), 2u);
    // The call with 1 as its second argument succeeded above, while 2 must be refused, here
    // without any codec to read from.
    EXPECT_EQ(into->persist(nullptr, 2), ZUtils::kFailure);
}

// A stored set whose count claims a million tracks with none behind them ends at the
// first track that fails to read, with one failure, not a million.
TEST(TrackSet, ADamagedCountEndsTheTracksAtTheFirstFailure)
{
    ZAnimation::CTrackSet set;
    ZUtils::Ptr<ZIO::Persistent> stored;
    // The helper works through the persistence interface alone, so the set is handed over as a
    // Persistent object and left empty.
    ASSERT_EQ(stored.query(set.get()), ZUtils::kSuccess);
    ZIOTest::expectDamagedCountEndsGroup(stored.get(), "trackSet");
}

TEST(TrackAnimation, SegmentsPlayForwardAndBackward)
{
    auto track = floatTrack({{kKeyLinear, 0.0f, 0.0f}, {kKeyLinear, 10.0f, 10.0f}});
    // The start lies after the end, so the segment plays from 4 down to 1. Its duration is still
    // positive, 3, the distance between the two.
    auto backward = heightAnimation(track.get(), 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(backward->getDuration(), 3.0f);
    auto puppet = makePuppet();
    ZAnimation::CAnimator animator;
    animator->setAnimating(puppet.get());
    animator->play(backward.get(), 1.0f);
    tick(0.0f);
    EXPECT_FLOAT_EQ(puppet->readHeight(), 4.0f);
    tick(1.0f);
    EXPECT_FLOAT_EQ(puppet->readHeight(), 3.0f);
    // This goes past the duration of 3, so the height must stop at the segment's end value of 1,
    // although the track has keys down to 0.
    tick(5.0f);
    EXPECT_FLOAT_EQ(puppet->readHeight(), 1.0f);
    animator->stop();
}

TEST(TrackAnimation, WithoutATrackSet)
{
    ZAnimation::CTrackAnimation animation;
    // The duration comes from the start and end alone, so it is available before a track set is
    // given. Whatever needs the set fails instead.
    animation->setStart(2.0f);
    animation->setEnd(5.0f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 3.0f);
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> pairs;
    EXPECT_EQ(animation->getAnimatedAttributes(pairs.put()), ZUtils::kFailure);
    ZUtils::Ptr<ZAnimation::Playout> playout;
    EXPECT_EQ(animation->createPlayout(kHeight, 0, playout.put()), ZUtils::kFailure);
    ZUtils::Ptr<ZAnimation::TrackSet> set;
    EXPECT_EQ(animation->getTrackSet(set.put()), ZUtils::kFailure);
}

TEST(TrackAnimation, StoredWithItsTrackSet)
{
    // The track rises by 2 for each unit of time, and the segment starts at 1. Playout time 1 is
    // therefore track time 2, which gives the 4 checked below. A lost start would give 2.
    auto animation =
        heightAnimation(floatTrack({{kKeyLinear, 0.0f, 0.0f}, {kKeyLinear, 4.0f, 8.0f}}).get(), 1.0f, 3.0f);
    ZUtils::Ptr<ZIO::Persistent> stored;
    stored.query(animation.get());
    auto read = roundTripAs<ZAnimation::TrackAnimation>(stored.get());
    ASSERT_TRUE(read);
    EXPECT_FLOAT_EQ(read->getStart(), 1.0f);
    EXPECT_FLOAT_EQ(read->getEnd(), 3.0f);
    Sampler height(read.get(), kHeight, 0);
    ASSERT_TRUE(height.playout);
    EXPECT_FLOAT_EQ(height.at(1.0f), 4.0f);
}

// A track set that is an object of its own in the same XML database, stored after the
// animation that refers to it: saved, opened again and read back as written.
TEST(TrackAnimation, AStoredTrackSetOfItsDatabaseIsReadBack)
{
    // Declared first and so destroyed last, after the manager and the databases that use the file
    // in it.
    ZTest::TempFolder folder;
    const std::string uri = "file://" + (folder / "tracks.zml2");
    ZStore::CDatabaseManager manager;
    ASSERT_TRUE(manager);
    {
        // The inner scope ends the writing database before the same URI is opened again, so the
        // second half works from what was saved and not from objects still in memory.
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZAnimation::TrackAnimation> animation;
        ZUtils::Ptr<ZAnimation::TrackSet> set;
        ASSERT_EQ(database->createObject(0, "animation", ZAnimation::CTrackAnimation::kCLSID,
                                         ZAnimation::TrackAnimation::kIID, animation.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(
            database->createObject(0, "set", ZAnimation::CTrackSet::kCLSID, ZAnimation::TrackSet::kIID, set.putVoid()),
            ZUtils::kSuccess);
        // The set is filled only after it was created in the database, and the animation then
        // refers to this stored object instead of holding a private one.
        set->setTrack(kHeight, 0, floatTrack({{kKeyLinear, 0.0f, 0.0f}, {kKeyLinear, 4.0f, 8.0f}}).get());
        animation->setTrackSet(set.get());
        // The steps run in a fixed order: save, let go of the objects, then disconnect the
        // database they came from. The reading half below also drops its references before it
        // disconnects.
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        animation = nullptr;
        set = nullptr;
        manager->disconnect(database.get());
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_TRUE(database && ZUtils::succeeded(database->getNameIndex(names.put())));
    ZUtils::Ptr<ZAnimation::TrackAnimation> animation;
    ZUtils::Ptr<ZAnimation::TrackSet> stored, held;
    ASSERT_EQ(names->getObject("animation", ZAnimation::TrackAnimation::kIID, animation.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject("set", ZAnimation::TrackSet::kIID, stored.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(animation->getTrackSet(held.put()), ZUtils::kSuccess);
    // The pointers are compared, not the contents: the animation's reference must lead to the very
    // object that the name index returns for "set", not to a second copy.
    EXPECT_EQ(held.get(), stored.get());
    animation = nullptr;
    stored = held = nullptr;
    names = nullptr;
    manager->disconnect(database.get());
}
