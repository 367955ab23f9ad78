// The level-of-detail driver: its lists, the update's merge pass, split candidates,
// splits and loading steps, merging, and destroying nodes.
//
// Index: prefetch helpers; append, remove, splice, makeLeaf, makeLeaves, removeLeaf,
// takeOutOfLeafList, addToMergeList, removeFromMergeList, unlink; addRoot, update;
// candidateKey, addCandidate, siftUp, takeCandidate, tessellate; merge, keepLoadedDescendant,
// keepLoadedDescendants, drawFromAncestor; destroyNode, destroyDeferred,
// destroyDescendants, destroyTree, destroyAll; makeRootNodes.
#include "PlanetNodeTree.h"

#include <string.h>

#include "BaseShape.h"
#include "PlanetNodePool.h"

namespace HV {

namespace {

// Starts fetching the two cache lines of a node that its priority reads.
inline void prefetchForPriority(const PlanetNode* node)
{
    __builtin_prefetch(node);
    __builtin_prefetch(reinterpret_cast<const char*>(node) + 64);
}

// Starts fetching every cache line of a node.
inline void prefetchWhole(const PlanetNode* node)
{
    for (size_t offset = 0; offset < sizeof(PlanetNode); offset += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(node) + offset);
}

// Starts fetching the three cache lines of a node that splitting or destroying it reads
// and resets.
inline void prefetchForDestroy(const PlanetNode* node)
{
    __builtin_prefetch(node);
    __builtin_prefetch(reinterpret_cast<const char*>(node) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(node) + 128);
}

// As prefetchForDestroy for the four nodes of a pool group, written out: a loop over
// them costs as many instructions again as the prefetches.
inline void prefetchGroupForDestroy(const PlanetNode* first)
{
    prefetchForDestroy(first);
    prefetchForDestroy(first + 1);
    prefetchForDestroy(first + 2);
    prefetchForDestroy(first + 3);
}

} // namespace

void PlanetNodeTree::append(PlanetNode*& head, PlanetNode* node)
{
    if (!head) {
        node->listNext = node->listPrevious = node;
        head = node;
        return;
    }
    PlanetNode* last = head->listPrevious;
    node->listPrevious = last;
    node->listNext = head;
    last->listNext = node;
    head->listPrevious = node;
}

void PlanetNodeTree::remove(PlanetNode*& head, PlanetNode* node)
{
    if (node->listNext == node) {
        head = nullptr;
    } else {
        node->listPrevious->listNext = node->listNext;
        node->listNext->listPrevious = node->listPrevious;
        if (head == node)
            head = node->listNext;
    }
    node->listNext = node->listPrevious = nullptr;
}

void PlanetNodeTree::splice(PlanetNode*& head, PlanetNode*& other)
{
    if (!other)
        return;
    if (!head) {
        head = other;
    } else {
        PlanetNode* last = head->listPrevious;
        PlanetNode* otherLast = other->listPrevious;
        last->listNext = other;
        other->listPrevious = last;
        otherLast->listNext = head;
        head->listPrevious = otherLast;
    }
    other = nullptr;
}

void PlanetNodeTree::makeLeaf(PlanetNode*& head, PlanetNode* node)
{
    append(head, node);
    node->setFlags(PlanetNode::kLeaf, PlanetNode::kTakenOut);
    if (&head == &mLeaves && !mFirstPending)
        mFirstPending = node;
}

void PlanetNodeTree::makeLeaves(PlanetNode* children)
{
    // As makeLeaf for each of the four in turn, linked in one step.
    PlanetNode* const last = children + 3;
    for (PlanetNode* child = children; child != last; ++child) {
        child->listNext = child + 1;
        child[1].listPrevious = child;
    }
    for (uint32_t i = 0; i < 4; ++i)
        children[i].setFlags(PlanetNode::kLeaf, PlanetNode::kTakenOut);
    if (!mLeaves) {
        children->listPrevious = last;
        last->listNext = children;
        mLeaves = children;
    } else {
        PlanetNode* const tail = mLeaves->listPrevious;
        children->listPrevious = tail;
        last->listNext = mLeaves;
        tail->listNext = children;
        mLeaves->listPrevious = last;
    }
    if (!mFirstPending)
        mFirstPending = children;
}

void PlanetNodeTree::removeLeaf(PlanetNode* node)
{
    if (node == mFirstPending) {
        // The pending part of the list starts at the next node, if the list goes on.
        PlanetNode* next = node->listNext;
        mFirstPending = next == node || next == mLeaves ? nullptr : next;
    }
    remove(mLeaves, node);
}

void PlanetNodeTree::takeOutOfLeafList(PlanetNode* node)
{
    if (node->flags() & PlanetNode::kMerged)
        remove(mNewLeaves, node);
    else
        removeLeaf(node);
    node->setFlags(PlanetNode::kTakenOut, PlanetNode::kLeaf | PlanetNode::kMerged);
    node->updateLoadPriority();
}

void PlanetNodeTree::addToMergeList(PlanetNode* node)
{
    append(mMerges, node);
    // Not yet weighed in the coming (or the running) merge pass.
    node->setFlags(PlanetNode::kInMergeList | (mWeighedMark ^ PlanetNode::kWeighed), mWeighedMark);
}

void PlanetNodeTree::removeFromMergeList(PlanetNode* node)
{
    remove(mMerges, node);
    node->setFlags(0, PlanetNode::kInMergeList);
}

// In line (only this file calls it): every node taken out of the tree comes through here.
inline void PlanetNodeTree::unlink(PlanetNode* node)
{
    const uint32_t flags = node->flags();
    if (flags & PlanetNode::kMerged)
        remove(mNewLeaves, node);
    else if (flags & PlanetNode::kLeaf)
        removeLeaf(node);
    else if (flags & PlanetNode::kInMergeList)
        remove(mMerges, node);
    node->setFlags(0, PlanetNode::kMerged | PlanetNode::kLeaf | PlanetNode::kInMergeList);
}

void PlanetNodeTree::addRoot(PlanetNode* node)
{
    ++mPendingRoots;
    makeLeaf(mLeaves, node);
}

bool PlanetNodeTree::update()
{
    // Merge the candidates that no longer want to split, once round the list. The
    // parents of merged nodes join its end and are weighed in the same pass, so a
    // rising camera merges several levels in one update. A node kept in the list
    // takes this pass's weighed mark; the mark flips after the pass, so every node
    // in the list is unweighed again without a walk to clear it.
    // The nodes merged away go back to the pool together at the end of the pass (see
    // destroyNode).
    // Each step fetches what the steps after it read, while this candidate's priority
    // is worked out: the lines of the candidate two on (the next one's arrived in the
    // last step), the next one's chunk, and this one's children, which go if it
    // merges, and the slot of its chunk, which it then joins.
    PlanetNode* node = mMerges;
    if (node)
        prefetchForDestroy(node->listNext);
    while (node && mMerges && !weighed(node)) {
        const PlanetNode* next = node->listNext;
        prefetchForDestroy(next->listNext);
        __builtin_prefetch(next->chunkRuntime());
        if (PlanetNode* children = node->child(0))
            prefetchGroupForDestroy(children);
        node->prefetchChunkSlot();
        node->resetPriority();
        node->computePriority();
        if (node->wantsSplit()) {
            markWeighed(node);
            node = node->listNext;
        } else {
            node = merge(node);
        }
    }
    // A parent that joined behind the last node of the list when that node merged is
    // left for the next pass: it takes the mark too, so it is unweighed after the flip.
    if (node && mMerges)
        for (PlanetNode* behind = node->listPrevious; !weighed(behind); behind = behind->listPrevious)
            markWeighed(behind);
    mWeighedMark ^= PlanetNode::kWeighed;
    destroyDeferred();

    // Split candidates, once every root is loaded. The lists run through the pool in
    // no order: the walk fetches the node two on while it works on this one (the next
    // one's lines, which hold the link to it, arrived in the last step), so that a
    // fetch from memory has two priorities' time to arrive.
    // A candidate's load priority lies in a line of its own, which the walk fetches
    // and then reads a step later: candidates join the heap one step late, in the
    // same order.
    if ((node = mLeaves)) {
        PlanetNode* candidate = nullptr;
        prefetchForPriority(node->listNext);
        do {
            prefetchForPriority(node->listNext->listNext);
            node->resetPriority();
            node->computePriority();
            if (candidate)
                addCandidate(candidate);
            candidate = node->wantsSplit() && mPendingRoots == 0 ? node : nullptr;
            if (candidate)
                candidate->prefetchLoadPriority();
            node = node->listNext;
        } while (node != mLeaves);
        if (candidate)
            addCandidate(candidate);
    }

    if (!mFirstPending)
        mFirstPending = mNewLeaves;
    splice(mLeaves, mNewLeaves);

    while (!mCandidates.empty()) {
        PlanetNode* node = takeCandidate();
        // The next candidate is on its way while this one splits: all of it, as its
        // split reads its corners from the last line.
        if (!mCandidates.empty())
            prefetchWhole(candidateNode(mCandidates.front()));
        tessellate(node);
    }

    // The loading steps, in list order, from the first leaf that may have one to take:
    // the leaves before it have nothing left to do.
    mLoadedInUpdate = false;
    if ((node = mFirstPending)) {
        PlanetNode* stillPending = nullptr;
        // Most of these leaves are new: loading one writes every line of it, so each is
        // fetched whole two steps ahead; the next one's lines arrived in the last step,
        // so where the chunk source keeps its chunk is fetched now.
        prefetchWhole(node->listNext);
        do {
            prefetchWhole(node->listNext->listNext);
            node->listNext->prefetchChunkRequest();
            node->setFlags(0, PlanetNode::kMerged);
            const bool loaded = node->pollChunk();
            if (loaded) {
                mLoadedInUpdate = true;
                // Before the next leaf asks for its chunk, so that chunks and slots
                // come free in the order they would one by one.
                if (node->hasChildren()) {
                    destroyDescendants(node);
                    destroyDeferred();
                }
                if (!node->parent() && mPendingRoots > 0)
                    --mPendingRoots;
            } else {
                // New leaves join the slot of what they draw only now: those split in
                // this update are never drawn, and those loaded joined their own chunk's
                // at once.
                node->joinSourceSlot();
            }
            // A leaf loaded now draws its own chunk: settled once in its slot.
            if (!stillPending && !(loaded ? node->chunkSlot() >= 0 : node->loadingSettled()))
                stillPending = node;
            node = node->listNext;
        } while (node != mLeaves);
        mFirstPending = stillPending;
    }
    return mPendingRoots == 0 && mLeaves;
}

PlanetNodeTree::Candidate PlanetNodeTree::candidateKey(float loadPriority, PlanetNode* node)
{
    // A float's bits ordered as the floats: the sign bit set on the positive ones, all
    // bits flipped on the negative ones (whose bits grow as they fall). Adding zero
    // makes -0 the +0 it compares equal to.
    uint32_t bits = 0;
    const float canonical = loadPriority + 0.0f;
    memcpy(&bits, &canonical, sizeof bits);
    const uint32_t ordered = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return (Candidate(ordered) << 64) | Candidate(reinterpret_cast<uintptr_t>(node));
}

void PlanetNodeTree::addCandidate(PlanetNode* node)
{
    // Up from the end while the parent splits later. A new child's load priority is
    // still 0, below any a leaf has noted: it mostly stays where it is put.
    const Candidate key = candidateKey(node->loadPriority(), node);
    mCandidates.push_back(key);
    siftUp(mCandidates.size() - 1, key);
}

void PlanetNodeTree::siftUp(size_t hole, Candidate key)
{
    Candidate* const heap = mCandidates.data();
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (!(heap[parent] < key))
            break;
        heap[hole] = heap[parent];
        hole = parent;
    }
    heap[hole] = key;
}

PlanetNode* PlanetNodeTree::takeCandidate()
{
    // The hole the top leaves goes down to a leaf of the heap through the greater
    // child at each level, the last candidate then up from there.
    Candidate* const heap = mCandidates.data();
    const Candidate top = heap[0];
    const Candidate last = heap[mCandidates.size() - 1];
    mCandidates.pop_back();
    const size_t count = mCandidates.size();
    if (count > 0) {
        size_t hole = 0;
        size_t child = 1;
        while (child + 1 < count) {
            child += heap[child] < heap[child + 1] ? 1 : 0;
            heap[hole] = heap[child];
            hole = child;
            child = 2 * hole + 1;
        }
        if (child < count) {
            heap[hole] = heap[child];
            hole = child;
        }
        siftUp(hole, last);
    }
    return candidateNode(top);
}

void PlanetNodeTree::tessellate(PlanetNode* node)
{
    // Leaving the leaf list and the slot reads these, and whether the parent stays a
    // merge candidate its flags, where its children lie and their flags (this node's
    // group): fetched while the children are made.
    node->prefetchNeighbours();
    if (const PlanetNode* parent = node->parent()) {
        prefetchForDestroy(parent);
        const PlanetNode* siblings = node - node->childIndex();
#pragma GCC unroll 4
        for (uint32_t i = 0; i < 4; ++i)
            __builtin_prefetch(siblings + i);
    }
    if (!node->hasChildren() && !node->createChildren())
        return;
    makeLeaves(node->child(0));
    bool searched = false;
    const PlanetNode* ancestor = nullptr;
    for (uint32_t i = 0; i < 4; ++i) {
        PlanetNode* child = node->child(i);
        if (child->chunkState() != PlanetNode::ChunkState::Loaded) {
            if (!searched) {
                ancestor = child->findLoadedAncestor();
                searched = true;
            }
            drawFromAncestor(child, ancestor);
        }
        child->resetPriority();
        child->computePriority();
        if (child->wantsSplit())
            addCandidate(child);
    }
    takeOutOfLeafList(node);
    addToMergeList(node);
    node->setRenderingSource(nullptr);

    PlanetNode* parent = node->parent();
    if (parent && (parent->flags() & PlanetNode::kInMergeList)) {
        bool leafChild = false;
        for (uint32_t i = 0; i < 4; ++i)
            leafChild = leafChild || (parent->child(i)->flags() & PlanetNode::kLeaf);
        if (!leafChild)
            removeFromMergeList(parent);
    }
}

PlanetNode* PlanetNodeTree::merge(PlanetNode* node)
{
    if (node->chunkState() == PlanetNode::ChunkState::Loaded) {
        destroyDescendants(node);
        node->setChunkRuntime(node->chunkRuntime());
    } else {
        const PlanetNode* ancestor = node->findLoadedAncestor();
        if (!keepLoadedDescendants(node, ancestor))
            drawFromAncestor(node, ancestor);
    }
    PlanetNode* successor = node->listNext == node ? nullptr : node->listNext;
    removeFromMergeList(node);
    makeLeaf(mNewLeaves, node);
    node->setFlags(PlanetNode::kMerged, 0);
    PlanetNode* parent = node->parent();
    if (parent && !(parent->flags() & PlanetNode::kInMergeList))
        addToMergeList(parent);
    return successor;
}

// In line in keepLoadedDescendants, its one caller, which asks it for each of four
// children.
inline bool PlanetNodeTree::keepLoadedDescendant(PlanetNode* node, const PlanetNode* ancestor)
{
    const bool mergedKeepingDescendants = (node->flags() & PlanetNode::kMerged) && node->hasChildren();
    unlink(node);
    // Merged earlier in this pass with loaded descendants kept: those, and the nodes
    // drawing from the same ancestor beside them, are settled already.
    if (mergedKeepingDescendants)
        return true;
    if (node->chunkState() == PlanetNode::ChunkState::Loaded) {
        // Mostly a leaf drawing its own chunk already, in its slot.
        if (node->renderingSource() != node->chunkRuntime() || node->chunkSlot() < 0)
            node->setChunkRuntime(node->chunkRuntime());
        if (node->hasChildren())
            destroyDescendants(node);
        return true;
    }
    return keepLoadedDescendants(node, ancestor);
}

bool PlanetNodeTree::keepLoadedDescendants(PlanetNode* node, const PlanetNode* ancestor)
{
    if (!node->hasChildren())
        return false;
    bool retained[4];
    bool any = false;
    for (uint32_t i = 0; i < 4; ++i) {
        retained[i] = keepLoadedDescendant(node->child(i), ancestor);
        any = any || retained[i];
    }
    if (!any) {
        destroyDescendants(node);
        return false;
    }
    for (uint32_t i = 0; i < 4; ++i) {
        if (!retained[i]) {
            drawFromAncestor(node->child(i), ancestor);
            node->child(i)->joinSourceSlot();
        }
    }
    return true;
}

void PlanetNodeTree::drawFromAncestor(PlanetNode* node, const PlanetNode* ancestor)
{
    if (ancestor)
        node->setRenderingSource(ancestor->chunkRuntime(), ancestor->key().level);
    else
        node->setRenderingSource(nullptr);
}

void PlanetNodeTree::destroyNode(PlanetNode* node)
{
    destroyDescendants(node);
    unlink(node);
    mDeferred.push_back(node);
}

void PlanetNodeTree::destroyDeferred()
{
    // In the order they were taken out of the tree, so chunks go and pool groups come
    // free in the order they would have one by one. Leaving a slot, letting a chunk go
    // and resetting read lines all over memory: the nodes a few places on are fetched,
    // then what they point to and where the chunk source keeps their chunks, then their
    // places in their slots, while this one goes.
    constexpr size_t kNodesAhead = 8, kPointeesAhead = 4, kSlotPlacesAhead = 2;
    // Destroying a node leaves the vector as it is: its start is read once.
    const size_t count = mDeferred.size();
    PlanetNode* const* nodes = mDeferred.data();
    for (size_t i = 0; i < count; ++i) {
        if (i + kNodesAhead < count)
            prefetchForDestroy(nodes[i + kNodesAhead]);
        if (i + kPointeesAhead < count)
            nodes[i + kPointeesAhead]->prefetchRelease();
        if (i + kSlotPlacesAhead < count)
            nodes[i + kSlotPlacesAhead]->prefetchSlotPlace();
        nodes[i]->destroy();
    }
    mDeferred.clear();
}

void PlanetNodeTree::destroyDescendants(PlanetNode* top)
{
    // Each node after its descendants, siblings in order, as destroyNode would take
    // them one by one; walked through the parent links and the sibling groups, without
    // a call per node. The four of a group lie side by side: their lines are fetched
    // together when the walk goes down into them (destroyDeferred fetches what they
    // point to).
    PlanetNode* node = top->child(0);
    if (!node)
        return;
    prefetchGroupForDestroy(node);
    for (;;) {
        while (PlanetNode* first = node->child(0)) {
            prefetchGroupForDestroy(first);
            node = first;
            // The walk goes down the first of the four at once; the groups below the
            // other three, which it reaches later, are fetched now (their links
            // arrive with the first's).
#pragma GCC unroll 3
            for (uint32_t i = 1; i < 4; ++i)
                if (const PlanetNode* below = first[i].child(0))
                    prefetchGroupForDestroy(below);
        }
        // A node whose descendants are gone; then its next sibling's descendants, or,
        // after the last of the four, their parent.
        for (;;) {
            unlink(node);
            mDeferred.push_back(node);
            if (node->childIndex() < 3) {
                ++node;
                break;
            }
            node = node->parent();
            node->clearChildren();
            if (node == top)
                return;
        }
    }
}

void PlanetNodeTree::destroyTree(PlanetNode* node)
{
    while (node->parent())
        node = node->parent();
    destroyNode(node);
}

void PlanetNodeTree::destroyAll()
{
    mCandidates.clear();
    splice(mLeaves, mNewLeaves);
    while (mMerges)
        destroyTree(mMerges);
    while (mLeaves)
        destroyTree(mLeaves);
    destroyDeferred();
    mPendingRoots = 0;
    mFirstPending = nullptr;
    mLoadedInUpdate = false;
}

bool makeRootNodes(const BaseShape& shape, PlanetNodeContext& context, std::vector<PlanetNode*>& out)
{
    for (uint32_t face = 0; face < shape.getFaceCount(); ++face) {
        ZMath::Vec4f positions[3];
        ZMath::Vec2<float> texCoords[3];
        uint8_t group = 0;
        shape.getFacePositions(face, positions[0], positions[1], positions[2]);
        shape.getFaceTexCoords(face, texCoords[0], texCoords[1], texCoords[2]);
        shape.getFaceGroup(face, group);
        PlanetNode* node = context.pool->allocate();
        if (!node)
            return false;
        PlanetNodeCorner corners[3];
        for (int i = 0; i < 3; ++i) {
            ZMath::normalize(corners[i].position, positions[i].xyz());
            corners[i].u = texCoords[i].x;
            corners[i].v = texCoords[i].y;
        }
        node->initialise(corners, nullptr, PlanetNode::kRootChildIndex, group);
        out.push_back(node);
    }
    return true;
}

} // namespace HV
