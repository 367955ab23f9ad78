// The chunk slots of a planet: allocation from the hint, reuse of freed slots, growth,
// the slot box rebuilt from its nodes, the node lists through growth, and the choice
// of road grid model.
#include <gtest/gtest.h>

#include "BaseShape.h"
#include "PlanetChunkSlots.h"
#include "PlanetNode.h"
#include "PlanetNodePool.h"
#include "PlanetNodeTree.h"

namespace {

using HV::PlanetChunkSlots;

// A runtime pointer that only marks a slot as used.
HV::ChunkRuntime* used()
{
    return reinterpret_cast<HV::ChunkRuntime*>(uintptr_t(16));
}

TEST(ChunkSlots, SeventeenRuntimesGrowTheVectorFromSixteenToThirtyTwo)
{
    std::vector<HV::PlanetChunkSlot> storage;
    PlanetChunkSlots slots(storage);
    ASSERT_EQ(slots.size(), 16u);
    for (uint32_t i = 0; i < 17; ++i) {
        const uint32_t index = slots.allocate();
        EXPECT_EQ(index, i);
        slots[index].runtime = used();
    }
    EXPECT_EQ(slots.size(), 32u);
    EXPECT_EQ(slots.hint(), 17u);
    for (uint32_t i = 0; i < 32; ++i)
        slots.release(i);
}

TEST(ChunkSlots, AFreedSlotIsTakenOnlyWhenTheHintFindsItsSlotUsed)
{
    std::vector<HV::PlanetChunkSlot> storage;
    PlanetChunkSlots slots(storage);
    for (uint32_t i = 0; i < 9; ++i)
        slots[slots.allocate()].runtime = used();
    slots.release(3);
    ASSERT_EQ(slots.hint(), 9u);
    EXPECT_EQ(slots.allocate(), 9u) << "the hint is free";
    slots[9].runtime = used();
    slots[10].runtime = used(); // taken behind the allocator's back
    EXPECT_EQ(slots.allocate(), 3u) << "the hint is used: the scan starts from 0";
    EXPECT_EQ(slots.hint(), 4u);
    // The hint wraps to 0 at the end of the vector.
    for (uint32_t i = 0; i < 16; ++i)
        slots[i].runtime = used();
    slots.release(15);
    EXPECT_EQ(slots.allocate(), 15u);
    EXPECT_EQ(slots.hint(), 0u);
    for (uint32_t i = 0; i < slots.size(); ++i)
        slots.release(i);
}

TEST(ChunkSlots, TheBoxIsRebuiltFromTheNodesOnlyAfterAChange)
{
    HV::PatchTopology topology;
    HV::PlanetNodeContext context;
    HV::PlanetNodePool pool;
    context.pool = &pool;
    pool.setContext(&topology, &context);
    std::vector<HV::PlanetNode*> roots;
    ASSERT_TRUE(HV::makeRootNodes(HV::BaseShape::shared(), context, roots));
    PlanetChunkSlots slots(context.slots);
    HV::PlanetChunkSlot& slot = slots[2];
    slot.nodes.push_back(roots[0]);
    slot.nodes.push_back(roots[1]);
    ZMath::Box3f expected = roots[0]->getBounds();
    expected.add(roots[1]->getBounds());
    EXPECT_EQ(slots.bounds(2).min, expected.min);
    EXPECT_EQ(slots.bounds(2).max, expected.max);
    EXPECT_FALSE(slot.changed);
    slot.nodes.pop_back();
    EXPECT_EQ(slots.bounds(2).max, expected.max) << "kept until a node joins or leaves";
    slot.changed = true;
    EXPECT_EQ(slots.bounds(2).max, roots[0]->getBounds().max);
    slot.nodes.clear();
    for (HV::PlanetNode* root : roots)
        root->destroy();
}

// The node lists keep their first nodes in the slot and the rest in a heap block: both
// must come through the slot vector's growth, which moves every slot.
TEST(ChunkSlots, NodeListsKeepTheirNodesInOrderWhenTheSlotsMove)
{
    // Addresses that only tell the nodes apart.
    std::vector<HV::PlanetNode*> nodes(9);
    for (uint32_t i = 0; i < nodes.size(); ++i)
        nodes[i] = reinterpret_cast<HV::PlanetNode*>(uintptr_t(64 * (i + 1)));
    std::vector<HV::PlanetChunkSlot> storage;
    PlanetChunkSlots slots(storage);
    // Lists of every length from none to past two heap growths.
    for (uint32_t length = 0; length < nodes.size(); ++length) {
        slots[slots.allocate()].runtime = used();
        for (uint32_t i = 0; i < length; ++i)
            slots[length].nodes.push_back(nodes[i]);
    }
    while (slots.size() == 16)
        slots[slots.allocate()].runtime = used();
    for (uint32_t length = 0; length < nodes.size(); ++length) {
        const HV::SlotNodeList& list = slots[length].nodes;
        ASSERT_EQ(list.size(), length);
        uint32_t i = 0;
        for (HV::PlanetNode* node : list)
            EXPECT_EQ(node, nodes[i++]) << "list of " << length;
    }
    HV::SlotNodeList moved = std::move(slots[8].nodes);
    EXPECT_TRUE(slots[8].nodes.empty());
    slots[8].nodes.push_back(nodes[0]);
    EXPECT_EQ(slots[8].nodes[0], nodes[0]) << "a moved-from list takes nodes again";
    EXPECT_EQ(moved.back(), nodes[7]);
    for (uint32_t i = 0; i < slots.size(); ++i)
        slots.release(i);
}

TEST(ChunkSlots, RoadGridIsChosenByTheLargerOfTheTwoSides)
{
    struct Case {
        uint32_t width, height, model;
    };
    const Case cases[] = {{16, 32, 1}, {15, 31, 0}, {300, 10, 7}, {0, 0, 0}, {0, 64, 2}, {0xFFFFFFFFu, 0, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(HV::roadGridIndex(c.width, c.height), c.model) << c.width << " x " << c.height;
}

} // namespace
