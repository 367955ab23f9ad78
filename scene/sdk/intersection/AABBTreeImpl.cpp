/*
 * Keeps renderables in a binary tree ordered by the centres of their boxes, so that rendering can
 * skip or accept whole groups with one visibility test. Full leaves split at the median centre, or
 * grow where no axis separates their items; removals merge small leaves again. Items without a box
 * stay in a separate list and are scheduled on each render. Node boxes do not shrink on removal,
 * so render rebuilds the tree once removals are many compared with the items scheduled. The walks
 * for scheduling, culling and rebuilding share the stack mPending.
 */
#include "AABBTreeImpl.h"

#include <algorithm>

#include "RenderListPersistence.h"
#include "zdraw/Renderer.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"
#include "zrender/RenderContext.h"

namespace ZScene {

namespace {

float centreOn(const ZMath::Box4f& box, int axis)
{
    return (box.min[axis] + box.max[axis]) * 0.5f;
}

} // namespace

// A leaf's renderables lie anywhere in memory: asking for all of them before the first
// call lets their loads overlap instead of each call waiting for its own.
void AABBTreeImpl::TreeNode::prefetchItems() const
{
    for (uint32_t i = 0; i < count; ++i)
        __builtin_prefetch(items[i].get());
}

// The second child waits on the stack while the first one's subtree is walked: its
// node is fetched meanwhile.
void AABBTreeImpl::pushChildren(TreeNode* node)
{
    __builtin_prefetch(node->second.get());
    mPending.push_back(node->second.get());
    // Pushed last, so the first child is the next one taken off the stack.
    mPending.push_back(node->first.get());
}

AABBTreeImpl::TreeNode::TreeNode()
{
    box.invalidate();
}

// Turns the node into an empty leaf. Up to kLeafCapacity items live in the node's own slots,
// larger leaves on the heap. In the first case items points into the node itself, so a node must
// not be moved in memory.
void AABBTreeImpl::TreeNode::makeLeaf(uint32_t newCapacity)
{
    dropItems();
    capacity = newCapacity;
    if (newCapacity <= kLeafCapacity) {
        items = slots;
    } else {
        grown = std::make_unique<ZUtils::Ptr<ZRender::Renderable>[]>(newCapacity);
        items = grown.get();
    }
    boxes = std::make_unique<ZMath::Box4f[]>(newCapacity);
}

void AABBTreeImpl::TreeNode::dropItems()
{
    // Cleared one by one, because the node's own slots outlive this call and would go on holding
    // their references.
    for (uint32_t i = 0; i < count; ++i)
        items[i] = nullptr;
    items = nullptr;
    grown.reset();
    boxes.reset();
    count = 0;
    capacity = 0;
}

AABBTreeImpl::AABBTreeImpl()
{
    // The root always exists and starts as a leaf, so insertion needs no case for an empty tree.
    mRoot.makeLeaf(kLeafCapacity);
}

AABBTreeImpl::~AABBTreeImpl() = default;

void AABBTreeImpl::add(const ZMath::Box4f* box, ZRender::Renderable* item)
{
    if (box)
        insert(&mRoot, *box, item);
    else
        mUnboxed.emplace_back(item);
}

// The box has to be the one given to add, because its centre decides which leaf is searched. With
// another box the search may end in the wrong leaf and return false.
bool AABBTreeImpl::remove(const ZMath::Box4f* box, ZRender::Renderable* item)
{
    if (box) {
        // Counted whether or not the item is found; render compares the count with the number of
        // items scheduled.
        ++mRemovals;
        return removeFrom(&mRoot, *box, item);
    }
    auto found = std::find_if(mUnboxed.begin(), mUnboxed.end(),
                              [item](const ZUtils::Ptr<ZRender::Renderable>& held) { return held.get() == item; });
    if (found == mUnboxed.end())
        return false;
    mUnboxed.erase(found);
    return true;
}

// Items are routed by the centre of their box, on insertion, on removal and when a
// split hands them to the new children.
void AABBTreeImpl::insert(TreeNode* node, const ZMath::Box4f& box, ZRender::Renderable* item)
{
    // Walks down to a leaf, widening each node's box on the way. A full leaf is split or grown and
    // the same node is tried again, now either as an inner node or as a leaf with room.
    for (;;) {
        if (!node->isLeaf()) {
            node->box.add(box);
            // A centre equal to the split value goes to the first child. splitLeaf and removeFrom
            // use the same rule, without which an item could not be found again.
            node = centreOn(box, node->axis) > node->split ? node->second.get() : node->first.get();
            continue;
        }
        if (node->count < node->capacity) {
            node->items[node->count] = item;
            node->boxes[node->count] = box;
            ++node->count;
            node->box.add(box);
            return;
        }
        if (!splitLeaf(node))
            grow(node);
    }
}

// Divides a full leaf at the median centre, trying up to three axes. Returns false, with the node
// still a leaf, when the centres cannot be separated on any of them.
bool AABBTreeImpl::splitLeaf(TreeNode* node)
{
    node->first = std::make_unique<TreeNode>();
    node->second = std::make_unique<TreeNode>();
    node->first->makeLeaf(kLeafCapacity);
    node->second->makeLeaf(kLeafCapacity);
    std::vector<float> centres(node->count);
    int axis = node->axis;
    bool split = false;
    for (int attempt = 0; attempt < 3 && !split; ++attempt) {
        // The children start with the following axis, so the levels of the tree take the axes in
        // turn.
        node->first->axis = node->second->axis = (axis + 1) % 3;
        for (uint32_t i = 0; i < node->count; ++i)
            centres[i] = centreOn(node->boxes[i], axis);
        std::vector<float> sorted = centres;
        std::sort(sorted.begin(), sorted.end());
        // The leaf is full, so capacity equals the number of centres. For centres 1, 2, 3, 4 the
        // split is sorted[2] = 3, which sends three items to the first child and one to the
        // second. For 1, 5, 5, 5 it is 5, all four would go to the first child, and the next axis
        // is tried.
        node->split = sorted[node->capacity / 2];
        size_t lower = std::count_if(centres.begin(), centres.end(), [&](float c) { return c <= node->split; });
        split = lower != 0 && lower != centres.size();
        if (!split)
            axis = (axis + 1) % 3;
    }
    if (!split) {
        node->first.reset();
        node->second.reset();
        return false;
    }
    node->axis = axis;
    // The centres still belong to the axis that succeeded. The children begin at kLeafCapacity, so
    // after a grown leaf is split, insert may split or grow them in turn. The node holds its
    // references until dropItems, so no item is released on the way.
    for (uint32_t i = 0; i < node->count; ++i)
        insert(centres[i] > node->split ? node->second.get() : node->first.get(), node->boxes[i], node->items[i].get());
    node->dropItems();
    return true;
}

// Doubles a leaf whose items could not be separated. When it fills up again, insert tries to split
// it before growing it further.
void AABBTreeImpl::grow(TreeNode* node)
{
    uint32_t capacity = node->capacity * 2;
    auto items = std::make_unique<ZUtils::Ptr<ZRender::Renderable>[]>(capacity);
    auto boxes = std::make_unique<ZMath::Box4f[]>(capacity);
    for (uint32_t i = 0; i < node->count; ++i) {
        items[i] = std::move(node->items[i]);
        boxes[i] = node->boxes[i];
    }
    // This frees the previous heap array, if there was one, so the items have to be moved out
    // before it.
    node->grown = std::move(items);
    node->items = node->grown.get();
    node->boxes = std::move(boxes);
    node->capacity = capacity;
}

bool AABBTreeImpl::removeFrom(TreeNode* node, const ZMath::Box4f& box, ZRender::Renderable* item)
{
    if (node->isLeaf()) {
        for (uint32_t i = 0; i < node->count; ++i) {
            if (node->items[i].get() != item)
                continue;
            uint32_t last = node->count - 1;
            // The last item fills the gap, so the order within a leaf is not kept.
            node->items[i] = std::move(node->items[last]);
            node->boxes[i] = node->boxes[last];
            node->items[last] = nullptr;
            node->count = last;
            return true;
        }
        return false;
    }
    TreeNode* child = centreOn(box, node->axis) > node->split ? node->second.get() : node->first.get();
    if (!removeFrom(child, box, item))
        return false;
    // Checked on the way back up: a merge here makes this node a leaf, which may let its parent
    // merge as well.
    if (node->first->isLeaf() && node->second->isLeaf() && node->first->count + node->second->count <= kMergeLimit)
        merge(node);
    return true;
}

// Collects the items of two leaf children in the node itself. There is no check for room, so
// kMergeLimit must not exceed kLeafCapacity.
void AABBTreeImpl::merge(TreeNode* node)
{
    std::unique_ptr<TreeNode> first = std::move(node->first);
    std::unique_ptr<TreeNode> second = std::move(node->second);
    node->makeLeaf(kLeafCapacity);
    // The box is built anew from the remaining items, which takes back the space left by removed
    // ones.
    node->box.invalidate();
    for (TreeNode* child : {first.get(), second.get()}) {
        for (uint32_t i = 0; i < child->count; ++i) {
            node->items[node->count] = std::move(child->items[i]);
            node->boxes[node->count] = child->boxes[i];
            node->box.add(child->boxes[i]);
            ++node->count;
        }
    }
}

ZUtils::Result AABBTreeImpl::render(ZRender::RenderContext* context, ZUtils::Unknown* extra, VisibilityCheck* check,
                                    uint32_t flags)
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    context->getRenderer(device.put());
    context->getShaderProfile(profile.put());
    Scheduling s{context, device.get(), profile.get(), extra};
    // The index and the local reference keep the loop valid if a call changes the list or drops
    // the item from it.
    for (size_t i = 0; i < mUnboxed.size(); ++i) {
        ZUtils::Ptr<ZRender::Renderable> item = mUnboxed[i];
        item->scheduleRender(context, s.device, s.profile, extra, flags);
    }
    // With the low byte of the flags at 0, or without a check, the whole tree is scheduled
    // untested.
    uint32_t scheduled = (flags & 0xff) == 0 || !check ? scheduleAll(&mRoot, s) : cull(s, check);
    // With 100 items scheduled, 66 removals give 99 and leave the tree alone, while 67 give 100.5
    // and rebuild it. This waits until the walk is over, because rebuilding destroys the nodes.
    if (static_cast<float>(scheduled) < static_cast<float>(mRemovals) * 1.5f)
        rebuild();
    return ZUtils::kSuccess;
}

uint32_t AABBTreeImpl::scheduleAll(TreeNode* from, const Scheduling& s)
{
    uint32_t scheduled = 0;
    // cull calls this with nodes of its own still waiting on the stack. Stopping at the base
    // leaves them for it.
    size_t base = mPending.size();
    mPending.push_back(from);
    while (mPending.size() > base) {
        TreeNode* node = mPending.back();
        mPending.pop_back();
        if (!node->isLeaf()) {
            pushChildren(node);
            continue;
        }
        node->prefetchItems();
        for (uint32_t i = 0; i < node->count; ++i)
            node->items[i]->scheduleRender(s.context, s.device, s.profile, s.extra, 0);
        scheduled += node->count;
    }
    return scheduled;
}

// Each node is tested once, when its turn comes: outside, it is dropped; wholly
// inside, everything below it is scheduled untested (flags 0); partly visible, its
// children are tested in turn, and the items of a partly visible leaf are scheduled
// with flags 1 so that each tests its own box. Returns the number scheduled.
uint32_t AABBTreeImpl::cull(const Scheduling& s, VisibilityCheck* check)
{
    uint32_t scheduled = 0;
    mPending.clear();
    mPending.push_back(&mRoot);
    while (!mPending.empty()) {
        TreeNode* node = mPending.back();
        mPending.pop_back();
        int32_t c = check->isVisible(node->box);
        if (c == ZMath::Outside)
            continue;
        if (c == ZMath::Inside) {
            scheduled += scheduleAll(node, s);
            continue;
        }
        if (!node->isLeaf()) {
            pushChildren(node);
            continue;
        }
        node->prefetchItems();
        for (uint32_t i = 0; i < node->count; ++i)
            node->items[i]->scheduleRender(s.context, s.device, s.profile, s.extra, 1);
        // The whole leaf counts, even if some items are then rejected by their own test.
        scheduled += node->count;
    }
    return scheduled;
}

// Inserts all boxed items into a fresh tree, which gives tight boxes and new splits. The list
// holds a reference to each item while clear destroys the nodes, and clear also sets the removal
// count back to 0.
void AABBTreeImpl::rebuild()
{
    std::vector<std::pair<ZUtils::Ptr<ZRender::Renderable>, ZMath::Box4f>> held;
    mPending.clear();
    mPending.push_back(&mRoot);
    while (!mPending.empty()) {
        TreeNode* node = mPending.back();
        mPending.pop_back();
        if (!node->isLeaf()) {
            pushChildren(node);
            continue;
        }
        for (uint32_t i = 0; i < node->count; ++i)
            held.emplace_back(node->items[i], node->boxes[i]);
    }
    clear();
    for (auto& [item, box] : held)
        insert(&mRoot, box, item.get());
}

// Covers only the items with a box, and may be larger than needed after removals. An empty tree
// gives the bounds of an invalidated box and still returns success.
ZUtils::Result AABBTreeImpl::getBoundingBox(ZMath::Box3f& box)
{
    box = ZMath::Box3f(mRoot.box.min.x, mRoot.box.min.y, mRoot.box.min.z, mRoot.box.max.x, mRoot.box.max.y,
                       mRoot.box.max.z);
    return ZUtils::kSuccess;
}

// Empties the tree only; the items without a box stay.
void AABBTreeImpl::clear()
{
    mRoot.first.reset();
    mRoot.second.reset();
    mRoot.makeLeaf(kLeafCapacity);
    mRoot.axis = 0;
    mRoot.split = 0.0f;
    mRoot.box.invalidate();
    mRemovals = 0;
}

bool AABBTreeImpl::isEmpty()
{
    return mUnboxed.empty() && mRoot.isLeaf() && mRoot.count == 0;
}

ZUtils::Result AABBTreeImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CAABBTree::kCLSID, kRenderListVersion);
}

// Checks the version alone: neither nodes nor items pass through the codec.
ZUtils::Result AABBTreeImpl::persist(ZIO::Codec*, uint32_t version)
{
    return checkRenderListVersion(version);
}

// Describes the root and counts the leaves. The axis of the first child is given as -1 when the
// root is a leaf.
AABBTreeImpl::Shape AABBTreeImpl::shape() const
{
    Shape out{mRoot.isLeaf(), mRoot.axis, mRoot.split, mRoot.capacity, 0, mRoot.first ? mRoot.first->axis : -1};
    // A stack of its own, since a const method cannot use mPending.
    std::vector<const TreeNode*> pending{&mRoot};
    while (!pending.empty()) {
        const TreeNode* node = pending.back();
        pending.pop_back();
        if (node->isLeaf()) {
            ++out.leaves;
        } else {
            pending.push_back(node->first.get());
            pending.push_back(node->second.get());
        }
    }
    return out;
}

} // namespace ZScene
