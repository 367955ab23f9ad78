// The byte rules of a volume: element lengths, element headers and the free-space
// interval sets that allocation and release work on.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "VolumeFormat.h"
#include "VolumeFreeSpace.h"

using namespace ZStore;
using namespace ZStore::VolumeFormat;

namespace {

using Ranges = std::vector<std::pair<uint64_t, uint64_t>>;

// Copies the set into a plain vector, so that a whole set can be compared with a literal in one
// expectation.
Ranges rangesOf(const IntervalSet<uint64_t>& set)
{
    return Ranges(set.ranges().begin(), set.ranges().end());
}

// Goes through add(), so touching or overlapping input ranges would arrive merged.
IntervalSet<uint64_t> setOf(const Ranges& ranges)
{
    IntervalSet<uint64_t> set;
    for (auto [lo, hi] : ranges)
        set.add(lo, hi);
    return set;
}

} // namespace

TEST(VolumeFormat, ElementLengthsAndHeaders)
{
    EXPECT_EQ(elementLength(0), 8u);
    // The payload is rounded up to a multiple of 8 and the 8 header bytes are added: 13 becomes
    // 16, then 24. A payload of 16 needs no padding and gives 24 too.
    EXPECT_EQ(elementLength(13), 24u);
    EXPECT_EQ(elementLength(16), 24u);
    EXPECT_EQ(elementLength(4096), 4104u);

    uint8_t bytes[8];
    ElementHeader{kElementMarker | kFreedFlag | kObjectType, 112}.store(bytes);
    const uint8_t expected[8] = {0x0F, 0x80, 0x0B, 0xB1, 112, 0, 0, 0};
    EXPECT_EQ(memcmp(bytes, expected, 8), 0) << "little-endian type word, then length";
    EXPECT_TRUE(ElementHeader::load(bytes).valid());
    // 0xB10A differs in a single bit from the 0xB10B in the upper half of the bytes above, and
    // that is enough to be refused.
    EXPECT_FALSE((ElementHeader{0xB10A0004u, 8}.valid())) << "every marker bit is needed";
    EXPECT_EQ(kVolumeMagic, 0x56524F43u) << "\"CORV\", first letter lowest";
}

TEST(VolumeFormat, IntervalSetsMergeAndAllocateFirstFit)
{
    // Ranges are half-open. In the first case [100, 200) bridges all three ranges to [50, 300),
    // and the total counts overlapped bytes once: 250.
    struct AddCase {
        Ranges before;
        uint64_t lo, hi;
        Ranges after;
        uint64_t total;
    } adds[] = {
        {{{50, 120}, {150, 160}, {190, 300}}, 100, 200, {{50, 300}}, 250},
        {{{50, 120}}, 60, 100, {{50, 120}}, 70},  // inside: nothing added
        {{{50, 120}}, 120, 130, {{50, 130}}, 80}, // adjacent: merged
        {{{50, 120}, {130, 140}}, 120, 130, {{50, 140}}, 90},
        {{{8192, 9000}}, 8192, 8192, {{8192, 9000}}, 808}, // empty range: nothing
        {{}, 10, 20, {{10, 20}}, 10},
    };
    for (const AddCase& c : adds) {
        IntervalSet<uint64_t> set = setOf(c.before);
        set.add(c.lo, c.hi);
        EXPECT_EQ(rangesOf(set), c.after) << c.lo << ".." << c.hi;
        EXPECT_EQ(set.total(), c.total) << c.lo << ".." << c.hi;
    }

    // First fit from [2048, 2200): 24 bytes are cut off; 136 take the whole range.
    IntervalSet<uint64_t> free = setOf({{2048, 2200}});
    uint64_t length = elementLength(10), pos = 0;
    // The length goes in as the need and comes out as what was granted. Here the remaining 128
    // bytes are enough to stay behind as a free range.
    ASSERT_TRUE(free.take(&length, kMinimumGap, &pos));
    EXPECT_EQ(pos, 2048u);
    EXPECT_EQ(length, 24u);
    EXPECT_EQ(rangesOf(free), (Ranges{{2072, 2200}}));
    free = setOf({{2048, 2200}});
    length = elementLength(120);
    // elementLength(120) is 128, which would leave 24 bytes. A rest that small is not kept as a
    // gap but granted too, so the length grows to 152.
    ASSERT_TRUE(free.take(&length, kMinimumGap, &pos));
    EXPECT_EQ(length, 152u);
    EXPECT_TRUE(free.empty());
    EXPECT_EQ(free.total(), 0u);
    length = 8;
    EXPECT_FALSE(free.take(&length, kMinimumGap, &pos));

    IntervalSet<uint64_t> set = setOf({{100, 200}});
    EXPECT_TRUE(set.contains(100, 200));
    EXPECT_TRUE(set.contains(150, 160));
    // A range must be covered completely: this one starts before the set and the next one ends
    // after it.
    EXPECT_FALSE(set.contains(90, 110));
    EXPECT_FALSE(set.contains(150, 210));
}
