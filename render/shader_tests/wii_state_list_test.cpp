// The console programs' state lists: one entry per key, sorted by id then index as
// unsigned numbers, a present key replaced in place.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "WiiStateList.h"

namespace ShaderTest {
namespace {

std::vector<std::pair<uint32_t, uint32_t>> keysOf(const ZRender::WiiStateList<bool>& list)
{
    std::vector<std::pair<uint32_t, uint32_t>> keys;
    for (const auto& entry : list.entries())
        keys.emplace_back(entry.id, entry.index);
    return keys;
}

TEST(WiiStateListTest, EntriesStaySortedAndAPresentKeyIsReplaced)
{
    ZRender::WiiStateList<bool> list;
    list.set(5, 1, true);
    list.set(3, 9, true);
    list.set(5, 0, true);
    using Keys = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(keysOf(list), (Keys{{3, 9}, {5, 0}, {5, 1}}));

    list.set(5, 0, false);
    EXPECT_EQ(list.size(), 3u);
    ASSERT_NE(list.find(5, 0), nullptr);
    EXPECT_FALSE(*list.find(5, 0));
    EXPECT_EQ(list.find(5, 2), nullptr);
    EXPECT_EQ(list.find(4, 0), nullptr);

    // Ids above 0x7FFFFFFF order as unsigned numbers, after the others.
    list.set(0x80000000u, 0, true);
    list.set(7, 0xFFFFFFFFu, true);
    EXPECT_EQ(keysOf(list), (Keys{{3, 9}, {5, 0}, {5, 1}, {7, 0xFFFFFFFFu}, {0x80000000u, 0}}));
}

} // namespace
} // namespace ShaderTest
