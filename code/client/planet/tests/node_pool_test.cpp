// The planet's node pool: the four children of a split come from one group of
// neighbouring nodes, and a group is handed out again only once all four are back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "PatchTopology.h"
#include "PlanetNodePool.h"

namespace {

using HV::PlanetNode;
using HV::PlanetNodePool;

// Fixture that ties a fresh pool, its topology and its node context together, so no group is
// handed out when a test starts.
class NodePool : public testing::Test {
protected:
    NodePool()
    {
        context.pool = &pool;
        pool.setContext(&topology, &context);
    }

    // The pool keeps working with the topology and context it was given by address. Declared last,
    // it is destroyed first, while both still exist.
    HV::PatchTopology topology;
    HV::PlanetNodeContext context;
    PlanetNodePool pool;
};

TEST_F(NodePool, AGroupComesBackOnlyWithAllFourOfItsNodes)
{
    PlanetNode* siblings = pool.allocateGroup();
    ASSERT_NE(siblings, nullptr);
    // Three of the four nodes go back, so the next allocation has to come from elsewhere.
    for (uint32_t i = 0; i < 3; ++i)
        pool.release(siblings + i);
    PlanetNode* other = pool.allocateGroup();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, siblings) << "one of the four is still in use";
    pool.release(siblings + 3);
    EXPECT_EQ(pool.allocateGroup(), siblings) << "the most recently freed group first";
}

TEST_F(NodePool, ASingleNodeKeepsItsGroupUntilItIsReleased)
{
    PlanetNode* single = pool.allocate();
    ASSERT_NE(single, nullptr);
    PlanetNode* group = pool.allocateGroup();
    // The ranges of four nodes starting at each pointer must not overlap. This takes the single to
    // be the first node of its group, as the last expectation does too.
    EXPECT_TRUE(group + 4 <= single || single + 4 <= group) << "the single's neighbours are not handed out";
    pool.release(single);
    EXPECT_EQ(pool.allocateGroup(), single);
}

TEST_F(NodePool, GroupsOfEveryBlockAreDistinctAndTheLastOneGrowsTheNext)
{
    std::set<PlanetNode*> seen;
    const uint32_t groupsPerBlock = PlanetNodePool::kBlockSize / PlanetNodePool::kGroupSize;
    // The bound is inclusive: one group more than a block holds is taken, which forces the second
    // block.
    for (uint32_t i = 0; i <= groupsPerBlock; ++i) {
        PlanetNode* group = pool.allocateGroup();
        ASSERT_NE(group, nullptr);
        // Every node is inserted, not just the group's first, so partly overlapping groups are
        // caught as well.
        for (uint32_t k = 0; k < PlanetNodePool::kGroupSize; ++k)
            EXPECT_TRUE(seen.insert(group + k).second) << "group " << i;
    }
    EXPECT_EQ(pool.blockCount(), 2u);
}

} // namespace
