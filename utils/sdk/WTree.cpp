/*
 * Keeps a binary search tree balanced by weight: a leaf weighs 2, and every other node weighs the
 * sum of its two sides. compare(a, b) is positive when b sorts after a, and later keys go to the
 * right. Functions that change the tree take a Link, the pointer that holds a subtree, so that
 * they can put another node in its place. Insertion and removal recurse down and run adjust on
 * each link on the way back; range removal adds checkrots, as it can cut away a whole side. Nodes
 * are linked and unlinked here, not allocated or freed.
 */
#include "zutils/WTree.h"

namespace ZUtils {

namespace {

// The balance criterion: two fractions near sqrt(2) - 1, one per side.
bool leftHeavy(uint32_t wl, uint32_t wr)
{
    // True when the right side holds less than 29/99 of the total. Sides of 5 and 2 are left-heavy
    // (145 > 140), 4 and 2 are not (116 < 140).
    return wl * 29 > wr * 70;
}
bool rightHeavy(uint32_t wl, uint32_t wr)
{
    // Sides of 1 and 3 are right-heavy (239 < 297), 1 and 2 are not (239 > 198).
    return wl * 239 < wr * 99;
}

// Whether a left-heavy node needs a double rotation: its left child's left subtree
// weighs less than 70/169 of the left child.
bool leftChildNeedsTurn(const WTreeNodeBase* left, uint32_t wl)
{
    // With wl 5, a left subtree of 2 asks for the double rotation (338 < 350), while one of 3 does
    // not (507).
    return WTreeBase::wt(left->left()) * 169 < wl * 70;
}

// Whether a right-heavy node needs a double rotation: its right child's left subtree
// weighs more than 99/169 of the right child.
bool rightChildNeedsTurn(const WTreeNodeBase* right, uint32_t wr)
{
    return WTreeBase::wt(right->left()) * 169 > wr * 99;
}

} // namespace

// Joins two chains linked through mLeft, walking head to its end, so the cost grows with the
// length of head. Either chain may be null.
WTreeNodeBase* WTreeBase::concat(WTreeNodeBase* head, WTreeNodeBase* tail)
{
    if (!head)
        return tail;
    WTreeNodeBase* last = head;
    while (last->mLeft)
        last = last->mLeft;
    last->mLeft = tail;
    return head;
}

uint32_t WTreeNodeBase::depth() const
{
    uint32_t left = mLeft ? mLeft->depth() : 0;
    uint32_t right = mRight ? mRight->depth() : 0;
    return 1 + (left > right ? left : right);
}

WTreeNodeBase* WTreeBase::minNode() const
{
    WTreeNodeBase* node = mTop;
    while (node && node->mLeft)
        node = node->mLeft;
    return node;
}

WTreeNodeBase* WTreeBase::nextAfter(const void* key, WTreeNodeBase* subtree, WTreeCompare compare)
{
    if (!subtree)
        return nullptr;
    int order = compare(subtree->key(), key);
    if (order > 0)
        return nextAfter(key, subtree->mRight, compare);
    if (order < 0) {
        // Null from the left means that nothing there lies after key, so this node is the nearest.
        // With 20 above 10 and 30, asking for the key after 10 gets null from node 10 and answers
        // 20.
        WTreeNodeBase* found = nextAfter(key, subtree->mLeft, compare);
        return found ? found : subtree;
    }
    WTreeNodeBase* next = subtree->mRight;
    while (next && next->mLeft)
        next = next->mLeft;
    return next;
}

uint32_t WTreeBase::sizeAux(const WTreeNodeBase* subtree)
{
    return subtree ? 1 + sizeAux(subtree->mLeft) + sizeAux(subtree->mRight) : 0;
}

// Lifts the child on the rising side, which must exist, into the link; its sinking-side subtree
// moves over to the old top. Key order and total weight stay the same: a top of 7 with sides 2 and
// 5, the 5 split into 2 and 3, becomes a top of 7 with sides 4 and 3.
void WTreeBase::rotate(Link* link, Link WTreeNodeBase::*rising, Link WTreeNodeBase::*sinking)
{
    WTreeNodeBase* x = *link;
    WTreeNodeBase* y = x->*rising;
    *link = y;
    x->*rising = y->*sinking;
    y->*sinking = x;
    // x now hangs below y, so its weight must be ready before y's is summed.
    x->mWeight = wt(x->mLeft) + wt(x->mRight);
    y->mWeight = x->mWeight + wt(y->*rising);
}

// One balancing step, enough after a single node came or went below. Both children must already
// carry correct weights.
void WTreeBase::adjust(Link* link)
{
    WTreeNodeBase* node = *link;
    if (!node)
        return;
    uint32_t wl = wt(node->mLeft);
    uint32_t wr = wt(node->mRight);
    node->mWeight = wl + wr;
    if (leftHeavy(wl, wr)) {
        // The child is turned first to bring its heavy inner subtree outward; rrot alone would
        // carry that subtree whole to the other side.
        if (leftChildNeedsTurn(node->mLeft, wl))
            lrot(&node->mLeft);
        rrot(link);
    } else if (rightHeavy(wl, wr)) {
        if (rightChildNeedsTurn(node->mRight, wr))
            rrot(&node->mRight);
        lrot(link);
    }
}

// Balances a subtree whose sides may differ by any amount, where the single step of adjust could
// fall short. A rotation gives the sunken nodes new sides, so those are checked recursively before
// the top is tested again.
void WTreeBase::checkrots(Link* link)
{
    WTreeNodeBase* node = *link;
    if (!node)
        return;
    uint32_t wl = wt(node->mLeft);
    uint32_t wr = wt(node->mRight);
    node->mWeight = wl + wr;
    for (;;) {
        if (leftHeavy(wl, wr)) {
            bool twice = leftChildNeedsTurn(node->mLeft, wl);
            if (twice)
                lrot(&node->mLeft);
            rrot(link);
            WTreeNodeBase* top = *link;
            if (twice)
                checkrots(&top->mLeft);
            checkrots(&top->mRight);
        } else if (rightHeavy(wl, wr)) {
            bool twice = rightChildNeedsTurn(node->mRight, wr);
            if (twice)
                rrot(&node->mRight);
            lrot(link);
            WTreeNodeBase* top = *link;
            if (twice)
                checkrots(&top->mRight);
            checkrots(&top->mLeft);
        } else {
            return;
        }
        node = *link;
        wl = wt(node->mLeft);
        wr = wt(node->mRight);
        node->mWeight = wl + wr;
    }
}

// Returns false for a key already present; node is then left untouched.
bool WTreeBase::insert(WTreeNodeBase* node, Link* link, WTreeCompare compare)
{
    WTreeNodeBase* here = *link;
    if (!here) {
        node->mLeft = nullptr;
        node->mRight = nullptr;
        node->mWeight = 2;
        *link = node;
        return true;
    }
    int order = compare(here->key(), node->key());
    if (order == 0)
        return false;
    bool inserted = insert(node, order > 0 ? &here->mRight : &here->mLeft, compare);
    // Inserting 1, 2, 3 in turn leaves node 1 with sides 1 and 3, which is right-heavy, and lrot
    // brings 2 to the top.
    adjust(link);
    return inserted;
}

// The link must not be empty. The left child, if there is one, closes the gap, and each level
// above is adjusted on return.
WTreeNodeBase* WTreeBase::detachRightmost(Link* link)
{
    WTreeNodeBase* node = *link;
    if (!node->mRight) {
        *link = node->mLeft;
        node->mLeft = nullptr;
        return node;
    }
    WTreeNodeBase* rightmost = detachRightmost(&node->mRight);
    adjust(link);
    return rightmost;
}

// Removes the node at the link. A node with two children is replaced by its
// in-order predecessor; the caller rebalances the link.
WTreeNodeBase* WTreeBase::removeAt(Link* link)
{
    WTreeNodeBase* node = *link;
    if (!node->mLeft) {
        *link = node->mRight;
    } else if (!node->mRight) {
        *link = node->mLeft;
    } else {
        WTreeNodeBase* predecessor = detachRightmost(&node->mLeft);
        // Read after the detach, which may have rotated another node into this link or emptied it.
        predecessor->mLeft = node->mLeft;
        predecessor->mRight = node->mRight;
        predecessor->mWeight = node->mWeight;
        *link = predecessor;
    }
    node->mLeft = nullptr;
    node->mRight = nullptr;
    return node;
}

WTreeNodeBase* WTreeBase::remove(const void* key, Link* link, WTreeCompare compare)
{
    WTreeNodeBase* node = *link;
    if (!node)
        return nullptr;
    int order = compare(node->key(), key);
    WTreeNodeBase* removed;
    if (order < 0)
        removed = remove(key, &node->mLeft, compare);
    else if (order > 0)
        removed = remove(key, &node->mRight, compare);
    else
        removed = removeAt(link);
    adjust(link);
    return removed;
}

// Removes the smallest key at or after the given one, or returns null: among 10, 20 and 30, asking
// for 15 removes 20.
WTreeNodeBase* WTreeBase::removesup(const void* key, Link* link, WTreeCompare compare)
{
    WTreeNodeBase* node = *link;
    if (!node)
        return nullptr;
    int order = compare(node->key(), key);
    WTreeNodeBase* removed;
    if (order > 0) {
        removed = removesup(key, &node->mRight, compare);
    } else if (order < 0) {
        removed = removesup(key, &node->mLeft, compare);
        if (!removed)
            removed = removeAt(link);
    } else {
        removed = removeAt(link);
    }
    adjust(link);
    return removed;
}

// Dissolves a subtree into a chain through mLeft: the top, then its right side, then its left,
// each mRight null. 20 above 10 and 30 gives 20, 30, 10, so the chain is not sorted.
WTreeNodeBase* WTreeBase::prune(Link* link)
{
    WTreeNodeBase* node = *link;
    if (!node)
        return nullptr;
    *link = nullptr;
    WTreeNodeBase* right = prune(&node->mRight);
    WTreeNodeBase* left = prune(&node->mLeft);
    node->mLeft = concat(right, left);
    return node;
}

WTreeNodeBase* WTreeBase::remove(const void* low, const void* high, const void* lowBound, const void* highBound,
                                 Link* link, WTreeCompare compare)
{
    // Half-open: from 20 to 40, the keys 20 and 30 go and 40 stays.
    return removeRange(low, high, lowBound, highBound, link, compare, false);
}

WTreeNodeBase* WTreeBase::removeC(const void* low, const void* high, const void* lowBound, const void* highBound,
                                  Link* link, WTreeCompare compare)
{
    // Closed: from 20 to 40, the key 40 goes too.
    return removeRange(low, high, lowBound, highBound, link, compare, true);
}

// lowBound and highBound enclose the keys of the subtree at the link. Each level narrows them with
// its own key, so a subtree known to lie inside the range is pruned whole, without comparing its
// nodes.
WTreeNodeBase* WTreeBase::removeRange(const void* low, const void* high, const void* lowBound, const void* highBound,
                                      Link* link, WTreeCompare compare, bool closed)
{
    WTreeNodeBase* node = *link;
    if (!node)
        return nullptr;
    const void* key = node->key();
    WTreeNodeBase* chain;
    if (compare(low, key) < 0) {
        // The key lies before the range: only the right subtree can hold any of it.
        chain = removeRange(low, high, key, highBound, &node->mRight, compare, closed);
    } else if (closed ? compare(key, high) < 0 : compare(key, high) <= 0) {
        // The key lies after the range (or at its open end).
        chain = removeRange(low, high, lowBound, key, &node->mLeft, compare, closed);
    } else {
        bool aboveLow = compare(low, lowBound) >= 0;
        // highBound may itself be a key of the subtree, so an open range needs it strictly before
        // high.
        bool belowHigh = closed ? compare(highBound, high) >= 0 : compare(highBound, high) > 0;
        if (aboveLow && belowHigh)
            return prune(link);
        WTreeNodeBase* left = removeRange(low, high, lowBound, key, &node->mLeft, compare, closed);
        WTreeNodeBase* right = removeRange(low, high, key, highBound, &node->mRight, compare, closed);
        checkrots(link);
        // checkrots may have moved the node away from the link, so it is looked up again by its
        // key.
        WTreeNodeBase* self = remove(key, link, compare);
        chain = concat(self, concat(right, left));
    }
    checkrots(link);
    return chain;
}

} // namespace ZUtils
