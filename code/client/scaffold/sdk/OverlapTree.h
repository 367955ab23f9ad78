// A k-d tree over loose boxes: the node list's index of overlappable entries. It
// discriminates on six of a box's eight coordinates (min x, y, z, max x, y, z in turn;
// the w lanes never), so that the boxes overlapping a query box are found as a range
// query in that six-dimensional space. A removal only empties the tree node; rebuild()
// drops the emptied nodes and balances the tree again.
//
//     OverlapTree<Entry> tree;
//     tree.insert(box, entry);
//     tree.forOverlaps(query, [&](Entry* found) { ... });
#pragma once

#include <float.h>

#include <algorithm>
#include <vector>

#include "zmath/Box.h"

namespace HV {

template <class T>
class OverlapTree {
public:
    OverlapTree() = default;
    OverlapTree(const OverlapTree&) = delete;
    OverlapTree& operator=(const OverlapTree&) = delete;
    ~OverlapTree() { clear(); }

    void insert(const ZMath::Box4f& box, T* item)
    {
        Node* made = new Node{box, item, nullptr, nullptr};
        Node** place = &mRoot;
        int axis = 0;
        while (*place) {
            place = coordinate((*place)->box, axis) >= coordinate(box, axis) ? &(*place)->left : &(*place)->right;
            axis = nextAxis(axis);
        }
        *place = made;
    }

    // Empties the first node on the way that holds `item` under exactly `box`.
    void remove(const ZMath::Box4f& box, T* item)
    {
        Node* node = mRoot;
        int axis = 0;
        while (node) {
            if (node->item == item && sameBox(node->box, box)) {
                node->item = nullptr;
                return;
            }
            node = coordinate(node->box, axis) >= coordinate(box, axis) ? node->left : node->right;
            axis = nextAxis(axis);
        }
    }

    // Calls `visit` with every item whose box overlaps `box` (closed, in all four lanes).
    template <class Visit>
    void forOverlaps(const ZMath::Box4f& box, Visit&& visit) const
    {
        float lower[8] = {-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX, box.min.x, box.min.y, box.min.z, box.min.w};
        float upper[8] = {box.max.x, box.max.y, box.max.z, box.max.w, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
        forRange(lower, upper, visit);
    }

    // Calls `visit` with every item whose box lies between the corners in all eight
    // coordinates.
    template <class Visit>
    void forRange(const float (&lower)[8], const float (&upper)[8], Visit&& visit) const
    {
        std::vector<Step>& stack = mStack;
        stack.clear();
        if (mRoot)
            stack.push_back(Step{mRoot, 0});
        while (!stack.empty()) {
            Step step = stack.back();
            stack.pop_back();
            const Node* node = step.node;
            if (node->item && between(lower, node->box, upper))
                visit(node->item);
            const float value = coordinate(node->box, step.axis);
            // A NaN difference counts as not below.
            if (node->left && !(value - lower[step.axis] < 0.0f))
                stack.push_back(Step{node->left, nextAxis(step.axis)});
            if (node->right && !(upper[step.axis] - value < 0.0f))
                stack.push_back(Step{node->right, nextAxis(step.axis)});
        }
    }

    // Frees the emptied nodes and balances the tree over the others.
    void rebuild()
    {
        std::vector<Node*> kept;
        collect(mRoot, kept);
        mRoot = build(kept.data(), kept.data() + kept.size(), 0);
    }

    void clear()
    {
        std::vector<Node*> kept;
        collect(mRoot, kept);
        for (Node* node : kept)
            delete node;
        mRoot = nullptr;
    }

    bool empty() const { return mRoot == nullptr; }

private:
    struct Node {
        ZMath::Box4f box;
        T* item;
        Node* left;
        Node* right;
    };
    struct Step {
        const Node* node;
        int axis;
    };

    static int nextAxis(int axis) { return axis == 2 ? 4 : axis == 6 ? 0 : axis + 1; }
    static float coordinate(const ZMath::Box4f& box, int index)
    {
        const ZMath::Vec4f& corner = index < 4 ? box.min : box.max;
        switch (index & 3) {
        case 0:
            return corner.x;
        case 1:
            return corner.y;
        case 2:
            return corner.z;
        default:
            return corner.w;
        }
    }
    static bool sameBox(const ZMath::Box4f& a, const ZMath::Box4f& b)
    {
        for (int i = 0; i < 8; ++i) {
            if (coordinate(a, i) != coordinate(b, i))
                return false;
        }
        return true;
    }
    static bool between(const float (&lower)[8], const ZMath::Box4f& box, const float (&upper)[8])
    {
        for (int i = 0; i < 8; ++i) {
            const float value = coordinate(box, i);
            if (!(lower[i] <= value && value <= upper[i]))
                return false;
        }
        return true;
    }

    // Moves the nodes that hold an item into `kept` and frees the others.
    static void collect(Node* root, std::vector<Node*>& kept)
    {
        std::vector<Node*> stack;
        if (root)
            stack.push_back(root);
        while (!stack.empty()) {
            Node* node = stack.back();
            stack.pop_back();
            if (node->left)
                stack.push_back(node->left);
            if (node->right)
                stack.push_back(node->right);
            node->left = node->right = nullptr;
            if (node->item)
                kept.push_back(node);
            else
                delete node;
        }
    }

    // A balanced tree over [first, last): the root is the last node of the run of equal
    // coordinates around the middle, so that every node on its left is not above it and
    // every node on its right is above it.
    static Node* build(Node** first, Node** last, int axis)
    {
        if (first == last)
            return nullptr;
        std::stable_sort(first, last, [axis](const Node* a, const Node* b) {
            return coordinate(a->box, axis) < coordinate(b->box, axis);
        });
        Node** root = first + (last - first) / 2;
        const float value = coordinate((*root)->box, axis);
        while (root + 1 != last && coordinate(root[1]->box, axis) == value)
            ++root;
        (*root)->left = build(first, root, nextAxis(axis));
        (*root)->right = build(root + 1, last, nextAxis(axis));
        return *root;
    }

    Node* mRoot = nullptr;
    // The range query's working stack, kept between queries.
    mutable std::vector<Step> mStack;
};

} // namespace HV
