// Ordered maps and sets: intrusive AVL trees with parent links.
//
//     ZUtils::AVLMap<ZUtils::String, uint32_t> ids;
//     ids.set("alpha", 1);
//     if (uint32_t* id = ids.find("alpha")) ...
//     for (auto& node : ids)                     // ascending keys
//         use(node.key, node.value);
//     ids.remove("alpha");
//
//     ZUtils::AVLSet<ZUtils::UUID> classes;
//     classes.insert(id);
//
// Keys are ordered by KeyOrder<K> unless another order is given: strings with
// String::compare, identifiers with ZUtils::compare, numbers and pointers by value.
// An order is a type with `static int compare(const K&, const K&)`
// (negative, 0 or positive); StringCaseOrder compares strings with icompare.
//
// The balancing lives once, untyped, in TreeIteratorBase, which reaches the links of
// a node through a NodeLayout; code with its own node types (balance first, as
// AVLTreeNodeBase, then links wherever the layout says) drives the iterator the
// same way the templates below do. Nodes come from the process allocator. A tree
// takes no lock: its owner serialises access.
//
// What is where: the untyped node, tree and layout records and TreeIteratorBase (the
// balancing); the key orders; the map and set node types; AVLTree (search, insert,
// remove, iteration over any node type); AVLMap and AVLSet.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <new>
#include <utility>

#include "zutils/Allocator.h"
#include "zutils/String.h"
#include "zutils/UUID.h"

namespace ZUtils {

// The first part of every tree node: the height of the right subtree minus that of
// the left one (-1, 0 or 1 between operations).
class AVLTreeNodeBase {
public:
    AVLTreeNodeBase() = default;
    AVLTreeNodeBase(const AVLTreeNodeBase& other) = default;
    AVLTreeNodeBase& operator=(const AVLTreeNodeBase& other) = default;
    int balance() const { return mBalance; }

private:
    friend class TreeIteratorBase;
    int32_t mBalance = 0;
};

// The base of a tree object, whose root link lies where its TreeLayout says.
class TreeBase {
public:
    TreeBase() = default;
    TreeBase(const TreeBase&) = default;
    // A tree object holds nothing of its own here: assignment copies nothing.
    TreeBase& operator=(const TreeBase&) { return *this; }
};

// Where the root link (a void*) lies inside a tree object.
struct TreeLayout {
    uint32_t root;
};

// Where the parent, left and right links (each a void*) lie inside a node.
struct NodeLayout {
    uint32_t parent;
    uint32_t left;
    uint32_t right;
};

// The node layout of every tree in the system: the balance, then the links.
struct LinkedNode {
    int32_t balance;
    void* parent;
    void* left;
    void* right;
};
inline constexpr TreeLayout kStandardTreeLayout = {0};
inline constexpr NodeLayout kStandardNodeLayout = {
    static_cast<uint32_t>(offsetof(LinkedNode, parent)),
    static_cast<uint32_t>(offsetof(LinkedNode, left)),
    static_cast<uint32_t>(offsetof(LinkedNode, right)),
};

// A position in a tree: the current node and the link slot that holds it (after an
// unsuccessful search: the empty link where the sought key would be attached).
// Every structural change of a tree goes through these operations.
class TreeIteratorBase {
public:
    TreeIteratorBase() = default;
    TreeIteratorBase(const TreeIteratorBase& other) = default;
    TreeIteratorBase& operator=(const TreeIteratorBase& other) = default;

    // Binds the iterator to a tree (no current node).
    void attach(const TreeLayout* treeLayout, const NodeLayout* nodeLayout, void* tree)
    {
        mTreeLayout = treeLayout;
        mNodeLayout = nodeLayout;
        mTree = tree;
        mCurrent = nullptr;
        mLink = nullptr;
    }
    // Clears tree layout, tree, current node and link slot (the node layout stays).
    void init();

    void* current() const { return mCurrent; }
    void setCurrent(void* node) { mCurrent = node; }
    void** link() const { return mLink; }
    void setLink(void** link) { mLink = link; }
    void* tree() const { return mTree; }

    // A node's links.
    void*& parent(void* node) const;
    void*& left(void* node) const;
    void*& right(void* node) const;

    // Link slot := the root link; current := the root (null for an empty tree).
    void top();
    // Current := null.
    void invalidate() { mCurrent = nullptr; }
    // Follow left (right) links to the leftmost (rightmost) node below the current one.
    void downLeft();
    void downRight();
    // Link slot := the link holding the current node; current := its parent.
    // False when there is no current node.
    bool up();
    // Link slot := the link holding the current node. Returns -1 for a left child
    // (*sibling := the parent's right link), 1 for a right child (the left link) and
    // 0 at the root or without current node (sibling untouched).
    int here(void*** sibling = nullptr);
    // Moves to the in-order successor (forward) or predecessor; past either end
    // the iterator has no current node. The link slot is not updated.
    void bump(bool forward);

    // Single rotations of the subtree held by the link slot; the current node must
    // be that subtree's parent.
    void rotateLeft();
    void rotateRight();
    // Rebalance a node that has become doubly left-heavy (right-heavy) after an
    // insertion: current = the node, link slot = its taller child's link.
    void leftBalance();
    void rightBalance();
    // Insertion step: current = a node P, link slot = P's link under which the
    // subtree grew. True when P's subtree grew taller (continue at P's parent).
    bool adjustBalance();
    // Unlinks the current node and rebalances; returns it (links cleared) for the
    // caller to free, or null without current node. The iterator then stands on
    // an ancestor and must be restarted (top) before walking.
    void* remove();

private:
    static int32_t& balanceOf(void* node) { return static_cast<AVLTreeNodeBase*>(node)->mBalance; }
    void** rootLink() const;
    void exchangeWithPredecessor(void* node, void* predecessor);
    void rotateAwayFromParent(void* node, void* above, int32_t side);

    const TreeLayout* mTreeLayout = nullptr;
    const NodeLayout* mNodeLayout = nullptr;
    void* mTree = nullptr;
    void* mCurrent = nullptr;
    void** mLink = nullptr;
};

// The default key order: by value.
template <typename K>
struct KeyOrder {
    static int compare(const K& a, const K& b) { return a < b ? -1 : (b < a ? 1 : 0); }
};

template <>
struct KeyOrder<String> {
    static int compare(const String& a, const String& b) { return a.compare(b); }
};

template <>
struct KeyOrder<UUID> {
    static int compare(const UUID& a, const UUID& b) { return ZUtils::compare(a, b); }
};

// Strings ignoring the case of A to Z.
struct StringCaseOrder {
    static int compare(const String& a, const String& b) { return a.icompare(b); }
};

// A map node: balance, links, key, value.
template <typename K, typename V>
struct AVLMapNode : AVLTreeNodeBase {
    using KeyType = K;
    AVLMapNode(const K& k, const V& v) : key(k), value(v) {}
    AVLMapNode(const K& k, const AVLMapNode& copied) : key(k), value(copied.value) {}
    void* parent = nullptr;
    void* left = nullptr;
    void* right = nullptr;
    K key;
    V value;
};

// A set node: balance, links, key.
template <typename K>
struct AVLSetNode : AVLTreeNodeBase {
    using KeyType = K;
    explicit AVLSetNode(const K& k) : key(k) {}
    AVLSetNode(const K& k, const AVLSetNode&) : key(k) {}
    void* parent = nullptr;
    void* left = nullptr;
    void* right = nullptr;
    K key;
};

static_assert(sizeof(AVLTreeNodeBase) == sizeof(int32_t), "nodes begin with the balance");

// The common part of maps and sets over a node type with a `key` member.
template <typename Node, typename Order>
class AVLTree : public TreeBase {
public:
    // An in-order position; range-for walks the nodes in ascending key order.
    template <typename NodeRef>
    class BasicIterator {
    public:
        BasicIterator() = default;
        NodeRef& operator*() const { return *static_cast<NodeRef*>(mPosition.current()); }
        NodeRef* operator->() const { return static_cast<NodeRef*>(mPosition.current()); }
        BasicIterator& operator++()
        {
            mPosition.bump(true);
            return *this;
        }
        BasicIterator& operator--()
        {
            mPosition.bump(false);
            return *this;
        }
        bool valid() const { return mPosition.current() != nullptr; }
        bool operator==(const BasicIterator& other) const { return mPosition.current() == other.mPosition.current(); }
        bool operator!=(const BasicIterator& other) const { return !(*this == other); }

    private:
        friend class AVLTree;
        TreeIteratorBase mPosition;
    };
    using NodeType = Node;
    using KeyType = typename Node::KeyType;
    using Iterator = BasicIterator<Node>;
    using ConstIterator = BasicIterator<const Node>;

    AVLTree() = default;
    AVLTree(AVLTree&& other) noexcept : mRoot(other.mRoot), mCount(other.mCount)
    {
        other.mRoot = nullptr;
        other.mCount = 0;
    }
    AVLTree& operator=(AVLTree&& other) noexcept
    {
        if (this != &other) {
            clear();
            std::swap(mRoot, other.mRoot);
            std::swap(mCount, other.mCount);
        }
        return *this;
    }
    ~AVLTree() { clear(); }

    uint32_t count() const { return mCount; }
    bool empty() const { return mRoot == nullptr; }
    bool contains(const KeyType& key) const { return findNode(key) != nullptr; }

    // The first and last nodes in key order, and the end (no node).
    Iterator begin() { return edge<Node>(true); }
    Iterator end() { return Iterator(); }
    ConstIterator begin() const { return edge<const Node>(true); }
    ConstIterator end() const { return ConstIterator(); }
    Iterator last() { return edge<Node>(false); }
    ConstIterator last() const { return edge<const Node>(false); }
    // The node with the key, or end().
    Iterator findAt(const KeyType& key) { return at<Node>(findNode(key)); }
    ConstIterator findAt(const KeyType& key) const { return at<const Node>(findNode(key)); }
    // The first node whose key is not below (lowerBound) or is above (upperBound) the key.
    Iterator lowerBound(const KeyType& key) { return at<Node>(bound(key, false)); }
    ConstIterator lowerBound(const KeyType& key) const { return at<const Node>(bound(key, false)); }
    Iterator upperBound(const KeyType& key) { return at<Node>(bound(key, true)); }
    ConstIterator upperBound(const KeyType& key) const { return at<const Node>(bound(key, true)); }

    // Removes the node with the key; false when there is none.
    bool remove(const KeyType& key)
    {
        TreeIteratorBase it;
        if (!search(it, key))
            return false;
        unlinkAndFree(it);
        return true;
    }
    // Removes the node at the position; returns the position of its successor.
    Iterator remove(Iterator at)
    {
        Node* node = static_cast<Node*>(at.mPosition.current());
        if (!node)
            return end();
        Iterator next = at;
        ++next;
        unlinkAndFree(at.mPosition);
        return next;
    }
    // Frees every node.
    void clear()
    {
        freeSubtree(static_cast<Node*>(mRoot));
        mRoot = nullptr;
        mCount = 0;
    }

protected:
    AVLTree(const AVLTree& other) { copyFrom(other); }
    AVLTree& operator=(const AVLTree& other)
    {
        if (this != &other) {
            clear();
            copyFrom(other);
        }
        return *this;
    }

    // Finds the key; on failure the iterator holds the last node visited and the
    // empty link where the key belongs.
    bool search(TreeIteratorBase& it, const KeyType& key) const
    {
        it.attach(&kStandardTreeLayout, &kStandardNodeLayout, const_cast<AVLTree*>(this));
        it.top();
        while (void* current = it.current()) {
            int order = Order::compare(key, static_cast<Node*>(current)->key);
            if (order == 0)
                return true;
            void** next = order < 0 ? &it.left(current) : &it.right(current);
            it.setLink(next);
            if (!*next)
                return false;
            it.setCurrent(*next);
        }
        return false;
    }

    Node* findNode(const KeyType& key) const
    {
        TreeIteratorBase it;
        return search(it, key) ? static_cast<Node*>(it.current()) : nullptr;
    }

    // Finds the key or links a new node made from the arguments. Returns the node
    // and whether it is new; null when no memory can be had.
    template <typename... Args>
    std::pair<Node*, bool> findOrInsert(const KeyType& key, Args&&... args)
    {
        TreeIteratorBase it;
        if (search(it, key))
            return {static_cast<Node*>(it.current()), false};
        void* storage = CAllocator::theAllocator()->allocate(static_cast<uint32_t>(sizeof(Node)));
        if (!storage)
            return {nullptr, false};
        Node* node = new (storage) Node(key, std::forward<Args>(args)...);
        node->parent = it.current();
        *it.link() = node;
        ++mCount;
        while (it.adjustBalance() && it.current())
            it.up();
        return {node, true};
    }

private:
    template <typename NodeRef>
    BasicIterator<NodeRef> at(void* node) const
    {
        BasicIterator<NodeRef> it;
        it.mPosition.attach(&kStandardTreeLayout, &kStandardNodeLayout, const_cast<AVLTree*>(this));
        it.mPosition.setCurrent(node);
        return it;
    }

    template <typename NodeRef>
    BasicIterator<NodeRef> edge(bool first) const
    {
        BasicIterator<NodeRef> it;
        it.mPosition.attach(&kStandardTreeLayout, &kStandardNodeLayout, const_cast<AVLTree*>(this));
        it.mPosition.top();
        if (first)
            it.mPosition.downLeft();
        else
            it.mPosition.downRight();
        return it;
    }

    void* bound(const KeyType& key, bool above) const
    {
        void* candidate = nullptr;
        void* node = mRoot;
        while (node) {
            Node* n = static_cast<Node*>(node);
            int order = Order::compare(n->key, key);
            if (order > 0 || (order == 0 && !above)) {
                candidate = node;
                node = n->left;
            } else {
                node = n->right;
            }
        }
        return candidate;
    }

    void unlinkAndFree(TreeIteratorBase& it)
    {
        Node* node = static_cast<Node*>(it.remove());
        node->~Node();
        CAllocator::theAllocator()->free(node);
        --mCount;
    }

    static void freeSubtree(Node* node)
    {
        while (node) {
            freeSubtree(static_cast<Node*>(node->left));
            Node* right = static_cast<Node*>(node->right);
            node->~Node();
            CAllocator::theAllocator()->free(node);
            node = right;
        }
    }

    void copyFrom(const AVLTree& other)
    {
        for (const Node& node : other)
            findOrInsert(node.key, node);
    }

    void* mRoot = nullptr;
    uint32_t mCount = 0;
};

// An ordered map from K to V; nodes have `key` and `value`.
template <typename K, typename V, typename Order = KeyOrder<K>>
class AVLMap : public AVLTree<AVLMapNode<K, V>, Order> {
    using Base = AVLTree<AVLMapNode<K, V>, Order>;

public:
    AVLMap() = default;
    AVLMap(const AVLMap& other) : Base(other) {}
    AVLMap(AVLMap&& other) noexcept = default;
    AVLMap& operator=(const AVLMap& other)
    {
        Base::operator=(other);
        return *this;
    }
    AVLMap& operator=(AVLMap&& other) noexcept = default;

    // The value of the key, or null.
    V* find(const K& key)
    {
        auto* node = Base::findNode(key);
        return node ? &node->value : nullptr;
    }
    const V* find(const K& key) const
    {
        auto* node = Base::findNode(key);
        return node ? &node->value : nullptr;
    }
    // Adds the key with the value; false (and nothing changed) when the key is
    // present already or no memory can be had.
    bool insert(const K& key, const V& value) { return Base::findOrInsert(key, value).second; }
    // Adds the key or replaces its value; false only when no memory can be had.
    bool set(const K& key, const V& value)
    {
        auto [node, added] = Base::findOrInsert(key, value);
        if (node && !added)
            node->value = value;
        return node != nullptr;
    }
    // The value of the key, added with a default value when absent; null only when
    // no memory can be had.
    V* findOrAdd(const K& key)
    {
        auto* node = Base::findOrInsert(key, V()).first;
        return node ? &node->value : nullptr;
    }
};

// An ordered set of K; nodes have `key`.
template <typename K, typename Order = KeyOrder<K>>
class AVLSet : public AVLTree<AVLSetNode<K>, Order> {
    using Base = AVLTree<AVLSetNode<K>, Order>;

public:
    AVLSet() = default;
    AVLSet(const AVLSet& other) : Base(other) {}
    AVLSet(AVLSet&& other) noexcept = default;
    AVLSet& operator=(const AVLSet& other)
    {
        Base::operator=(other);
        return *this;
    }
    AVLSet& operator=(AVLSet&& other) noexcept = default;

    // Adds the key; false when it is present already or no memory can be had.
    bool insert(const K& key) { return Base::findOrInsert(key).second; }
};

} // namespace ZUtils
