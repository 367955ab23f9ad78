// Weight-balanced trees: balance and weights after every kind of change, ordered
// walks, removal at or after a key, and range removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <vector>

#include "zutils/WTree.h"

namespace {

using ZUtils::WTreeBase;
using ZUtils::WTreeNodeBase;

// Builds weight-balanced trees from caller-owned entries, changes them, then reads them back three
// ways: a recursive check of links and weights, a walk by successive keys, and a comparison with
// the expected keys. The weight of a subtree is its node count plus one, since an empty subtree
// weighs 1. Removed ranges come back as a chain of nodes instead of a tree, so they are read by a
// separate helper. The last test repeats random changes on a tree and a std::set side by side.
struct Entry : WTreeNodeBase {
    explicit Entry(int k) : key(k) {}
    int key;
};

using Tree = ZUtils::WTree<Entry>;

// Owns the nodes of a test tree.
class Nodes {
public:
    // A deque keeps the addresses of its elements when it grows at the end, so the tree's pointers
    // stay valid. Refused and removed entries also live until Nodes is destroyed.
    Entry* make(int key) { return &mEntries.emplace_back(key); }

private:
    std::deque<Entry> mEntries;
};

// The unchecked downcast holds because the nodes put in these trees are all Entry objects.
int keyOf(const WTreeNodeBase* node)
{
    return static_cast<const Entry*>(node)->key;
}

// Checks order, weights and the balance criterion of every node; returns the
// subtree's weight.
uint32_t checkSubtree(const WTreeNodeBase* node, long low, long high)
{
    if (!node)
        return 1;
    int key = keyOf(node);
    EXPECT_GT(key, low);
    EXPECT_LT(key, high);
    uint32_t wl = checkSubtree(node->left(), low, key);
    uint32_t wr = checkSubtree(node->right(), key, high);
    EXPECT_EQ(node->weight(), wl + wr) << "at key " << key;
    // The two tests bound the weight ratio near 2.414 on either side. Weights 2 and 1 pass (58 >
    // 70 is false), while 3 and 1 fail (87 > 70), so two nodes on one side of an empty subtree are
    // already too many.
    EXPECT_FALSE(wl * 29 > wr * 70) << "left-heavy at key " << key;
    EXPECT_FALSE(wl * 239 < wr * 99) << "right-heavy at key " << key;
    return wl + wr;
}

void checkTree(const Tree& tree)
{
    // The bounds lie outside the range of int, so the strict comparisons accept even the extreme
    // int keys at the root.
    checkSubtree(tree.top(), -1L << 40, 1L << 40);
}

std::vector<int> keysInOrder(const Tree& tree)
{
    std::vector<int> keys;
    // next() takes a key, not a node, and gives the entry with the next greater key.
    for (Entry* e = tree.first(); e; e = tree.next(e->key))
        keys.push_back(e->key);
    return keys;
}

// Removed nodes are linked through left() with right() null. A null chain gives an empty vector.
std::vector<int> chainKeys(const WTreeNodeBase* chain)
{
    std::vector<int> keys;
    for (; chain; chain = chain->left()) {
        EXPECT_EQ(chain->right(), nullptr);
        keys.push_back(keyOf(chain));
    }
    return keys;
}

Tree treeOf(Nodes& nodes, int first, int last)
{
    Tree tree;
    for (int k = first; k <= last; ++k)
        EXPECT_TRUE(tree.insert(nodes.make(k)));
    return tree;
}

TEST(WTree, EmptyTree)
{
    Tree tree;
    EXPECT_EQ(tree.size(), 0u);
    EXPECT_EQ(tree.depth(), 0u);
    EXPECT_EQ(tree.minNode(), nullptr);
    EXPECT_EQ(WTreeBase::wt(nullptr), 1u);
    EXPECT_EQ(tree.remove(3), nullptr);
    EXPECT_EQ(tree.removeAtOrAfter(3), nullptr);
    EXPECT_EQ(tree.removeRange(1, 9), nullptr);
    EXPECT_EQ(tree.next(3), nullptr);
}

TEST(WTree, AscendingInsertionStaysBalanced)
{
    Nodes nodes;
    Tree tree;
    for (int k = 1; k <= 1000; ++k) {
        Entry* entry = nodes.make(k);
        ASSERT_TRUE(tree.insert(entry));
        EXPECT_EQ(entry->weight(), 2u); // a new leaf, before the rotations above it
    }
    checkTree(tree);
    EXPECT_EQ(tree.top()->weight(), 1001u);
    EXPECT_EQ(tree.size(), 1000u);
    // The balance limits a child to about 0.707 of its parent's weight, so two levels at least
    // halve it. From 1001 down to a leaf's 2, that allows 18 levels.
    EXPECT_LE(tree.depth(), 20u); // logarithmic: well below 1000
    EXPECT_EQ(keyOf(tree.minNode()), 1);
}

TEST(WTree, DuplicateKeyIsRefusedAndChangesNothing)
{
    Nodes nodes;
    Tree tree = treeOf(nodes, 1, 7);
    std::vector<int> before = keysInOrder(tree);
    WTreeNodeBase* top = tree.top();
    Entry* again = nodes.make(4);
    EXPECT_FALSE(tree.insert(again));
    EXPECT_EQ(keysInOrder(tree), before);
    // An unchanged root also shows that no rotation took place there, which the key order alone
    // would not reveal.
    EXPECT_EQ(tree.top(), top);
    EXPECT_EQ(tree.top()->weight(), 8u);
}

TEST(WTree, NextNodeWalksInOrder)
{
    Nodes nodes;
    Tree tree;
    for (int k : {50, 10, 40, 20, 30})
        tree.insert(nodes.make(k));
    EXPECT_EQ(keysInOrder(tree), (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(tree.next(50), nullptr); // the greatest key
    EXPECT_EQ(tree.next(25)->key, 30); // between two keys: the greater one
    EXPECT_EQ(tree.next(0)->key, 10);  // before every key
    EXPECT_EQ(tree.next(99), nullptr); // after every key
}

TEST(WTree, RemoveByKey)
{
    Nodes nodes;
    Tree tree = treeOf(nodes, 1, 31);
    for (int k : {16, 1, 31, 8, 24, 9}) {
        Entry* removed = tree.remove(k);
        ASSERT_NE(removed, nullptr);
        EXPECT_EQ(removed->key, k);
        EXPECT_EQ(removed->left(), nullptr);
        EXPECT_EQ(removed->right(), nullptr);
        checkTree(tree);
    }
    EXPECT_EQ(tree.remove(16), nullptr);
    EXPECT_EQ(tree.size(), 25u);
}

TEST(WTree, RemoveAtOrAfter)
{
    Nodes nodes;
    Tree tree;
    for (int k : {10, 20, 30, 40})
        tree.insert(nodes.make(k));
    EXPECT_EQ(tree.removeAtOrAfter(25)->key, 30); // between two keys: the greater
    EXPECT_EQ(tree.removeAtOrAfter(20)->key, 20); // equal
    EXPECT_EQ(tree.removeAtOrAfter(41), nullptr); // after the greatest
    // 20 and 30 are already gone, so the least key left is 10.
    EXPECT_EQ(tree.removeAtOrAfter(0)->key, 10);
    EXPECT_EQ(keysInOrder(tree), (std::vector<int>{40}));
    checkTree(tree);
}

TEST(WTree, RangeRemovalHalfOpenAndClosed)
{
    struct Case {
        bool closed;
        std::vector<int> removed;
        std::vector<int> kept;
    };
    for (const Case& c : {Case{false, {2, 3, 4}, {1, 5, 6}}, Case{true, {2, 3, 4, 5}, {1, 6}}}) {
        Nodes nodes;
        Tree tree = treeOf(nodes, 1, 6);
        std::vector<int> removed = chainKeys(tree.removeRange(2, 5, c.closed));
        // The chain's order is not key order, so it is sorted before comparing.
        std::sort(removed.begin(), removed.end());
        EXPECT_EQ(removed, c.removed) << "closed " << c.closed;
        EXPECT_EQ(keysInOrder(tree), c.kept);
        checkTree(tree);
    }
}

TEST(WTree, PruneChainsRootThenRightThenLeft)
{
    Nodes nodes;
    Tree tree;
    for (int k : {2, 1, 3})
        tree.insert(nodes.make(k));
    // prune clears the link it is given, here a local one. Its nodes are relinked as a chain, so
    // the tree is not used afterwards.
    WTreeBase::Link top = tree.top();
    EXPECT_EQ(chainKeys(WTreeBase::prune(&top)), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(top, nullptr);
}

// Random inserts, removals and range removals against a reference set.
TEST(WTree, RandomChangesMatchAReferenceSet)
{
    // A fixed seed repeats the same sequence of changes in each run.
    std::mt19937 random(1234);
    Nodes nodes;
    Tree tree;
    std::set<int> reference;
    for (int round = 0; round < 400; ++round) {
        int a = int(random() % 500);
        switch (random() % 4) {
        case 0:
        case 1:
            EXPECT_EQ(tree.insert(nodes.make(a)), reference.insert(a).second);
            break;
        case 2: {
            Entry* removed = tree.removeAtOrAfter(a);
            // lower_bound finds the first key not less than a, the same rule as removeAtOrAfter.
            auto it = reference.lower_bound(a);
            if (it == reference.end()) {
                EXPECT_EQ(removed, nullptr);
            } else {
                ASSERT_NE(removed, nullptr);
                EXPECT_EQ(removed->key, *it);
                reference.erase(it);
            }
            break;
        }
        case 3: {
            // b may equal a: the half-open range is then empty, and the closed one holds at most
            // the key a.
            int b = a + int(random() % 60);
            bool closed = random() % 2;
            std::vector<int> removed = chainKeys(tree.removeRange(a, b, closed));
            std::sort(removed.begin(), removed.end());
            std::vector<int> expected;
            for (auto it = reference.lower_bound(a); it != reference.end() && (*it < b || (closed && *it == b));)
                expected.push_back(*it), it = reference.erase(it);
            EXPECT_EQ(removed, expected) << "range " << a << ".." << b << " closed " << closed;
            break;
        }
        }
        checkTree(tree);
        ASSERT_EQ(keysInOrder(tree), std::vector<int>(reference.begin(), reference.end()));
    }
}

} // namespace
