#include <gtest/gtest.h>

#include <stdlib.h>

#include <map>
#include <vector>

#include "zutils/Allocator.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

using ZUtils::String;
using ZUtils::Vector;
using ZUtils::VectorBase;

namespace {

// An element table for ints whose storage records every request and reports a
// usable size of the request plus `gExtraSlots` elements, as a rounding allocator would.
std::vector<uint32_t> gRequests;
std::map<void*, uint32_t> gBlockSlots;
uint32_t gExtraSlots = 0;

void* recordingAllocate(uint32_t count)
{
    gRequests.push_back(count);
    uint32_t slots = count + gExtraSlots;
    void* block = calloc(slots, sizeof(int));
    gBlockSlots[block] = slots;
    return block;
}

void recordingFree(void* storage, uint32_t)
{
    gBlockSlots.erase(storage);
    free(storage);
}

uint32_t recordingUsableBytes(void* storage)
{
    return gBlockSlots[storage] * sizeof(int);
}

const ZUtils::TemplOps kRecordingOps = {
    sizeof(int),
    &ZUtils::VectorElementOps<int>::construct,
    &recordingAllocate,
    &recordingFree,
    &recordingUsableBytes,
    &ZUtils::VectorElementOps<int>::copy,
    &ZUtils::VectorElementOps<int>::destroy,
    offsetof(ZUtils::VectorLayout, capacity),
    offsetof(ZUtils::VectorLayout, data),
};

// A vector of ints over the recording table, laid out as every typed vector.
struct RecordingVector : VectorBase {
    RecordingVector()
    {
        gRequests.clear();
        gExtraSlots = 0;
    }
    ~RecordingVector() { purge(this, kRecordingOps); }
    uint32_t add(int value) { return VectorBase::add(&value, kRecordingOps, this); }

    uint32_t capacity = 0;
    int* data = nullptr;
};

std::vector<int> contents(const Vector<int>& v)
{
    return std::vector<int>(v.begin(), v.end());
}

} // namespace

TEST(Vector, GrowthDoublesFromFourThenAddsTenPercent)
{
    RecordingVector v;
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(uint32_t(i), v.add(i));
    EXPECT_EQ((std::vector<uint32_t>{4, 8, 16, 19, 23, 27}), gRequests);
    EXPECT_EQ(27u, v.capacity);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(i, v.data[i]);
}

TEST(Vector, AllocatorRoundingCountsAsCapacity)
{
    RecordingVector v;
    gExtraSlots = 3;
    v.add(1);
    EXPECT_EQ(7u, v.capacity);
    for (uint32_t i = 1; i < 7; ++i)
        EXPECT_EQ(0, v.data[i]); // spare slots are default-constructed
    for (int i = 0; i < 6; ++i)
        v.add(i);
    EXPECT_EQ((std::vector<uint32_t>{4}), gRequests);
}

TEST(Vector, ExactRoomIsExactlyTheRequestedCount)
{
    RecordingVector v;
    ASSERT_TRUE(v.resizeFor(10, kRecordingOps, &v, true));
    EXPECT_EQ((std::vector<uint32_t>{10}), gRequests);
    ASSERT_TRUE(v.resizeFor(5, kRecordingOps, &v, true)); // room already
    EXPECT_EQ(1u, gRequests.size());

    v.add(1);
    v.add(2);
    v.add(3);
    ASSERT_TRUE(v.sizeToExact(2, kRecordingOps, &v));
    EXPECT_EQ((std::vector<uint32_t>{10, 2}), gRequests);
    EXPECT_EQ(2u, v.count());
    EXPECT_EQ(2u, v.capacity);
    EXPECT_EQ(2, v.data[1]);
}

TEST(Vector, RemovalKeepsOrderOrFillsFromTheEnd)
{
    Vector<int> v{0, 1, 2, 3, 4, 5};
    EXPECT_FALSE(v.removeAtOrdered(6));
    EXPECT_EQ(6u, v.count());
    EXPECT_TRUE(v.removeAt(1));
    EXPECT_EQ((std::vector<int>{0, 2, 3, 4, 5}), contents(v));
    EXPECT_TRUE(v.removeAtFast(0));
    EXPECT_EQ((std::vector<int>{5, 2, 3, 4}), contents(v));
    EXPECT_EQ(0, v.data()[4]); // the vacated slot is reset
    EXPECT_TRUE(v.removeAtFast(3));
    EXPECT_EQ((std::vector<int>{5, 2, 3}), contents(v));
    EXPECT_FALSE(v.removeAtFast(3));

    Vector<int> range{0, 1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(range.removeAt(1u, 3u));
    EXPECT_EQ((std::vector<int>{0, 3, 4, 5, 6}), contents(range));
    EXPECT_TRUE(range.removeAt(3u, 3u));
    EXPECT_EQ(5u, range.count());
    EXPECT_TRUE(range.removeAt(3u, 99u)); // the end is limited to the count
    EXPECT_EQ((std::vector<int>{0, 3, 4}), contents(range));
}

TEST(Vector, InsertMovesLaterElementsOrAppends)
{
    Vector<int> v{1, 2, 3};
    EXPECT_TRUE(v.insert(9, 1));
    EXPECT_EQ((std::vector<int>{1, 9, 2, 3}), contents(v));
    EXPECT_TRUE(v.insert(7, 100));
    EXPECT_EQ((std::vector<int>{1, 9, 2, 3, 7}), contents(v));
    const int many[] = {5, 6};
    EXPECT_TRUE(v.insert(many, 2, 0));
    EXPECT_EQ((std::vector<int>{5, 6, 1, 9, 2, 3, 7}), contents(v));
    EXPECT_TRUE(v.add(many, 2));
    EXPECT_EQ(9u, v.count());
    EXPECT_EQ(5u, v.indexOf(3));
    EXPECT_EQ(VectorBase::kNoIndex, v.indexOf(42));
}

TEST(Vector, ItemsFromTheVectorItselfSurviveGrowthAndShifts)
{
    Vector<String> v;
    v.add("a");
    v.add("b");
    v.add("c");
    v.add("d");
    v.resizeFor(4, true);
    for (uint32_t i = v.count(); i < v.capacity(); ++i)
        v.add("x");
    // Full: adding its own first element makes it grow and free the old storage.
    v.add(v[0]);
    EXPECT_STREQ("a", v[v.count() - 1].utf8());
    // The inserted element lies after the insertion point and is moved by the shift.
    v.insert(v[2], 0);
    EXPECT_STREQ("c", v[0].utf8());
    EXPECT_STREQ("a", v[1].utf8());
    EXPECT_STREQ("c", v[3].utf8());

    Vector<int> ints{1, 2, 3};
    ints.insert(ints.data(), 3, 1);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 3, 2, 3}), contents(ints));
}

TEST(Vector, SizeToAndPurge)
{
    Vector<int> v{1, 2, 3, 4, 5, 6, 7, 8, 9};
    uint32_t capacity = v.capacity();
    EXPECT_TRUE(v.sizeTo(2));
    EXPECT_EQ(2u, v.count());
    EXPECT_EQ(capacity, v.capacity());
    EXPECT_EQ(0, v.data()[2]);
    EXPECT_TRUE(v.sizeTo(4));
    EXPECT_EQ((std::vector<int>{1, 2, 0, 0}), contents(v));

    v.clear();
    EXPECT_EQ(0u, v.count());
    EXPECT_EQ(capacity, v.capacity());
    EXPECT_NE(nullptr, v.data());

    v.add(3);
    v.purge();
    EXPECT_EQ(0u, v.count());
    EXPECT_EQ(0u, v.capacity());
    EXPECT_EQ(nullptr, v.data());
    EXPECT_TRUE(v.sizeToExact(0));
    EXPECT_EQ(nullptr, v.data());
}

TEST(Vector, CopiesAndSelfAssignment)
{
    Vector<String> v;
    v.add("one");
    v.add("two");
    Vector<String> copy(v);
    ASSERT_EQ(2u, copy.count());
    EXPECT_STREQ("two", copy[1].utf8());
    EXPECT_NE(v[1].utf8(), copy[1].utf8());

    const String* before = v.data();
    const auto& same = v; // an assignment to itself, on purpose
    v = same;
    EXPECT_EQ(before, v.data());
    EXPECT_EQ(2u, v.count());
    EXPECT_STREQ("one", v[0].utf8());

    Vector<String> assigned;
    assigned.add("old");
    assigned = copy;
    EXPECT_EQ(2u, assigned.count());
    EXPECT_STREQ("one", assigned[0].utf8());

    Vector<String> moved(std::move(assigned));
    EXPECT_EQ(2u, moved.count());
    EXPECT_EQ(0u, assigned.count());
    EXPECT_EQ(nullptr, assigned.data());
}

TEST(Vector, CountsThatOverflowTheStorageSizeFail)
{
    Vector<uint64_t> v{1};
    // 2^29 elements of 8 bytes would need 2^32 bytes.
    EXPECT_FALSE(v.resizeFor(0x20000000u));
    EXPECT_FALSE(v.sizeTo(0xFFFFFFFFu));
    EXPECT_FALSE(v.sizeToExact(0x20000000u));
    EXPECT_EQ(1u, v.count());
    EXPECT_EQ(1u, v[0]);
}

TEST(Vector, ReturnsEveryBlockToTheAllocator)
{
    ZUtils::Allocator* allocator = ZUtils::CAllocator::theAllocator();
    uint32_t before = allocator->allocatedBytes();
    {
        Vector<String> v;
        for (int i = 0; i < 40; ++i)
            v.add(String().printf("item %d", i));
        v.removeAt(3u, 20u);
        v.insert(v[0], 5);
        v.sizeToExact(10);
        Vector<String> copy(v);
        copy.sizeTo(2);
        v = copy;
    }
    EXPECT_EQ(before, allocator->allocatedBytes());
}
