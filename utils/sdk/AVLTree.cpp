#include "zutils/AVLTree.h"

#include <utility>

namespace ZUtils {

void TreeIteratorBase::init()
{
    mTreeLayout = nullptr;
    mTree = nullptr;
    mCurrent = nullptr;
    mLink = nullptr;
}

void*& TreeIteratorBase::parent(void* node) const
{
    return *reinterpret_cast<void**>(static_cast<char*>(node) + mNodeLayout->parent);
}

void*& TreeIteratorBase::left(void* node) const
{
    return *reinterpret_cast<void**>(static_cast<char*>(node) + mNodeLayout->left);
}

void*& TreeIteratorBase::right(void* node) const
{
    return *reinterpret_cast<void**>(static_cast<char*>(node) + mNodeLayout->right);
}

void** TreeIteratorBase::rootLink() const
{
    return reinterpret_cast<void**>(static_cast<char*>(mTree) + mTreeLayout->root);
}

void TreeIteratorBase::top()
{
    mLink = rootLink();
    mCurrent = *mLink;
}

void TreeIteratorBase::downLeft()
{
    if (!mCurrent)
        return;
    while (void* next = left(mCurrent))
        mCurrent = next;
}

void TreeIteratorBase::downRight()
{
    if (!mCurrent)
        return;
    while (void* next = right(mCurrent))
        mCurrent = next;
}

bool TreeIteratorBase::up()
{
    if (!mCurrent)
        return false;
    here();
    mCurrent = parent(mCurrent);
    return true;
}

int TreeIteratorBase::here(void*** sibling)
{
    if (!mCurrent)
        return 0;
    void* above = parent(mCurrent);
    if (!above) {
        mLink = rootLink();
        return 0;
    }
    if (left(above) == mCurrent) {
        mLink = &left(above);
        if (sibling)
            *sibling = &right(above);
        return -1;
    }
    mLink = &right(above);
    if (sibling)
        *sibling = &left(above);
    return 1;
}

void TreeIteratorBase::bump(bool forward)
{
    if (!mCurrent)
        return;
    if (forward) {
        if (right(mCurrent)) {
            mCurrent = right(mCurrent);
            downLeft();
            return;
        }
        for (;;) {
            void* from = mCurrent;
            mCurrent = parent(from);
            if (!mCurrent || left(mCurrent) == from)
                return;
        }
    }
    if (left(mCurrent)) {
        mCurrent = left(mCurrent);
        downRight();
        return;
    }
    for (;;) {
        void* from = mCurrent;
        mCurrent = parent(from);
        if (!mCurrent || right(mCurrent) == from)
            return;
    }
}

void TreeIteratorBase::rotateLeft()
{
    void* x = *mLink;
    void* y = right(x);
    right(x) = left(y);
    if (right(x))
        parent(right(x)) = x;
    left(y) = x;
    parent(x) = y;
    *mLink = y;
    parent(y) = mCurrent;
}

void TreeIteratorBase::rotateRight()
{
    void* x = *mLink;
    void* y = left(x);
    left(x) = right(y);
    if (left(x))
        parent(left(x)) = x;
    right(y) = x;
    parent(x) = y;
    *mLink = y;
    parent(y) = mCurrent;
}

void TreeIteratorBase::leftBalance()
{
    void* p = mCurrent;
    void* l = left(p);
    if (balanceOf(l) < 0) {
        balanceOf(p) = 0;
        balanceOf(l) = 0;
        up();
        rotateRight();
        return;
    }
    void* g = right(l);
    int32_t gb = balanceOf(g);
    balanceOf(p) = gb < 0 ? 1 : 0;
    balanceOf(l) = gb > 0 ? -1 : 0;
    balanceOf(g) = 0;
    mLink = &left(p);
    rotateLeft();
    up();
    rotateRight();
}

void TreeIteratorBase::rightBalance()
{
    void* p = mCurrent;
    void* r = right(p);
    if (balanceOf(r) > 0) {
        balanceOf(p) = 0;
        balanceOf(r) = 0;
        up();
        rotateLeft();
        return;
    }
    void* g = left(r);
    int32_t gb = balanceOf(g);
    balanceOf(p) = gb > 0 ? -1 : 0;
    balanceOf(r) = gb < 0 ? 1 : 0;
    balanceOf(g) = 0;
    mLink = &right(p);
    rotateRight();
    up();
    rotateLeft();
}

bool TreeIteratorBase::adjustBalance()
{
    void* p = mCurrent;
    if (!p)
        return false;
    int32_t before = balanceOf(p);
    if (mLink == &left(p)) {
        balanceOf(p) = before - 1;
        if (before - 1 < -1)
            leftBalance();
        return before == 0;
    }
    if (mLink == &right(p)) {
        balanceOf(p) = before + 1;
        if (before + 1 > 1)
            rightBalance();
        return before == 0;
    }
    return false;
}

// Exchanges the places of `node` (which has two children) and `predecessor` (the
// rightmost node of its left subtree, so without right child), balances included.
void TreeIteratorBase::exchangeWithPredecessor(void* node, void* predecessor)
{
    mCurrent = node;
    here();
    void** nodeLink = mLink;
    void* nodeParent = parent(node);
    void* nodeLeft = left(node);
    void* nodeRight = right(node);
    void* predecessorParent = parent(predecessor);
    void* predecessorLeft = left(predecessor);
    std::swap(balanceOf(node), balanceOf(predecessor));

    *nodeLink = predecessor;
    parent(predecessor) = nodeParent;
    right(predecessor) = nodeRight;
    parent(nodeRight) = predecessor;
    if (predecessorParent == node) {
        left(predecessor) = node;
        parent(node) = predecessor;
    } else {
        left(predecessor) = nodeLeft;
        parent(nodeLeft) = predecessor;
        right(predecessorParent) = node;
        parent(node) = predecessorParent;
    }
    left(node) = predecessorLeft;
    if (predecessorLeft)
        parent(predecessorLeft) = node;
    right(node) = nullptr;
}

// Rotates the subtree of `node`, which hangs below `above`, so that its child on
// the heavy side (side > 0: the right child) takes its place.
void TreeIteratorBase::rotateAwayFromParent(void* node, void* above, int32_t side)
{
    mCurrent = node;
    here();
    mCurrent = above;
    if (side > 0)
        rotateLeft();
    else
        rotateRight();
}

void* TreeIteratorBase::remove()
{
    void* node = mCurrent;
    if (!node)
        return nullptr;
    if (left(node) && right(node)) {
        void* predecessor = left(node);
        while (right(predecessor))
            predecessor = right(predecessor);
        exchangeWithPredecessor(node, predecessor);
    }

    mCurrent = node;
    int side = here();
    void* child = left(node) ? left(node) : right(node);
    void* above = parent(node);
    *mLink = child;
    if (child)
        parent(child) = above;
    parent(node) = nullptr;
    left(node) = nullptr;
    right(node) = nullptr;
    mCurrent = above;

    // Walk up while the subtree that lost a level is shorter; delta is the change
    // of the current node's balance (+1 when its left side shrank).
    int32_t delta = -side;
    while (mCurrent && delta != 0) {
        void* p = mCurrent;
        int32_t b = balanceOf(p);
        if (b == 0) {
            balanceOf(p) = delta;
            break;
        }
        int position = here();
        void* pAbove = parent(p);
        if (b == -delta) {
            balanceOf(p) = 0;
        } else {
            // p is now doubly heavy on the side of its child c.
            void* c = b > 0 ? right(p) : left(p);
            int32_t cb = balanceOf(c);
            if (cb == 0) {
                balanceOf(c) = -b;
                rotateAwayFromParent(p, pAbove, b);
                break; // the height of the subtree is unchanged
            }
            if (cb == b) {
                balanceOf(p) = 0;
                balanceOf(c) = 0;
                rotateAwayFromParent(p, pAbove, b);
            } else {
                void* g = b > 0 ? left(c) : right(c);
                int32_t gb = balanceOf(g);
                rotateAwayFromParent(c, p, -b);
                rotateAwayFromParent(p, pAbove, b);
                balanceOf(g) = 0;
                if (b < 0) {
                    balanceOf(c) = gb > 0 ? -1 : 0;
                    balanceOf(p) = gb < 0 ? 1 : 0;
                } else {
                    balanceOf(c) = gb < 0 ? 1 : 0;
                    balanceOf(p) = gb > 0 ? -1 : 0;
                }
            }
        }
        delta = -position;
        mCurrent = pAbove;
    }
    return node;
}

} // namespace ZUtils
