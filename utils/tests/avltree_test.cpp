/*
 * Tests the AVL tree on two levels: the typed maps and sets, and the untyped TreeIteratorBase that
 * walks and rebalances nodes through layout tables of member offsets. The helpers reach the root
 * through such an iterator and then follow the raw links, so the structure is verified
 * independently of the containers' own iteration. checkedKeys combines the structural checks and
 * returns the keys for comparison with an expected list or a std::set. The last tests build a tree
 * by hand from nodes of another layout and check that memory goes back to the allocator.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "zutils/AVLTree.h"
#include "zutils/Allocator.h"

using ZUtils::AVLMap;
using ZUtils::AVLSet;
using ZUtils::String;
using ZUtils::TreeIteratorBase;

namespace {

using IntMap = AVLMap<uint32_t, uint32_t>;
using IntNode = IntMap::NodeType;

// An iterator standing on the root of a map of the standard layout.
template <typename Tree>
TreeIteratorBase atRoot(Tree& tree)
{
    TreeIteratorBase it;
    // The iterator knows nothing of the tree's type; the two layouts tell it where the root and
    // the links lie. Attaching must come before top, which places it on the root, or on no node
    // when the tree is empty.
    it.attach(&ZUtils::kStandardTreeLayout, &ZUtils::kStandardNodeLayout, &tree);
    it.top();
    return it;
}

template <typename Tree>
const typename Tree::NodeType* rootOf(Tree& tree)
{
    // The iterator yields an untyped pointer, so the node type has to come from the tree. An empty
    // tree gives null.
    return static_cast<const typename Tree::NodeType*>(atRoot(tree).current());
}

template <typename Node>
const Node* child(const Node* node, bool right)
{
    return static_cast<const Node*>(right ? node->right : node->left);
}

// Checks parent links, balances and key order below `node`; returns the height.
template <typename Node>
int checkSubtree(const Node* node, const void* parent, std::vector<uint32_t>& keys)
{
    // An empty subtree has height 0, so a leaf has height 1 and balance 0.
    if (!node)
        return 0;
    EXPECT_EQ(parent, node->parent) << "parent link of " << node->key;
    // Visiting left subtree, node and right subtree in this order collects the keys in ascending
    // order if the search order holds; checkedKeys relies on that.
    int leftHeight = checkSubtree(child(node, false), node, keys);
    keys.push_back(node->key);
    int rightHeight = checkSubtree(child(node, true), node, keys);
    // The balance is the right height minus the left height, so a node with just a right leaf must
    // store 1. The heights are counted afresh here and do not depend on the stored balances.
    EXPECT_EQ(rightHeight - leftHeight, node->balance()) << "balance of " << node->key;
    EXPECT_LE(abs(node->balance()), 1) << "balance of " << node->key;
    return 1 + (leftHeight > rightHeight ? leftHeight : rightHeight);
}

// The keys in order, after checking the whole tree.
std::vector<uint32_t> checkedKeys(IntMap& map)
{
    std::vector<uint32_t> keys;
    checkSubtree(rootOf(map), nullptr, keys);
    // The strict comparison rejects duplicates as well as wrong order. The size check then catches
    // a count that has drifted from the nodes actually linked.
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_LT(keys[i - 1], keys[i]);
    EXPECT_EQ(keys.size(), map.count());
    return keys;
}

// Uses the map's own iterator, whereas checkedKeys follows the child links by recursion, so the
// two can be tested against the same expected keys.
std::vector<uint32_t> walk(const IntMap& map)
{
    std::vector<uint32_t> keys;
    for (const IntNode& node : map)
        keys.push_back(node.key);
    return keys;
}

} // namespace

TEST(AVLTree, FirstInsertionMakesABalancedRoot)
{
    IntMap map;
    TreeIteratorBase empty = atRoot(map);
    EXPECT_EQ(nullptr, empty.current());
    // Without a current node there is nothing to rebalance, and false also tells a climbing loop
    // to stop.
    EXPECT_FALSE(empty.adjustBalance());

    EXPECT_TRUE(map.insert(5, 50));
    const IntNode* root = rootOf(map);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(5u, root->key);
    EXPECT_EQ(0, root->balance());
    EXPECT_EQ(nullptr, root->parent);
    EXPECT_FALSE(map.insert(5, 99)); // present: unchanged
    EXPECT_EQ(50u, *map.find(5));
}

TEST(AVLTree, AscendingKeysGiveAPerfectTree)
{
    // Ascending keys lean to the right and force rotations: 3 makes 2 the root, 5 lifts 4 above 3
    // and 5, 6 makes 4 the root, and 7 lifts 6 above 5 and 7. The result is 4 over 2 and 6 with
    // height 3.
    IntMap map;
    for (uint32_t key = 1; key <= 7; ++key)
        map.insert(key, key * 10);
    const IntNode* root = rootOf(map);
    EXPECT_EQ(4u, root->key);
    EXPECT_EQ(2u, child(root, false)->key);
    EXPECT_EQ(6u, child(root, true)->key);
    std::vector<uint32_t> keys;
    EXPECT_EQ(3, checkSubtree(root, nullptr, keys));
    for (const IntNode& node : map)
        EXPECT_EQ(0, node.balance());
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}), walk(map));
}

TEST(AVLTree, RemovedNodeIsReplacedByItsPredecessor)
{
    IntMap map;
    for (uint32_t key = 1; key <= 7; ++key)
        map.insert(key, key);
    // Key 4 is the root and has two children. Its place goes to 3, the greatest key of the left
    // subtree, and not to the successor 5.
    EXPECT_TRUE(map.remove(4));
    EXPECT_EQ(3u, rootOf(map)->key);
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 5, 6, 7}), checkedKeys(map));
    EXPECT_FALSE(map.remove(4));

    IntMap single;
    // Removing the last node must also reset the root link, not just the count.
    single.insert(1, 1);
    EXPECT_TRUE(single.remove(1));
    EXPECT_EQ(nullptr, rootOf(single));
    EXPECT_TRUE(single.empty());
    EXPECT_EQ(0u, single.count());
}

TEST(AVLTree, IteratorNavigation)
{
    IntMap map;
    for (uint32_t key = 1; key <= 7; ++key)
        map.insert(key, key);

    TreeIteratorBase it = atRoot(map);
    it.downRight();
    EXPECT_EQ(7u, static_cast<IntNode*>(it.current())->key);
    // here tells which side of its parent the current node is on: 1 for right, -1 for left, and 0
    // for the root or when there is no current node.
    EXPECT_EQ(1, it.here());
    // bump(true) steps to the next greater key and bump(false) to the next smaller. Stepping
    // beyond either end leaves no current node.
    it.bump(true);
    EXPECT_EQ(nullptr, it.current());
    it.bump(true); // nothing without current node
    EXPECT_EQ(nullptr, it.current());

    it.top();
    it.downLeft();
    EXPECT_EQ(1u, static_cast<IntNode*>(it.current())->key);
    // The optional argument receives the address of the sibling's link, not the sibling itself.
    // Node 1 is the left child of 2, so this is the address of the right link in 2.
    void** sibling = nullptr;
    EXPECT_EQ(-1, it.here(&sibling));
    EXPECT_EQ(&it.right(it.parent(it.current())), sibling);
    it.bump(false);
    EXPECT_EQ(nullptr, it.current());

    it.top();
    EXPECT_EQ(0, it.here());
    // Moving up from the root succeeds once and leaves no current node; only the next call reports
    // false.
    EXPECT_TRUE(it.up());
    EXPECT_EQ(nullptr, it.current());
    EXPECT_FALSE(it.up());
    EXPECT_EQ(0, it.here());

    std::vector<uint32_t> backwards;
    for (IntMap::Iterator at = map.last(); at.valid(); --at)
        backwards.push_back(at->key);
    EXPECT_EQ((std::vector<uint32_t>{7, 6, 5, 4, 3, 2, 1}), backwards);
}

TEST(AVLTree, RandomInsertionsAndRemovalsKeepTheTreeBalanced)
{
    IntMap map;
    std::set<uint32_t> reference;
    // A fixed seed and wrapping unsigned arithmetic make the sequence the same on each run, so a
    // failing step can be reproduced.
    uint32_t state = 12345;
    for (int step = 0; step < 3000; ++step) {
        state = state * 1103515245u + 12345u;
        // Key and action come from different shifts of the state, and the low eight bits go
        // unused. Only 300 possible keys over 3000 steps make repeated insertions and successful
        // removals common. The first step draws key 236 and a removal, which both containers must
        // report as not found.
        uint32_t key = (state >> 16) % 300;
        if ((state >> 8) % 3 == 0) {
            EXPECT_EQ(reference.erase(key) == 1, map.remove(key));
        } else {
            // The value depends on the key alone, so the check after the loop holds whichever
            // insertion created the node.
            EXPECT_EQ(reference.insert(key).second, map.insert(key, key + 1));
        }
        // A full check walks the whole tree, so it runs at each fiftieth step and at each of the
        // last 49.
        if (step % 50 == 0 || step > 2950) {
            ASSERT_EQ(std::vector<uint32_t>(reference.begin(), reference.end()), checkedKeys(map)) << step;
        }
    }
    for (uint32_t key : reference)
        EXPECT_EQ(key + 1, *map.find(key));
    // Remove everything in an order unlike the insertion order.
    while (!reference.empty()) {
        // The key is removed from the map before the reference erases it, because the erase
        // invalidates the iterator that supplies the key.
        auto middle = std::next(reference.begin(), reference.size() / 2);
        EXPECT_TRUE(map.remove(*middle));
        reference.erase(middle);
        ASSERT_EQ(std::vector<uint32_t>(reference.begin(), reference.end()), checkedKeys(map));
    }
    EXPECT_TRUE(map.empty());
}

TEST(AVLTree, RemovingThroughAnIteratorReturnsTheSuccessor)
{
    IntMap map;
    for (uint32_t key = 0; key < 20; ++key)
        map.insert(key, key);
    // The loop header does not advance. Removal invalidates the current node and returns its
    // successor, so incrementing after it as well would skip a key. Of 0 to 19, the seven
    // multiples of 3 go and 13 keys stay.
    for (IntMap::Iterator it = map.begin(); it != map.end();) {
        if (it->key % 3 == 0)
            it = map.remove(it);
        else
            ++it;
    }
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19}), checkedKeys(map));
}

TEST(AVLTree, MapOperations)
{
    AVLMap<String, uint32_t> ids;
    EXPECT_TRUE(ids.set("beta", 2));
    EXPECT_TRUE(ids.set("alpha", 1));
    EXPECT_TRUE(ids.set("\xC3\xA9t\xC3\xA9", 3));
    // Unlike insert, set overwrites an existing value and still returns true.
    EXPECT_TRUE(ids.set("beta", 20)); // replaces
    EXPECT_EQ(20u, *ids.find("beta"));
    EXPECT_EQ(nullptr, ids.find("gamma"));
    EXPECT_TRUE(ids.contains("alpha"));

    // A missing key is added with value 0. The pointer leads to the value stored in the map, so
    // the 7 written through it is found by the next call.
    uint32_t* added = ids.findOrAdd("gamma");
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(0u, *added);
    *added = 7;
    EXPECT_EQ(7u, *ids.findOrAdd("gamma"));
    EXPECT_EQ(4u, ids.count());

    std::vector<std::string> keys;
    for (auto& node : ids)
        keys.push_back(node.key.utf8());
    // The accented key comes last because its first byte, C3, is greater than the ASCII letters.
    EXPECT_EQ((std::vector<std::string>{"alpha", "beta", "gamma", "\xC3\xA9t\xC3\xA9"}), keys);

    // lowerBound gives the first key not less than the argument, so both \"b\" and \"beta\" lead
    // to beta. upperBound demands a strictly greater key and is invalid past the last one.
    EXPECT_STREQ("beta", ids.lowerBound("b")->key.utf8());
    EXPECT_STREQ("beta", ids.lowerBound("beta")->key.utf8());
    EXPECT_STREQ("gamma", ids.upperBound("beta")->key.utf8());
    EXPECT_FALSE(ids.upperBound("\xC3\xA9t\xC3\xA9").valid());
    EXPECT_EQ(3u, ids.findAt("\xC3\xA9t\xC3\xA9")->value);

    // The copy has nodes of its own: removing alpha from the original leaves four entries here.
    AVLMap<String, uint32_t> copy(ids);
    EXPECT_TRUE(ids.remove("alpha"));
    EXPECT_EQ(3u, ids.count());
    EXPECT_EQ(4u, copy.count());
    EXPECT_EQ(1u, *copy.find("alpha"));

    AVLMap<String, uint32_t> moved(std::move(copy));
    EXPECT_EQ(4u, moved.count());
    EXPECT_TRUE(copy.empty());
}

TEST(AVLTree, SetsWithOtherKeyOrders)
{
    AVLSet<String, ZUtils::StringCaseOrder> names;
    EXPECT_TRUE(names.insert("Zeta"));
    EXPECT_TRUE(names.insert("alpha"));
    // The key order also decides equality, so a name that differs only in case is a duplicate. It
    // also puts alpha before Zeta, although the byte for Z is smaller than the one for a.
    EXPECT_FALSE(names.insert("ZETA"));
    EXPECT_TRUE(names.contains("ALPHA"));
    EXPECT_STREQ("alpha", names.begin()->key.utf8());

    AVLSet<ZUtils::UUID> ids;
    // The leading field must compare as unsigned; read as signed, 80000000 would be negative and
    // sort before 7fffffff.
    ZUtils::UUID high = ZUtils::UUID::literal("80000000-0000-0000-0000-000000000000");
    ZUtils::UUID low = ZUtils::UUID::literal("7fffffff-ffff-ffff-ffff-ffffffffffff");
    ids.insert(high);
    ids.insert(low);
    EXPECT_EQ(low, ids.begin()->key);
    EXPECT_EQ(high, ids.last()->key);

    AVLSet<int32_t> signedKeys;
    signedKeys.insert(1);
    signedKeys.insert(-1);
    // With int32_t keys the comparison must be signed; taken as unsigned, -1 would be 4294967295
    // and sort last.
    EXPECT_EQ(-1, signedKeys.begin()->key);
}

TEST(AVLTree, NodesOfAnotherLayoutUseTheSameBalancing)
{
    // Links in another order and the root after other members of the tree object.
    struct Node : ZUtils::AVLTreeNodeBase {
        uint32_t key = 0;
        void* right = nullptr;
        void* parent = nullptr;
        void* left = nullptr;
    };
    struct Tree {
        uint64_t other = 0;
        void* root = nullptr;
    };
    static const ZUtils::TreeLayout treeLayout = {offsetof(Tree, root)};
    // The values are the offsets of parent, left and right in that order. They assume a 4-byte key
    // directly after the base and 8-byte pointers, and the assertions below confirm them before a
    // link is used.
    static const ZUtils::NodeLayout nodeLayout = {sizeof(ZUtils::AVLTreeNodeBase) + 12,
                                                  sizeof(ZUtils::AVLTreeNodeBase) + 20,
                                                  sizeof(ZUtils::AVLTreeNodeBase) + 4};
    // The nodes live in this array and are linked by hand, so no allocator takes part. They must
    // outlive the iterator's use of the tree.
    Node nodes[15];
    ASSERT_EQ(reinterpret_cast<char*>(&nodes[0].parent), reinterpret_cast<char*>(&nodes[0]) + nodeLayout.parent);
    ASSERT_EQ(reinterpret_cast<char*>(&nodes[0].left), reinterpret_cast<char*>(&nodes[0]) + nodeLayout.left);
    ASSERT_EQ(reinterpret_cast<char*>(&nodes[0].right), reinterpret_cast<char*>(&nodes[0]) + nodeLayout.right);

    Tree tree;
    TreeIteratorBase it;
    for (uint32_t i = 0; i < 15; ++i) {
        nodes[i].key = 15 - i; // descending
        it.attach(&treeLayout, &nodeLayout, &tree);
        it.top();
        // Descends to the empty link where the key belongs. Breaking before setCurrent keeps the
        // parent as the current node. For the first key the loop does not run, and the link left
        // by top is the root slot.
        while (void* current = it.current()) {
            void** next = nodes[i].key < static_cast<Node*>(current)->key ? &it.left(current) : &it.right(current);
            it.setLink(next);
            if (!*next)
                break;
            it.setCurrent(*next);
        }
        nodes[i].parent = it.current();
        *it.link() = &nodes[i];
        // Starts at the new node's parent and climbs one level for as long as adjustBalance
        // returns true, ending at the latest above the root.
        while (it.adjustBalance() && it.current())
            it.up();
    }
    // Fifteen nodes fill four levels completely, so the root must be the middle key 8 and each
    // balance 0, even though the keys arrived in descending order.
    EXPECT_EQ(8u, static_cast<Node*>(tree.root)->key);
    // An unchanged neighbour shows that the root was written at its offset and not at the start of
    // the tree object.
    EXPECT_EQ(0u, tree.other);

    it.attach(&treeLayout, &nodeLayout, &tree);
    it.top();
    it.downLeft();
    std::vector<uint32_t> keys;
    for (; it.current(); it.bump(true)) {
        keys.push_back(static_cast<Node*>(it.current())->key);
        EXPECT_EQ(0, static_cast<Node*>(it.current())->balance());
    }
    EXPECT_EQ(15u, keys.size());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST(AVLTree, ReturnsEveryNodeToTheAllocator)
{
    ZUtils::Allocator* allocator = ZUtils::CAllocator::theAllocator();
    uint32_t before = allocator->allocatedBytes();
    {
        // The inner scope ends the maps before the second reading. Nodes and their strings thus go
        // back by three routes: single removal, clear and destruction.
        AVLMap<String, String> map;
        for (int i = 0; i < 100; ++i)
            map.set(String().printf("key %d", i), String().printf("value %d", i));
        for (int i = 0; i < 100; i += 2)
            map.remove(String().printf("key %d", i));
        AVLMap<String, String> copy(map);
        copy.clear();
        // Assigning after clear checks that an emptied map can be filled again without losing
        // memory.
        copy = map;
    }
    EXPECT_EQ(before, allocator->allocatedBytes());
}
