// The overlap index: searches equal a brute-force test of every box, through
// insertions, lazy removals and rebuilds.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "OverlapIndex.h"

namespace {

// The id equals the position of the box in the fixture's list, which makes the index's results and
// the brute-force results comparable as sets of numbers.
struct Record {
    int id;
};

// Touching counts as overlapping, in all four lanes.
bool touches(const ZMath::Box4f& a, const ZMath::Box4f& b)
{
    // With inclusive comparisons a box ending at 2 and one starting at 2 touch.
    return a.min <= b.max && b.min <= a.max;
}

struct OverlapIndexTest : ::testing::Test {
    std::set<int> found(const ZMath::Box4f& box)
    {
        std::set<int> ids;
        // A set would silently swallow a record reported twice, so the insertion's own answer is
        // checked.
        index.search(box, [&](Record* record) { EXPECT_TRUE(ids.insert(record->id).second) << "reported twice"; });
        return ids;
    }
    // The live flags run parallel to the boxes and must follow each insert and remove, since they
    // alone say what the index should hold.
    std::set<int> bruteForce(const ZMath::Box4f& box, const std::vector<bool>& live)
    {
        std::set<int> ids;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (live[i] && touches(boxes[i], box))
                ids.insert(static_cast<int>(i));
        return ids;
    }

    ZScene::OverlapIndex<Record> index;
    // The index receives pointers into this vector, so it takes its full size before the first
    // insert. Growing it later could move the records.
    std::vector<Record> records;
    std::vector<ZMath::Box4f> boxes;
};

TEST_F(OverlapIndexTest, SearchesEqualABruteForceTestThroughRemovalsAndRebuilds)
{
    // Fixed seeds make a failure repeatable on the same standard library.
    for (uint32_t seed : {3u, 42u, 2024u}) {
        index.clear();
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> position(0.0f, 100.0f), size(0.0f, 8.0f);
        // Coarse positions so that many keys share coordinates (and some boxes touch).
        auto coarse = [&] { return std::floor(position(random)); };
        const int count = 1500;
        records.resize(count);
        boxes.clear();
        for (int i = 0; i < count; ++i) {
            records[i].id = i;
            // Sizes are whole numbers from 0 to 7, so some boxes are single points.
            float x = coarse(), y = coarse(), z = coarse(), s = std::floor(size(random));
            boxes.push_back(ZMath::Box4f(ZMath::Box3f(x, y, z, x + s, y + s, z + s)));
        }
        std::vector<bool> live(count, false);
        auto checkQueries = [&](const char* stage) {
            for (int q = 0; q < 40; ++q) {
                float x = coarse(), y = coarse(), z = coarse(), s = std::floor(size(random)) * 3.0f;
                ZMath::Box4f query(ZMath::Box3f(x, y, z, x + s, y + s, z + s));
                // An ASSERT leaves only this lambda, so the later stages still run after a
                // mismatch.
                ASSERT_EQ(found(query), bruteForce(query, live)) << stage << ", seed " << seed << ", query " << q;
            }
        };
        for (int i = 0; i < count; ++i) {
            index.insert(boxes[i], &records[i]);
            live[i] = true;
        }
        checkQueries("inserted");
        for (int i = 0; i < count; i += 2) {
            ASSERT_TRUE(index.remove(boxes[i], &records[i]));
            live[i] = false;
        }
        EXPECT_FALSE(index.remove(boxes[0], &records[0])) << "already removed";
        // Removal needs box and record to match: record 1 is live, but under its own box, and must
        // stay.
        EXPECT_FALSE(index.remove(boxes[2], &records[1])) << "another record under that box";
        checkQueries("removed");
        index.rebuild();
        EXPECT_EQ(index.size(), static_cast<size_t>(count / 2)) << "the rebuild drops removed entries";
        checkQueries("rebuilt");
        // Puts back every second removed box, 375 of 750, so old and new entries mix after the
        // rebuild.
        for (int i = 0; i < count; i += 4) {
            index.insert(boxes[i], &records[i]);
            live[i] = true;
        }
        checkQueries("refilled");
    }
}

// Identical boxes cannot be told apart by any coordinate, so search must reach all 200 and removal
// must pick the right record among equals.
TEST_F(OverlapIndexTest, EqualKeysAllStayReachableAfterARebuild)
{
    records.resize(200);
    ZMath::Box4f same(ZMath::Box3f(1, 1, 1, 2, 2, 2));
    for (int i = 0; i < 200; ++i) {
        records[i].id = i;
        index.insert(same, &records[i]);
    }
    index.rebuild();
    EXPECT_EQ(found(same).size(), 200u);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(index.remove(same, &records[i])) << i;
    EXPECT_TRUE(found(same).empty());
    index.rebuild();
    // Checked only after the rebuild, since removals are lazy and may leave entries counted until
    // then.
    EXPECT_EQ(index.size(), 0u);
    EXPECT_TRUE(found(same).empty());
}

} // namespace
