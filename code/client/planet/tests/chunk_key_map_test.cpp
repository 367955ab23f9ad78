// The hash table of chunk keys: adding keeps an existing value, an entry may hold no
// value, erasing with a value leaves a key that holds another, and a long mix of additions and removals over neighbouring keys (long probe
// runs, removals inside them, growth) answers as an ordered map does.
#include <gtest/gtest.h>

#include <stdint.h>

#include <map>
#include <random>

#include "ChunkKeyMap.h"

namespace {

using HV::ChunkKey;
using HV::ChunkKeyMap;

TEST(ChunkKeyMap, AddingAnExistingKeyKeepsItsValue)
{
    ChunkKeyMap<int> map;
    const ChunkKey key{3, 5, 17, 9};
    auto [first, added] = map.tryEmplace(key, 7);
    EXPECT_TRUE(added);
    EXPECT_EQ(first, 7);
    auto [again, addedAgain] = map.tryEmplace(key, 8);
    EXPECT_FALSE(addedAgain);
    EXPECT_EQ(again, 7);
    EXPECT_EQ(map.size(), 1u);
}

TEST(ChunkKeyMap, AnEntryWithoutValueIsFoundUntilErased)
{
    ChunkKeyMap<const char*> map;
    const ChunkKey key{0, 0, 0, 0};
    EXPECT_EQ(map.find(key), nullptr);
    map.tryEmplace(key, nullptr);
    ASSERT_NE(map.find(key), nullptr);
    EXPECT_EQ(*map.find(key), nullptr);
    EXPECT_TRUE(map.erase(key));
    EXPECT_FALSE(map.erase(key));
    EXPECT_EQ(map.find(key), nullptr);
    EXPECT_EQ(map.size(), 0u);
}

TEST(ChunkKeyMap, AKeyIsErasedWithAValueOnlyWhileItHoldsThatValue)
{
    ChunkKeyMap<int> map;
    const ChunkKey key{1, 2, 3, 4};
    map.tryEmplace(key, 7);
    EXPECT_FALSE(map.erase(key, 8));
    ASSERT_NE(map.find(key), nullptr);
    EXPECT_EQ(*map.find(key), 7);
    EXPECT_FALSE(map.erase(ChunkKey{1, 2, 3, 5}, 7)) << "another key";
    EXPECT_TRUE(map.erase(key, 7));
    EXPECT_EQ(map.find(key), nullptr);
    EXPECT_FALSE(map.erase(key, 7));
    EXPECT_EQ(map.size(), 0u);
}

TEST(ChunkKeyMap, AddsAndRemovalsAnswerAsAnOrderedMap)
{
    // Keys of two groups at three levels in an 8 x 8 block: few enough that keys come
    // back after their removal, many enough to grow the table several times.
    std::mt19937 random(12345);
    std::uniform_int_distribution<uint32_t> pick(0, 2 * 3 * 64 - 1);
    std::bernoulli_distribution adding(0.6);
    ChunkKeyMap<uint32_t> map;
    std::map<ChunkKey, uint32_t> expected;
    for (uint32_t step = 0; step < 20000; ++step) {
        const uint32_t n = pick(random);
        const ChunkKey key{n / 192, 4 + n / 64 % 3, 100 + n % 8, 200 + n / 8 % 8};
        if (adding(random)) {
            const bool added = map.tryEmplace(key, step).second;
            EXPECT_EQ(added, expected.emplace(key, step).second);
        } else {
            EXPECT_EQ(map.erase(key), expected.erase(key) == 1);
        }
        ASSERT_EQ(map.size(), expected.size());
        const uint32_t* found = map.find(key);
        const auto known = expected.find(key);
        ASSERT_EQ(found != nullptr, known != expected.end()) << "step " << step;
        if (found) {
            EXPECT_EQ(*found, known->second);
        }
    }
    std::map<ChunkKey, uint32_t> visited;
    map.forEach([&](const ChunkKey& key, uint32_t value) { visited.emplace(key, value); });
    EXPECT_EQ(visited, expected);
    for (const auto& [key, value] : expected) {
        ASSERT_NE(map.find(key), nullptr);
        EXPECT_EQ(*map.find(key), value);
    }
}

} // namespace
