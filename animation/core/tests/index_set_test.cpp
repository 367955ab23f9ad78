// Index sets and the binding nodes that select slots from the full set.
#include <gtest/gtest.h>

#include "zanimation/IndexSet.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

using namespace ZAnimation;

ZUtils::Ptr<IndexSet> setOf(std::initializer_list<uint32_t> indices)
{
    CIndexSet set;
    for (uint32_t index : indices)
        set->addIndex(index);
    return set;
}

// Asks twice: with no array for the number of indices, then with no count for all of them. The
// vector needs its full size before the second call, which is given no capacity.
std::vector<uint32_t> indicesOf(IndexSet* set)
{
    uint32_t count = 0;
    EXPECT_EQ(set->getIndices(&count, nullptr), ZUtils::kSuccess);
    std::vector<uint32_t> indices(count);
    set->getIndices(nullptr, indices.data());
    return indices;
}

// Resolves "jaw" and "eyes" to fixed sets.
class Markups final : public ZUtils::Implement<MarkupProvider> {
public:
    ZUtils::Result resolveMarkup(const char* name, uint32_t flags, IndexSet** out) override
    {
        lastFlags = flags;
        // A name other than "jaw" counts as "eyes". Both sets hold 3, so a sum must drop a repeat
        // and a difference must remove something.
        ZUtils::Ptr<IndexSet> set = std::string(name) == "jaw" ? setOf({1, 2, 3}) : setOf({3, 4});
        *out = set.detach();
        return ZUtils::kSuccess;
    }
    // Starts at a value no test passes, so a call with flags 0 can be told from no call.
    uint32_t lastFlags = 99;
};

ZUtils::Ptr<IndexNode> markup(const char* name, uint32_t flags = 0)
{
    CMarkupIndexNode node;
    node->setName(name);
    node->setFlags(flags);
    return node;
}

// A null `right` leaves operand 1 unset, for a node with a single operand. An operator node has
// two places, so setting operand 2 is refused, which is checked on each join.
ZUtils::Ptr<IndexNode> join(uint32_t op, IndexNode* left, IndexNode* right)
{
    COperatorIndexNode node;
    node->setOperator(op);
    node->setOperand(0, left);
    if (right)
        node->setOperand(1, right);
    EXPECT_NE(node->setOperand(2, left), ZUtils::kSuccess);
    return node;
}

TEST(IndexSet, KeepsFirstAdditionOrderWithoutRepeats)
{
    auto set = setOf({5, 3, 5, 9, 3, 1, 7});
    EXPECT_EQ(indicesOf(set.get()), (std::vector<uint32_t>{5, 3, 9, 1, 7}));
    uint32_t firstTwo[2] = {};
    // With an array, the count says how many it can take: 2 of the 5 indices are written, in order
    // of addition.
    uint32_t count = 2;
    EXPECT_EQ(set->getIndices(&count, firstTwo), ZUtils::kSuccess);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(firstTwo[1], 3u);
    EXPECT_EQ(set->getIndices(nullptr, nullptr), ZUtils::kInvalidData);
}

TEST(IndexSet, NodesSelectFromTheFullSet)
{
    CCompleteIndexNode all;
    CCompleteIndexNode again;
    EXPECT_EQ(all.get(), again.get());
    auto full = setOf({1, 2, 3, 4, 5});
    ZUtils::Ptr<IndexSet> selected;
    ASSERT_EQ(all->evaluate(nullptr, full.get(), selected.put()), ZUtils::kSuccess);
    // The complete node gives back the full set itself and not a copy, so a change to the result
    // would be a change to the full set.
    EXPECT_EQ(selected.get(), full.get());

    // Markups need a provider, which hears the flags.
    auto jaw = markup("jaw", MarkupIndexNode::kBracketed);
    ZUtils::Ptr<IndexSet> none;
    EXPECT_EQ(jaw->evaluate(nullptr, full.get(), none.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(none);
    auto provider = ZUtils::make<Markups>();
    ZUtils::Ptr<IndexSet> jawSet;
    ASSERT_EQ(jaw->evaluate(provider.get(), full.get(), jawSet.put()), ZUtils::kSuccess);
    EXPECT_EQ(provider->lastFlags, MarkupIndexNode::kBracketed);

    struct Case {
        uint32_t op;
        bool twoOperands;
        std::vector<uint32_t> expected;
    };
    auto eyes = markup("eyes");
    // {1, 2, 3} plus {3, 4} gives {1, 2, 3, 4}; minus takes the 3 away. A plus with one operand
    // gives that operand's indices.
    const Case cases[] = {
        {OperatorIndexNode::kPlus, false, {1, 2, 3}},
        {OperatorIndexNode::kPlus, true, {1, 2, 3, 4}},
        {OperatorIndexNode::kMinus, true, {1, 2}},
    };
    for (const Case& c : cases) {
        auto node = join(c.op, jaw.get(), c.twoOperands ? eyes.get() : nullptr);
        ZUtils::Ptr<IndexSet> result;
        ASSERT_EQ(node->evaluate(provider.get(), full.get(), result.put()), ZUtils::kSuccess);
        ASSERT_TRUE(result);
        EXPECT_EQ(indicesOf(result.get()), c.expected);
    }
    COperatorIndexNode empty;
    ZUtils::Ptr<IndexSet> nothing;
    EXPECT_EQ(empty->evaluate(provider.get(), full.get(), nothing.put()), ZUtils::kInvalidData);
    // A failing operand fails the whole node.
    ZUtils::Ptr<IndexSet> failed;
    // The left operand succeeds here; only the markup on the right fails, for want of a provider.
    EXPECT_EQ(join(OperatorIndexNode::kPlus, all.get(), jaw.get())->evaluate(nullptr, full.get(), failed.put()),
              ZUtils::kInvalidData);
}

} // namespace
