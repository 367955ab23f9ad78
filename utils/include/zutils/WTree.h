// Weight-balanced binary search trees: an intrusive ordered container kept in
// balance by subtree weights, with ordered walks, removal of the least key at or
// after a key, and removal of whole key ranges.
//
//     struct Entry : ZUtils::WTreeNodeBase {
//         uint32_t key;            // the key comes first, right after the header
//         const char* payload;
//     };
//     ZUtils::WTree<Entry> tree;   // the tree links the nodes, it does not own them
//     tree.insert(&someEntry);
//     for (Entry* e = tree.first(); e; e = tree.next(e->key)) ...
//     Entry* removed = tree.removeRange(10, 20);    // a chain through left()
//
// The untyped operations live in WTreeBase and take a comparison function over key
// addresses; the key of a node lies right after its WTreeNodeBase header. The
// comparison answers a positive number when its second key lies after its first,
// a negative number when before, 0 when equal.
//
// Weight of a subtree = its node count + 1 (an empty subtree weighs 1). A node whose
// subtrees weigh wl and wr is out of balance when wl * 29 > wr * 70 (left-heavy) or
// wl * 239 < wr * 99 (right-heavy); single or double rotations restore the balance.
//
// Removal operations hand back the removed nodes as a chain linked through their
// left links (right links null), null when nothing was removed. Nothing here takes
// a lock: the owner of a tree serialises access.
#pragma once

#include <stdint.h>

#include "zutils/AVLTree.h"
#include "zutils/Assert.h"

namespace ZUtils {

// Compares two keys given by address: positive when b lies after a.
using WTreeCompare = int (*)(const void* a, const void* b);

class WTreeNodeBase {
public:
    WTreeNodeBase() = default;
    WTreeNodeBase(const WTreeNodeBase& other) = default;
    WTreeNodeBase& operator=(const WTreeNodeBase& other) = default;

    // Weight 0, no links.
    void init()
    {
        mWeight = 0;
        mLeft = nullptr;
        mRight = nullptr;
    }

    WTreeNodeBase* left() const { return mLeft; }
    WTreeNodeBase* right() const { return mRight; }
    uint32_t weight() const { return mWeight; }
    // Height of the subtree below and including this node (a leaf has 1).
    uint32_t depth() const;
    // The address of the node's key, right after the header.
    const void* key() const { return this + 1; }

private:
    friend class WTreeBase;

    uint32_t mWeight = 0;
    WTreeNodeBase* mLeft = nullptr;
    WTreeNodeBase* mRight = nullptr;
};

class WTreeBase {
public:
    using Link = WTreeNodeBase*;

    WTreeBase() = default;
    // Copies share the nodes: only the root pointer is copied.
    WTreeBase(const WTreeBase& other) = default;
    WTreeBase& operator=(const WTreeBase& other) = default;

    WTreeNodeBase* top() const { return mTop; }
    // The weight of a subtree: 1 for null.
    static uint32_t wt(const WTreeNodeBase* node) { return node ? node->mWeight : 1; }

    // The leftmost node, null when empty.
    WTreeNodeBase* minNode() const;
    // The node that follows `node`'s key in order, null when none (the node may be a
    // probe that is not in the tree).
    WTreeNodeBase* nextNode(const WTreeNodeBase* node, WTreeCompare compare) const
    {
        return nextNode(node, mTop, compare);
    }
    static WTreeNodeBase* nextNode(const WTreeNodeBase* node, WTreeNodeBase* subtree, WTreeCompare compare)
    {
        return nextAfter(node->key(), subtree, compare);
    }

    uint32_t size() const { return sizeAux(mTop); }
    static uint32_t sizeAux(const WTreeNodeBase* subtree);
    // Height, 0 when empty.
    uint32_t depth() const { return mTop ? mTop->depth() : 0; }

    // Inserts the node; false (nothing inserted) when a node with an equal key is
    // present.
    bool insert(WTreeNodeBase* node, WTreeCompare compare) { return insert(node, &mTop, compare); }
    static bool insert(WTreeNodeBase* node, Link* link, WTreeCompare compare);

    // Removes the node whose key equals `node`'s; returns it (links cleared) or null.
    WTreeNodeBase* remove(const WTreeNodeBase* node, WTreeCompare compare)
    {
        return remove(node->key(), &mTop, compare);
    }
    static WTreeNodeBase* remove(const void* key, Link* link, WTreeCompare compare);

    // Removes the least node whose key is equal to or after `node`'s; returns it or null.
    WTreeNodeBase* removesup(const WTreeNodeBase* node, WTreeCompare compare)
    {
        return removesup(node->key(), &mTop, compare);
    }
    static WTreeNodeBase* removesup(const void* key, Link* link, WTreeCompare compare);

    // Removes every node with low <= key < high (remove) or low <= key <= high
    // (removeC) from the subtree at the link. Every key of that subtree lies at or
    // after lowBound and at or before highBound (for a whole tree: its least and
    // greatest keys). Returns the chain of removed nodes.
    static WTreeNodeBase* remove(const void* low, const void* high, const void* lowBound, const void* highBound,
                                 Link* link, WTreeCompare compare);
    static WTreeNodeBase* removeC(const void* low, const void* high, const void* lowBound, const void* highBound,
                                  Link* link, WTreeCompare compare);

    // Detaches the whole subtree at the link and returns its nodes as a chain.
    static WTreeNodeBase* prune(Link* link);

    // Single rotations of the subtree at the link: lrot lifts the right child into the
    // node's place, rrot the left child.
    static void lrot(Link* link) { rotate(link, &WTreeNodeBase::mRight, &WTreeNodeBase::mLeft); }
    static void rrot(Link* link) { rotate(link, &WTreeNodeBase::mLeft, &WTreeNodeBase::mRight); }
    // Recomputes the weight of the node at the link and makes at most one single or
    // double rotation.
    static void adjust(Link* link);
    // Rebalances a subtree that may be far out of balance after a bulk change.
    static void checkrots(Link* link);

protected:
    // The node that follows the key in the subtree, null when none.
    static WTreeNodeBase* nextAfter(const void* key, WTreeNodeBase* subtree, WTreeCompare compare);

    Link mTop = nullptr;

private:
    // Lifts the node's child on the `rising` side into the node's place; the node
    // becomes that child's child on the `sinking` side.
    static void rotate(Link* link, Link WTreeNodeBase::*rising, Link WTreeNodeBase::*sinking);
    static WTreeNodeBase* removeRange(const void* low, const void* high, const void* lowBound, const void* highBound,
                                      Link* link, WTreeCompare compare, bool closed);
    static WTreeNodeBase* removeAt(Link* link);
    static WTreeNodeBase* detachRightmost(Link* link);
    // Appends chain `tail` to chain `head`.
    static WTreeNodeBase* concat(WTreeNodeBase* head, WTreeNodeBase* tail);
};

// A typed tree over nodes of type Node: Node derives from WTreeNodeBase and its first
// member is `key` (of type K). Keys are ordered by Order (see AVLTree.h).
template <typename Node, typename K = decltype(Node::key), typename Order = KeyOrder<K>>
class WTree : public WTreeBase {
public:
    static int compareKeys(const void* a, const void* b)
    {
        return Order::compare(*static_cast<const K*>(b), *static_cast<const K*>(a));
    }

    Node* root() const { return static_cast<Node*>(mTop); }
    Node* first() const { return static_cast<Node*>(minNode()); }
    // The node after `key` in order, null when none.
    Node* next(const K& key) const { return static_cast<Node*>(nextAfter(&key, mTop, &compareKeys)); }

    bool insert(Node* node)
    {
        Z_ASSERT(static_cast<const void*>(&node->key) == node->WTreeNodeBase::key());
        return WTreeBase::insert(node, &compareKeys);
    }
    Node* remove(const K& key) { return static_cast<Node*>(WTreeBase::remove(&key, &mTop, &compareKeys)); }
    // The least node at or after `key`, removed; null when none.
    Node* removeAtOrAfter(const K& key) { return static_cast<Node*>(WTreeBase::removesup(&key, &mTop, &compareKeys)); }
    // Every node with low <= key < high (closed: <= high), as a chain.
    Node* removeRange(const K& low, const K& high, bool closed = false)
    {
        if (!mTop)
            return nullptr;
        const K& least = static_cast<Node*>(minNode())->key;
        const K& greatest = static_cast<Node*>(maxNode())->key;
        WTreeNodeBase* removed = closed ? removeC(&low, &high, &least, &greatest, &mTop, &compareKeys)
                                        : WTreeBase::remove(&low, &high, &least, &greatest, &mTop, &compareKeys);
        return static_cast<Node*>(removed);
    }

private:
    static_assert(sizeof(Node) > sizeof(WTreeNodeBase), "a node carries its key after the header");

    WTreeNodeBase* maxNode() const
    {
        WTreeNodeBase* node = mTop;
        while (node && node->right())
            node = node->right();
        return node;
    }
};

} // namespace ZUtils
