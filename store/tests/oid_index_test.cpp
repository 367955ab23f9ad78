// The object-id index: searches, splits and merges of the page tree, the stored
// pages and records, and reopening what a flush and a commit wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <random>
#include <vector>

#include "OidIndex.h"
#include "Volume.h"
#include "VolumeTestMedia.h"
#include "zstore/StoreResults.h"

using namespace ZStore;
using namespace ZStore::VolumeFormat;
using VolumeTest::FileMedium;

namespace {

// Runs an OidIndex over a Volume on a file and checks it from three sides: the tree's shape
// through pinned pages, its entries through lookups, and the written bytes through a plain read of
// the file. OpenIndex opens the volume before the index that works on it, and save flushes the
// index before it commits the volume. Positions and sizes are computed from the id, so a lookup
// can be checked without a table of expected values. The crash test runs its sessions in a child
// process, then reopens the file in the parent and compares the ids found with the states that
// commits should have left.
struct OpenIndex {
    explicit OpenIndex(const std::string& path, uint32_t mode = 1)
    {
        EXPECT_EQ(volume.open(FileMedium::make(path).get(), mode), ZUtils::kSuccess);
        // The result is kept instead of expected here, because one test opens a read-only volume
        // without an index and wants this to fail.
        opened = index.open(&volume);
    }
    ZUtils::Result save()
    {
        // The commit is reached only when the flush succeeded; otherwise the flush's error is
        // returned and the volume is not committed.
        ZUtils::Result result = index.flush();
        return ZUtils::succeeded(result) ? volume.commit() : result;
    }
    Volume volume;
    // Declared after the volume, so it is destroyed first, while the volume it was opened on still
    // exists.
    OidIndex index;
    ZUtils::Result opened = ZUtils::kFailure;
};

uint64_t positionOf(uint32_t id)
{
    // The id is widened before the multiplication, so large ids do not wrap at 32 bits. Id 7 gives
    // 100112.
    return 100000 + uint64_t(id) * 16;
}
uint32_t sizeOf(uint32_t id)
{
    // Sizes stay within 1 to 1000 and are never zero: id 999 gives 1000, id 1000 gives 1.
    return id % 1000 + 1;
}

IndexPageImage pageAt(const std::string& path, uint64_t pos)
{
    IndexPageImage image{};
    std::vector<uint8_t> bytes = VolumeTest::readFile(path);
    // A file too short for a whole page leaves the image zeroed, so the caller's checks on it fail
    // without a read past the end.
    if (bytes.size() >= pos + sizeof image)
        memcpy(&image, bytes.data() + pos, sizeof image);
    return image;
}

// Every id present maps to its entry and the ids come out of the tree in order.
void expectContents(OidIndex& index, const std::vector<uint32_t>& ids)
{
    for (uint32_t id : ids) {
        uint64_t pos = 0;
        uint32_t size = 0;
        // A failed assertion returns from this helper only; the calling test goes on after it.
        ASSERT_EQ(index.find(id, &pos, &size), ZUtils::kSuccess) << id;
        EXPECT_EQ(pos, positionOf(id));
        EXPECT_EQ(size, sizeOf(id));
    }
}

} // namespace

TEST(OidIndex, NewIndexRootAndRecords)
{
    std::string path = VolumeTest::freshPath("index_new");
    OpenIndex open(path);
    ASSERT_EQ(open.opened, ZUtils::kSuccess);
    EXPECT_EQ(open.index.root(), 1032u) << "the root leaf is the first element";
    uint64_t pos = 0;
    uint32_t size = 0;
    EXPECT_EQ(open.index.find(7, &pos, &size), kNoSuchObject);
    ASSERT_EQ(open.index.insert(7, positionOf(7), sizeOf(7)), ZUtils::kSuccess);
    // The page is read from the file below, so the insertion has to be flushed and committed
    // first.
    ASSERT_EQ(open.save(), ZUtils::kSuccess);
    uint64_t record = 0;
    open.volume.findNamed(kIndexRootName, &record, nullptr);
    EXPECT_NE(record, 0u);
    open.volume.findNamed(kIndexPreReadName, &record, nullptr);
    EXPECT_NE(record, 0u);

    IndexPageImage root = pageAt(path, 1032);
    EXPECT_EQ(root.count, 1u);
    EXPECT_EQ(root.flags, kPageLeafFlag);
    EXPECT_EQ(root.ids[0], 7u);
    EXPECT_EQ(root.positions[0], positionOf(7));
    EXPECT_EQ(root.reserved, 0u);
    EXPECT_EQ(root.position, 0u);
    for (uint8_t byte : root.links)
        EXPECT_EQ(byte, 0) << "no in-memory address reaches the file";
}

TEST(OidIndex, SplitsAndMergesKeepTheTreeBalanced)
{
    std::string path = VolumeTest::freshPath("index_split");
    OpenIndex open(path);
    ASSERT_EQ(open.opened, ZUtils::kSuccess);
    // Ascending ids fill the root leaf until it splits. Afterwards 85 sits in the root, 1 to 84 in
    // the left leaf and 86 to 170 in the right one: 84 + 1 + 85 = 170 entries, since the
    // separating id is an entry itself and is not repeated in a leaf.
    for (uint32_t id = 1; id <= 170; ++id)
        ASSERT_EQ(open.index.insert(id, positionOf(id), sizeOf(id)), ZUtils::kSuccess);
    OidIndexPage* root = nullptr;
    ASSERT_EQ(open.index.getPage(open.index.root(), &root), ZUtils::kSuccess);
    EXPECT_FALSE(root->leaf());
    ASSERT_EQ(root->count(), 1u);
    EXPECT_EQ(root->image.ids[0], 85u);
    OidIndexPage* left = nullptr;
    OidIndexPage* right = nullptr;
    ASSERT_EQ(open.index.getPage(root->image.children[0], &left), ZUtils::kSuccess);
    ASSERT_EQ(open.index.getPage(root->image.children[1], &right), ZUtils::kSuccess);
    EXPECT_EQ(left->count(), 84u);
    EXPECT_EQ(right->count(), 85u);
    // Each getPage is paired with an unpin, and the pins are given back before the removals below
    // reshape these pages.
    open.index.unpin(left);
    open.index.unpin(right);
    open.index.unpin(root);

    // Down to 84 + 84, then one more removal merges the leaves into the root.
    ASSERT_EQ(open.index.remove(170), ZUtils::kSuccess);
    // The left leaf drops to 83 entries. Together with the separator 85 and the 84 entries on the
    // right that makes 168, which now fit in a single root leaf.
    ASSERT_EQ(open.index.remove(1), ZUtils::kSuccess);
    EXPECT_EQ(open.index.remove(1), kNoSuchObject);
    ASSERT_EQ(open.index.getPage(open.index.root(), &root), ZUtils::kSuccess);
    EXPECT_TRUE(root->leaf());
    EXPECT_EQ(root->count(), 168u);
    open.index.unpin(root);
    std::vector<uint32_t> ids;
    for (uint32_t id = 2; id < 170; ++id)
        ids.push_back(id);
    expectContents(open.index, ids);
}

TEST(OidIndex, RandomChangesSurviveFlushCommitAndReopen)
{
    std::string path = VolumeTest::freshPath("index_random");
    std::mt19937 random(42);
    std::vector<uint32_t> present;
    {
        // The block closes this index and volume before the same file is opened again below.
        OpenIndex open(path);
        ASSERT_EQ(open.opened, ZUtils::kSuccess);
        std::vector<uint32_t> ids(20000);
        // The ids are 1, 4, 7 and so on up to 59998, which leaves gaps for the lookups that must
        // fail.
        for (uint32_t i = 0; i < ids.size(); ++i)
            ids[i] = i * 3 + 1;
        std::shuffle(ids.begin(), ids.end(), random);
        for (uint32_t id : ids)
            ASSERT_EQ(open.index.insert(id, positionOf(id), sizeOf(id)), ZUtils::kSuccess);
        ASSERT_EQ(open.save(), ZUtils::kSuccess);
        // Remove two thirds, update some of the rest, across another commit.
        for (size_t i = 0; i < ids.size(); ++i) {
            // The index runs over the shuffled order, so the removals are scattered over the whole
            // tree. Positions 0, 3, 6 up to 19998 stay, which keeps 6667 of the 20000 ids.
            if (i % 3)
                ASSERT_EQ(open.index.remove(ids[i]), ZUtils::kSuccess) << ids[i];
            else
                present.push_back(ids[i]);
        }
        ASSERT_EQ(open.index.update(present[0], 5, 6), ZUtils::kSuccess);
        // Puts the computed values back, because expectContents checks this id against positionOf
        // and sizeOf after reopening.
        ASSERT_EQ(open.index.update(present[0], positionOf(present[0]), sizeOf(present[0])), ZUtils::kSuccess);
        // Id 2 was never inserted; an update reports that and does not add an entry.
        EXPECT_EQ(open.index.update(2, 5, 6), kNoSuchObject);
        ASSERT_EQ(open.save(), ZUtils::kSuccess);
    }
    OpenIndex reopened(path, 0);
    ASSERT_EQ(reopened.opened, ZUtils::kSuccess);
    // Checked before the first lookup, so the pages counted here were loaded by opening the index.
    EXPECT_GT(reopened.index.cachedPages(), 0u) << "the pre-read list loads the last working set";
    expectContents(reopened.index, present);
    // 2 and 3 fall between the stored ids 1 and 4, and 60000 lies beyond the largest one.
    for (uint32_t id : {2u, 3u, 60000u}) {
        uint64_t pos = 0;
        uint32_t size = 0;
        EXPECT_EQ(reopened.index.find(id, &pos, &size), kNoSuchObject);
    }
    // A read-only volume without an index cannot start one.
    std::string empty = VolumeTest::freshPath("index_none");
    {
        Volume volume;
        ASSERT_EQ(volume.open(FileMedium::make(empty).get(), 1), ZUtils::kSuccess);
        ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
    }
    OpenIndex readOnly(empty, 0);
    EXPECT_TRUE(ZUtils::failed(readOnly.opened));
    EXPECT_FALSE(readOnly.index.usable());
}

// Changed pages stay cached until the flush, past the cache's limit; once written they
// may leave again, and the next pages made bring the cache back within its limit.
TEST(OidIndex, WrittenPagesLeaveTheCacheAgainAfterAFlush)
{
    std::string path = VolumeTest::freshPath("index_cache");
    OpenIndex open(path);
    ASSERT_EQ(open.opened, ZUtils::kSuccess);
    // Declared outside the loops because the second one carries on from 20001, and the final list
    // needs the end value 21001 as its bound.
    uint32_t id = 1;
    for (; id <= 20000; ++id)
        ASSERT_EQ(open.index.insert(id, positionOf(id), sizeOf(id)), ZUtils::kSuccess);
    EXPECT_GT(open.index.cachedPages(), OidIndex::kCacheLimit) << "no changed page leaves before the flush";
    ASSERT_EQ(open.save(), ZUtils::kSuccess);
    // These insertions make new pages, which gives the cache occasion to drop the ones written by
    // the save.
    for (; id <= 21000; ++id)
        ASSERT_EQ(open.index.insert(id, positionOf(id), sizeOf(id)), ZUtils::kSuccess);
    EXPECT_LE(open.index.cachedPages(), OidIndex::kCacheLimit);
    std::vector<uint32_t> ids;
    for (uint32_t i = 1; i < id; ++i)
        ids.push_back(i);
    expectContents(open.index, ids);
}

TEST(OidIndexEnum, ListsIdsInOrderAndClonesKeepTheirPlace)
{
    std::string path = VolumeTest::freshPath("index_enum");
    OpenIndex open(path);
    ASSERT_EQ(open.opened, ZUtils::kSuccess);
    ZUtils::Ptr<EnumOID> ids;
    ASSERT_EQ(OidIndexEnum::create(open.index, ids.put()), ZUtils::kSuccess);
    uint32_t buffer[8];
    // Starts at a value other than zero, so the check below proves that next wrote the count.
    uint32_t fetched = 9;
    EXPECT_EQ(ids->next(8, buffer, &fetched), 1) << "an empty index lists nothing";
    EXPECT_EQ(fetched, 0u);

    std::vector<uint32_t> expected;
    std::mt19937 random(7);
    for (uint32_t i = 0; i < 3000; ++i)
        expected.push_back(i * 2 + 5);
    std::vector<uint32_t> shuffled = expected;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (uint32_t id : shuffled)
        ASSERT_EQ(open.index.insert(id, positionOf(id), sizeOf(id)), ZUtils::kSuccess);

    ASSERT_EQ(ids->reset(), ZUtils::kSuccess);
    // Ten slots more than there are ids, so the call runs into the end: it returns 1 and still
    // delivers all 3000.
    std::vector<uint32_t> listed(expected.size() + 10);
    ASSERT_EQ(ids->next(uint32_t(listed.size()), listed.data(), &fetched), 1);
    ASSERT_EQ(fetched, expected.size());
    listed.resize(fetched);
    EXPECT_EQ(listed, expected);

    ASSERT_EQ(ids->reset(), ZUtils::kSuccess);
    ASSERT_EQ(ids->skip(1000), ZUtils::kSuccess);
    ZUtils::Ptr<EnumOID> copy;
    ASSERT_EQ(ids->clone(copy.put()), ZUtils::kSuccess);
    // The original moves on first; the copy must still begin at expected[1000], which is 2005.
    ASSERT_EQ(ids->next(1, buffer, &fetched), ZUtils::kSuccess);
    EXPECT_EQ(buffer[0], expected[1000]);
    ASSERT_EQ(copy->next(2, buffer, &fetched), ZUtils::kSuccess);
    EXPECT_EQ(buffer[0], expected[1000]);
    EXPECT_EQ(buffer[1], expected[1001]);
    // The copy stands at 1002 of 3000, so skipping 5000 passes the end and returns 1.
    EXPECT_EQ(copy->skip(5000), 1);
}

// A child process changes the index over several commits and is killed at its n-th
// write, for every n; the reopened index always holds a committed state.
namespace {

constexpr int kIndexCommits = 4;

// Commit k holds the ids [k * 150, k * 150 + 400): each session removes the lowest
// 150 ids and adds 150 new ones, across page splits and merges.
std::vector<uint32_t> idsAfter(int commit)
{
    std::vector<uint32_t> ids;
    // Both bounds are inclusive: commit 0 holds 1 to 400, commit 1 holds 151 to 550.
    for (uint32_t id = uint32_t(commit) * 150 + 1; id <= uint32_t(commit) * 150 + 400; ++id)
        ids.push_back(id);
    return ids;
}

void runIndexSession(OidIndex& index, int commit)
{
    if (commit == 0) {
        for (uint32_t id : idsAfter(0))
            index.insert(id, positionOf(id), sizeOf(id));
        return;
    }
    // Turns the state of the previous commit into idsAfter(commit). For commit 1 this removes 1 to
    // 150, and the next loop adds 401 to 550.
    for (uint32_t id = uint32_t(commit - 1) * 150 + 1; id <= uint32_t(commit) * 150; ++id)
        index.remove(id);
    for (uint32_t id = uint32_t(commit - 1) * 150 + 401; id <= uint32_t(commit) * 150 + 400; ++id)
        index.insert(id, positionOf(id), sizeOf(id));
}

std::vector<uint32_t> listed(OidIndex& index)
{
    ZUtils::Ptr<EnumOID> ids;
    std::vector<uint32_t> all(2000);
    uint32_t fetched = 0;
    if (ZUtils::failed(OidIndexEnum::create(index, ids.put())))
        return {};
    // The buffer is larger than the 400 ids of a state, so the call ends short of it and the count
    // comes from fetched.
    ids->next(uint32_t(all.size()), all.data(), &fetched);
    all.resize(fetched);
    return all;
}

// With killAt 0 the child runs to its end and its exit status carries the number of writes; only
// then is writes set. The return value is the number of commits the child reported.
int runIndexChild(const std::string& path, uint64_t killAt, uint64_t* writes)
{
    const auto run = VolumeTest::runInChild(killAt, [&](const VolumeTest::CommitReport& report) {
        for (int commit = 0; commit < kIndexCommits; ++commit) {
            OpenIndex open(path);
            if (ZUtils::failed(open.opened))
                _exit(2);
            runIndexSession(open.index, commit);
            if (ZUtils::failed(open.save()))
                _exit(3);
            // Reported only after save returned, so a child killed during a save may have
            // committed one state more than it reported.
            report.done(commit);
        }
        // An exit status holds eight bits, hence the cap at 250. The test demands fewer than 250
        // writes, so a capped count is not mistaken for a real one.
        return int(std::min<uint64_t>(FileMedium::writesDone(), 250));
    });
    if (killAt == 0) {
        EXPECT_TRUE(WIFEXITED(run.status));
        *writes = WIFEXITED(run.status) ? uint64_t(WEXITSTATUS(run.status)) : 0;
    }
    return run.committed;
}

} // namespace

TEST(OidIndexCrash, EveryInterruptedFlushReopensToACommittedIndex)
{
    uint64_t writes = 0;
    std::string counted = VolumeTest::freshPath("index_crash_count");
    ASSERT_EQ(runIndexChild(counted, 0, &writes), kIndexCommits);
    ASSERT_GT(writes, 10u);
    ASSERT_LT(writes, 250u);
    for (uint64_t killAt = 1; killAt <= writes; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        std::string path = VolumeTest::freshPath("index_crash");
        uint64_t ignored = 0;
        int committed = runIndexChild(path, killAt, &ignored);
        Volume volume;
        ZUtils::Result opened = volume.open(FileMedium::make(path).get(), 0);
        // Before the first reported commit the file may not hold a volume that opens yet; after
        // one, failing to open is an error.
        if (committed == 0 && ZUtils::failed(opened))
            continue;
        ASSERT_EQ(opened, ZUtils::kSuccess);
        OidIndex index;
        ASSERT_EQ(index.open(&volume), ZUtils::kSuccess);
        std::vector<uint32_t> found = listed(index);
        // With 2 commits reported, the file may hold idsAfter(1), or idsAfter(2) if the third
        // commit took effect before the kill. After all four, only the last state is accepted.
        bool matches = (committed > 0 && found == idsAfter(committed - 1)) ||
                       (committed < kIndexCommits && found == idsAfter(committed));
        EXPECT_TRUE(matches) << committed << " commits reported, " << found.size() << " ids found";
        if (matches)
            expectContents(index, found);
        ::unlink(path.c_str());
    }
}
