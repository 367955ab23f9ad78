#include <gtest/gtest.h>

#include <stddef.h>
#include <stdint.h>

#include <map>
#include <random>

#include "runtime/OpenHashTable.h"

namespace {

// A key and its value, filed under a hash the test chooses: few distinct hashes make
// long runs of colliding keys that wrap around the end of the array.
struct Item {
    uint32_t key; // 0 in an empty slot
    uint32_t value;
    size_t hash;
};

struct ItemTraits {
    static size_t hash(const Item& item) { return item.hash; }
    static bool isEmpty(const Item& item) { return item.key == 0; }
    static Item empty() { return {0, 0, 0}; }
};

using Table = ZScripting::OpenHashTable<Item, ItemTraits>;

Item* findKey(Table& table, uint32_t key, size_t hash)
{
    return table.find(hash, [key](const Item& item) { return item.key == key; });
}

// Keys added and taken in a random order are found, with their values, exactly while a
// model holds them: through growth, and through removals inside runs that wrap.
TEST(OpenHashTable, FindsWhatAModelHoldsThroughInsertsAndErases)
{
    struct Case {
        const char* name;
        size_t distinctHashes;
        size_t highHash; // hashes filed from the top of the array, so that runs wrap
    };
    const Case cases[] = {{"spread", 1u << 30, 0}, {"colliding", 5, 0}, {"wrapping", 3, ~size_t(0) - 2}};
    for (const Case& c : cases) {
        Table table;
        std::map<uint32_t, uint32_t> model;
        std::mt19937 random(7);
        const auto hashOf = [&](uint32_t key) { return c.highHash + (key * 2654435761u) % c.distinctHashes; };
        for (int step = 0; step < 4000; ++step) {
            const uint32_t key = 1 + random() % 300;
            if (random() % 3 != 0) {
                if (Item* item = findKey(table, key, hashOf(key)))
                    item->value = static_cast<uint32_t>(step);
                else
                    table.insert(hashOf(key), {key, static_cast<uint32_t>(step), hashOf(key)});
                model[key] = static_cast<uint32_t>(step);
            } else if (Item* item = findKey(table, key, hashOf(key))) {
                table.erase(item);
                model.erase(key);
            } else {
                ASSERT_EQ(model.count(key), 0u) << c.name << " step " << step;
            }
            ASSERT_EQ(table.size(), model.size()) << c.name << " step " << step;
        }
        for (uint32_t key = 1; key <= 300; ++key) {
            const Item* item = findKey(table, key, hashOf(key));
            auto stored = model.find(key);
            ASSERT_EQ(item != nullptr, stored != model.end()) << c.name << " key " << key;
            if (item) {
                EXPECT_EQ(item->value, stored->second) << c.name << " key " << key;
            }
        }
        size_t visited = 0;
        table.forEach([&](const Item&) { ++visited; });
        EXPECT_EQ(visited, model.size()) << c.name;
        table.clear();
        EXPECT_EQ(findKey(table, 1, hashOf(1)), nullptr) << c.name;
    }
}

// A table grown past a megabyte (its array then comes from the huge-page storage) keeps
// every element through the growth and gives each one back.
TEST(OpenHashTable, GrowsLargeAndFindsEveryElement)
{
    Table table;
    constexpr uint32_t kCount = 100000;
    for (uint32_t key = 1; key <= kCount; ++key)
        table.insert(key * 2654435761u, {key, key + 1, key * 2654435761u});
    ASSERT_EQ(table.size(), size_t(kCount));
    for (uint32_t key = 1; key <= kCount; ++key) {
        Item* item = findKey(table, key, key * 2654435761u);
        ASSERT_NE(item, nullptr) << key;
        ASSERT_EQ(item->value, key + 1) << key;
        if (key % 2 == 0)
            table.erase(item);
    }
    EXPECT_EQ(table.size(), size_t(kCount / 2));
    for (uint32_t key = 1; key <= kCount; ++key)
        ASSERT_EQ(findKey(table, key, key * 2654435761u) != nullptr, key % 2 == 1) << key;
}

// A table that held many elements and now holds a few is small again, and keeps the
// few through the shrinking and through inserts after it.
TEST(OpenHashTable, ShrinksWhenMostElementsAreTakenOut)
{
    Table table;
    constexpr uint32_t kCount = 100000;
    constexpr uint32_t kKept = 10;
    const auto hashOf = [](uint32_t key) { return size_t(key) * 2654435761u; };
    for (uint32_t key = 1; key <= kCount; ++key)
        table.insert(hashOf(key), {key, key + 1, hashOf(key)});
    const size_t grown = table.capacity();
    for (uint32_t key = kKept + 1; key <= kCount; ++key)
        table.erase(findKey(table, key, hashOf(key)));
    ASSERT_EQ(table.size(), size_t(kKept));
    EXPECT_LE(table.capacity(), 8 * kKept) << "grown to " << grown;
    for (uint32_t key = 1; key <= kKept; ++key) {
        const Item* item = findKey(table, key, hashOf(key));
        ASSERT_NE(item, nullptr) << key;
        EXPECT_EQ(item->value, key + 1) << key;
    }
    for (uint32_t key = kCount + 1; key <= kCount + 1000; ++key)
        table.insert(hashOf(key), {key, key + 1, hashOf(key)});
    for (uint32_t key : {1u, kKept, kCount + 1, kCount + 1000})
        EXPECT_NE(findKey(table, key, hashOf(key)), nullptr) << key;
    EXPECT_EQ(findKey(table, kKept + 1, hashOf(kKept + 1)), nullptr);
}

// Equal elements are kept side by side and each is found by what tells them apart.
TEST(OpenHashTable, KeepsElementsFiledUnderOneKeyApart)
{
    Table table;
    for (uint32_t value : {1u, 2u, 3u})
        table.insert(9, {5, value, 9});
    EXPECT_EQ(table.size(), 3u);
    Item* second = table.find(9, [](const Item& item) { return item.key == 5 && item.value == 2; });
    ASSERT_NE(second, nullptr);
    table.erase(second);
    for (uint32_t value : {1u, 3u}) {
        EXPECT_NE(table.find(9, [value](const Item& item) { return item.key == 5 && item.value == value; }), nullptr)
            << value;
    }
    EXPECT_EQ(table.find(9, [](const Item& item) { return item.value == 2; }), nullptr);
}

} // namespace
