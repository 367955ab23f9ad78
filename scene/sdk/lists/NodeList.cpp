// The node list of a zone: one record per node, their world boxes, the update order
// that follows the links between nodes, and the stored form.
//
// What is where: logging and box helpers; construction, deferred frees and retired
// nodes; world boxes; adding nodes and update requests; scheduling along dependants
// and reach (buildReach, checkInputs, rebuildDependencies); the update pass; removing
// and freeing nodes, input changes; activation and clearing; the stored form.
#include "NodeList.h"

#include <stdio.h>

#include <algorithm>
#include <string>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zio/StoredLinks.h"
#include "zscene/NodeInputs.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zstore/ObjectName.h"
#include "zutils/CollectObjects.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// How many records ahead the loops over records ask for memory: far enough for a load
// from main memory to arrive, a loop that does little per record looking further.
constexpr size_t kLookAhead = 8;
constexpr size_t kFarLookAhead = 32;

// The bytes of a node object loaded ahead of its update: node objects (bases, attribute
// tables, matrices) span a few hundred bytes, all of which an update may read.
constexpr size_t kNodeBytes = 512;

void prefetchNode(const Node* node)
{
    const char* bytes = reinterpret_cast<const char*>(node);
    for (size_t offset = 0; offset < kNodeBytes; offset += 64)
        __builtin_prefetch(bytes + offset, 1);
}

// The object's name in its database, or "<unnamed>".
std::string databaseName(ZUtils::Unknown* object)
{
    const char* name = ZStore::objectName(object);
    return name && *name ? name : "<unnamed>";
}

ZUtils::Result raiseInputFault(ZUtils::Result code, const char* format, ZUtils::Unknown* first, ZUtils::Unknown* second,
                               ZUtils::Unknown* third, ZUtils::Unknown* fourth = nullptr)
{
    char text[512];
    snprintf(text, sizeof text, format, databaseName(first).c_str(), databaseName(second).c_str(),
             databaseName(third).c_str(), databaseName(fourth).c_str());
    return ZUtils::raiseError(code, text, sceneCategory().id());
}

void unite(ZMath::Box3f& box, const ZMath::Box3f& other)
{
    box.min.x = std::min(box.min.x, other.min.x);
    box.min.y = std::min(box.min.y, other.min.y);
    box.min.z = std::min(box.min.z, other.min.z);
    box.max.x = floatMax(box.max.x, other.max.x);
    box.max.y = floatMax(box.max.y, other.max.y);
    box.max.z = floatMax(box.max.z, other.max.z);
}

template <class List>
void addOnce(List& list, NodeRecord* record)
{
    if (std::find(list.begin(), list.end(), record) == list.end())
        list.push_back(record);
}

} // namespace

NodeList::NodeList(Container* zone, NodeListHost* host) : mZone(zone), mHost(host)
{
    ZUtils::CPseudoRandomGenerator random;
    mRandom = random;
    mOldOverlaps.reserve(10);
    mNewOverlaps.reserve(10);
}

NodeList::~NodeList()
{
    clear();
}

float NodeList::randomFraction()
{
    return mRandom ? mRandom->nextFloat() : 0.5f;
}

void NodeList::freeDeferred()
{
    std::vector<NodeRecord*> gone;
    gone.swap(mDeferred);
    for (NodeRecord* record : gone) {
        erase(mOrder, record);
        erase(mFrameLists[0], record);
        erase(mFrameLists[1], record);
        erase(mPending, record);
        releaseRecord(record);
    }
    releaseRetiredNodes();
}

// A node whose update is running may be the node of a record freed meanwhile: nodes are
// let go only when no node update runs.
void NodeList::releaseRecord(NodeRecord* record)
{
    if (record->hasWorldBox)
        --mBoxedCount;
    if (mNodeUpdates > 0 && record->node)
        mRetiredNodes.push_back(std::move(record->node));
    mPool.free(record);
}

void NodeList::releaseRetiredNodes()
{
    if (mNodeUpdates == 0 && !mRetiredNodes.empty())
        mRetiredNodes.clear();
}

void NodeList::setWorldBox(NodeRecord* record, const ZMath::Box3f& box)
{
    if (!record->hasWorldBox)
        ++mBoxedCount;
    record->worldBox = box;
    record->hasWorldBox = true;
}

void NodeList::dropWorldBox(NodeRecord* record)
{
    if (record->hasWorldBox)
        --mBoxedCount;
    record->hasWorldBox = false;
}

UpdateState NodeList::unionOfWorldBoxes() const
{
    UpdateState total;
    if (mBoxedCount == 0)
        return total;
    for (const NodeRecord* record : mRecords)
        if (record->hasWorldBox) {
            unite(total.box, record->worldBox);
            total.hasBox = true;
        }
    return total;
}

// Keeps what belongs to the record's place in the lists and asks the node again for
// the interfaces it takes part with.
void NodeList::refreshInterfaces(NodeRecord* record)
{
    record->flags &= kRecordRemoved | kRecordTransient | kRecordQueued | kRecordPending;
    record->motion.hasFatBox = false;
    record->renderable = nullptr;
    record->intersectable = nullptr;
    record->overlappable = nullptr;
    Node* node = record->node.get();
    if (ZUtils::succeeded(record->intersectable.query(node)))
        record->flags |= kRecordIntersects;
    if (ZUtils::succeeded(record->renderable.query(node)))
        record->flags |= kRecordDraws;
    if (ZUtils::succeeded(record->overlappable.query(node)))
        record->flags |= kRecordOverlaps;
}

bool NodeList::holds(const Node* node) const
{
    return recordOf(node) != nullptr;
}

NodeRecord* NodeList::recordOf(const Node* node) const
{
    if (!node)
        return nullptr;
    NodeRecord* record = liveRecord(const_cast<Node*>(node)->getContainerEntry());
    return record && record->node.get() == node ? record : nullptr;
}

ZUtils::Result NodeList::addNode(Node* node, bool transient)
{
    if (!node)
        return ZUtils::raiseError(ZUtils::kFailure, "Cannot add a null node to the container", sceneCategory().id());
    NodeRecord* record = mPool.make();
    record->node = node;
    refreshInterfaces(record);
    record->transient = transient;
    if (transient) {
        record->flags |= kRecordTransient;
        ++mTransientCount;
    } else {
        markModified(mZone);
    }
    record->live = true;
    linksChanged();
    mRecords.push_back(record);
    mOrder.push_back(record);
    node->setContainerEntry(record);
    if (!mStale)
        mAdded.push_back(record);
    else if (mActive)
        mReactivate.push_back(record);
    node->setContainer(mZone);
    mZone->onChildChanged(node, 1, record);
    return ZUtils::kSuccess;
}

ZUtils::Result NodeList::requestUpdate(ContainerEntry* entry)
{
    NodeRecord* record = liveRecord(entry);
    if (!record)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    if (mStale) {
        record->flags |= kRecordPending;
        return ZUtils::kSuccess;
    }
    schedule(record, kRecordPending | kRecordQueued, mFrameLists[mCurrent]);
    return ZUtils::kSuccess;
}

// Depth first: the record, then everything that reads it. Each walk (pending, queued)
// stops at a record that holds its bit already, so input cycles end; a path goes on
// while one of them does, and each list gets its records in the order its own walk
// would give them.
void NodeList::schedule(NodeRecord* record, uint16_t walks, std::vector<NodeRecord*>& queue)
{
    if (!mReachValid && mStepsWithoutReach >= mRecords.size())
        buildReach();
    if (mReachValid)
        walkReach(record, walks, queue);
    else
        walkDependants(record, walks, queue);
}

uint16_t NodeList::scheduleStep(NodeRecord* current, uint16_t walks, bool viaSource, std::vector<NodeRecord*>& queue)
{
    uint16_t going = 0;
    if ((walks & kRecordPending) && !(current->flags & kRecordPending)) {
        mPending.push_back(current);
        current->flags |= kRecordPending;
        going |= kRecordPending;
        if (viaSource)
            current->node->invalidate();
    }
    if (walks & kRecordQueued) {
        if (!(current->flags & kRecordQueued)) {
            queue.push_back(current);
            current->flags |= kRecordQueued;
            going |= kRecordQueued;
        }
        if (viaSource)
            current->flags |= kRecordForced;
    }
    return going;
}

void NodeList::walkDependants(NodeRecord* record, uint16_t walks, std::vector<NodeRecord*>& queue)
{
    std::vector<ScheduleStep>& stack = mScheduleStack;
    stack.clear();
    stack.push_back(ScheduleStep{record, walks, false});
    while (!stack.empty()) {
        const ScheduleStep step = stack.back();
        stack.pop_back();
        ++mStepsWithoutReach;
        NodeRecord* current = step.record;
        const uint16_t going = scheduleStep(current, step.walks, step.viaSource, queue);
        if (!going)
            continue;
        for (auto it = current->dependants.rbegin(); it != current->dependants.rend(); ++it) {
            __builtin_prefetch(*it);
            stack.push_back(ScheduleStep{*it, going, true});
        }
    }
}

// The record's run of the reach order is what walkDependants visits from it: a record
// that no walk passes skips its own run; the walks going on past a record hold for its
// run.
void NodeList::walkReach(NodeRecord* record, uint16_t walks, std::vector<NodeRecord*>& queue)
{
    const uint16_t first = scheduleStep(record, walks, false, queue);
    if (!first)
        return;
    const uint32_t begin = record->reachAt;
    const uint32_t end = mReachEnd[begin];
    std::vector<ReachRun>& runs = mReachRuns;
    runs.clear();
    runs.push_back(ReachRun{end, first});
    for (uint32_t i = begin + 1; i < end;) {
        while (runs.back().end <= i)
            runs.pop_back();
        if (i + kFarLookAhead < end)
            __builtin_prefetch(mReach[i + kFarLookAhead], 1);
        if (i + kFarLookAhead / 2 < end)
            __builtin_prefetch(mReach[i + kFarLookAhead / 2]->node.get());
        const uint16_t going = scheduleStep(mReach[i], runs.back().walks, true, queue);
        if (!going) {
            i = mReachEnd[i];
            continue;
        }
        runs.push_back(ReachRun{mReachEnd[i], going});
        ++i;
    }
}

void NodeList::linksChanged()
{
    mReachValid = false;
    mStepsWithoutReach = 0;
    mReach.clear();
    mReachEnd.clear();
}

void NodeList::buildReach()
{
    mStepsWithoutReach = 0;
    mReach.clear();
    mReachEnd.clear();
    for (const NodeRecord* record : mRecords)
        if (record->sources.size() > 1)
            return;
    mReach.reserve(mRecords.size());
    mReachEnd.reserve(mRecords.size());
    std::vector<std::pair<NodeRecord*, size_t>> stack;
    for (NodeRecord* top : mRecords) {
        if (!top->sources.empty())
            continue;
        stack.emplace_back(top, 0);
        top->reachAt = uint32_t(mReach.size());
        mReach.push_back(top);
        mReachEnd.push_back(0);
        while (!stack.empty()) {
            auto& [current, next] = stack.back();
            if (next < current->dependants.size()) {
                NodeRecord* dependant = current->dependants[next++];
                dependant->reachAt = uint32_t(mReach.size());
                mReach.push_back(dependant);
                mReachEnd.push_back(0);
                stack.emplace_back(dependant, 0);
                continue;
            }
            mReachEnd[current->reachAt] = uint32_t(mReach.size());
            stack.pop_back();
        }
    }
    // Records on an input cycle are reached from no record that reads none.
    mReachValid = mReach.size() == mRecords.size();
    if (!mReachValid) {
        mReach.clear();
        mReachEnd.clear();
    }
}

ZUtils::Result NodeList::checkInputs(NodeRecord* record)
{
    linksChanged();
    Node* node = record->node.get();
    for (const ZUtils::SymbolPlusSlot& input : inputsOf(node)) {
        ZUtils::Ptr<Node> source;
        uint32_t sourceId = 0, sourceSlot = 0;
        if (ZUtils::failed(node->getInput(input.symbol, input.slot, source.put(), &sourceId, &sourceSlot)) || !source)
            continue;
        ZUtils::Ptr<Container> container;
        source->getContainer(container.put());
        if (container.get() != mZone)
            return raiseInputFault(kNotAChild, "Node %s references a parent node %s, from %s, not in this zone (%s)",
                                   node, source.get(), container.get(), mZone);
        NodeRecord* sourceRecord = recordOf(source.get());
        if (!sourceRecord)
            return raiseInputFault(ZUtils::kFailure, "Node %s references a parent node %s, from %s, that is not valid",
                                   node, source.get(), container.get());
        if (!(record->flags & kRecordTransient) && (sourceRecord->flags & kRecordTransient))
            return raiseInputFault(kNotAChild, "Non transient Node %s references transient parent node %s, from %s",
                                   node, source.get(), container.get());
        if (sourceRecord == record)
            return raiseInputFault(ZUtils::kFailure, "Node %s has inputs that reference itself in %s", node, mZone,
                                   nullptr);
        addOnce(sourceRecord->dependants, record);
        addOnce(record->sources, sourceRecord);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result NodeList::rebuildDependencies()
{
    if (mUpdating)
        return ZUtils::raiseError(ZUtils::kFailure, "Cannot update while updating a Zone", sceneCategory().id());
    if (!mStale)
        return ZUtils::kSuccess;
    linksChanged();
    for (NodeRecord* record : mRecords) {
        record->sources.clear();
        record->dependants.clear();
    }
    // Every record's links are checked; a faulty input is left out of the order and the
    // first fault is returned.
    ZUtils::Result first = ZUtils::kSuccess;
    for (NodeRecord* record : mRecords) {
        ZUtils::Result checked = checkInputs(record);
        if (ZUtils::failed(checked) && ZUtils::succeeded(first))
            first = checked;
    }
    mReactivate.insert(mReactivate.end(), mAdded.begin(), mAdded.end());
    mAdded.clear();

    // Post-order walk over the sources, iterative so that long chains do not exhaust
    // the stack; a record met again while its walk is open belongs to a cycle and is
    // placed where the walk closes it.
    mOrder.clear();
    mOrder.reserve(mRecords.size());
    enum : uint8_t { kUnseen, kOpen, kPlaced };
    for (NodeRecord* record : mRecords)
        record->walkMark = kUnseen;
    std::vector<std::pair<NodeRecord*, size_t>> stack;
    for (NodeRecord* start : mRecords) {
        if (start->walkMark != kUnseen)
            continue;
        stack.emplace_back(start, 0);
        start->walkMark = kOpen;
        while (!stack.empty()) {
            auto& [record, next] = stack.back();
            if (next < record->sources.size()) {
                NodeRecord* source = record->sources[next++];
                if (source->walkMark == kUnseen) {
                    source->walkMark = kOpen;
                    stack.emplace_back(source, 0);
                }
                continue;
            }
            record->walkMark = kPlaced;
            mOrder.push_back(record);
            stack.pop_back();
        }
    }
    mStale = false;
    return first;
}

void NodeList::ensureRenderList()
{
    if (mRenderList)
        return;
    ZUtils::Ptr<RenderList> list;
    if (ZUtils::succeeded(list.create(mRecords.size() < 17 ? CSimpleRenderList::kCLSID : CAABBTree::kCLSID)))
        mRenderList = list;
}

void NodeList::update(UpdateContext* context, UpdateState& state, uint32_t flags)
{
    if (mUpdating) {
        ZUtils::raiseError(ZUtils::kFailure, "Cannot update while updating a Zone", sceneCategory().id());
        return;
    }
    const float timeStep = context ? context->getTimeStep() : 0.0f;
    if (mStale) {
        rebuildDependencies();
        flags |= kForceAll;
    }
    ensureRenderList();
    std::vector<NodeRecord*> added;
    added.swap(mAdded);
    for (NodeRecord* record : added) {
        checkInputs(record);
        record->node->activate();
    }
    for (NodeRecord* record : added)
        requestUpdate(record);
    std::vector<NodeRecord*> reactivate;
    reactivate.swap(mReactivate);
    for (NodeRecord* record : reactivate)
        record->node->activate();
    for (NodeRecord* record : reactivate)
        requestUpdate(record);

    mUpdating = true;
    const bool forced = (flags & kForceAll) != 0;
    const uint8_t processed = mCurrent;
    std::vector<NodeRecord*> work;
    if (forced)
        work = mOrder;
    else
        work.swap(mFrameLists[processed]);
    mCurrent ^= 1;
    mPending.clear();
    for (size_t i = 0; i < work.size(); ++i) {
        if (i + kFarLookAhead < work.size())
            __builtin_prefetch(work[i + kFarLookAhead], 1);
        work[i]->flags &= uint16_t(~(kRecordPending | kRecordQueued));
    }
    const uint32_t updated = updateRecords(work, context, timeStep, flags, &mFrameLists[mCurrent]);
    if (!mUpdating) {
        // The list was cleared by a node's update: its records are gone.
        freeDeferred();
        state.wantsUpdate = true;
        state.hasBox = false;
        return;
    }
    // Nodes of nested containers follow their boxes for the overlap index only.
    for (size_t i = 0; i < mForeign.size(); ++i) {
        NodeRecord* foreign = mForeign[i];
        if (foreign->flags & kRecordRemoved)
            continue;
        ZMath::Box3f box;
        ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
        if (ZUtils::succeeded(foreign->node->getBoundingBox(box, matrix)) && box.valid()) {
            ZMath::Box4f world(box.transform(matrix));
            fatBoxStep(foreign, &world, timeStep, false);
        } else {
            fatBoxStep(foreign, nullptr, timeStep, false);
        }
    }
    if (double(mIndexChanges) > 1.05 * double(mRecords.size() + mForeign.size())) {
        mIndex.rebuild();
        mIndexChanges = 0;
    }
    if (context)
        context->setUpdateCount(context->getUpdateCount() + updated);
    // The processed list gives its storage back, so that frames allocate nothing.
    mFrameLists[processed].clear();
    if (!forced && mFrameLists[processed].capacity() < work.capacity()) {
        work.clear();
        mFrameLists[processed].swap(work);
    }
    freeDeferred();

    const UpdateState total = unionOfWorldBoxes();
    state.box = total.box;
    state.hasBox = total.hasBox;
    state.wantsUpdate = !mFrameLists[mCurrent].empty();
    mUpdating = false;
}

// The records are visited in an order unrelated to where they lie: each record is asked
// for a few steps before its node, and its node a few steps before its update, so that
// their loads overlap instead of waiting one after the other.
uint32_t NodeList::updateRecords(const std::vector<NodeRecord*>& list, UpdateContext* context, float timeStep,
                                 uint32_t flags, std::vector<NodeRecord*>* next)
{
    uint32_t updated = 0;
    const size_t count = list.size();
    for (size_t i = 0; i < count && mUpdating; ++i) {
        if (i + 2 * kLookAhead < count)
            __builtin_prefetch(list[i + 2 * kLookAhead], 1);
        if (i + kLookAhead < count)
            prefetchNode(list[i + kLookAhead]->node.get());
        if (updateRecord(list[i], context, timeStep, flags, next))
            ++updated;
    }
    return updated;
}

bool NodeList::updateRecord(NodeRecord* record, UpdateContext* context, float timeStep, uint32_t flags,
                            std::vector<NodeRecord*>* next)
{
    if (record->flags & kRecordRemoved)
        return false;
    if (record->flags & kRecordForced) {
        record->flags &= uint16_t(~kRecordForced);
        flags |= kForceAll;
    }
    UpdateState state;
    // The node is held by its record, or by the retired nodes once that is freed.
    ++mNodeUpdates;
    record->node->update(context, state, flags);
    --mNodeUpdates;
    releaseRetiredNodes();
    if (record->flags & kRecordRemoved)
        return true;
    if (record->flags & (kRecordIndexed | kRecordOverlaps | kRecordDraws | kRecordIntersects)) {
        if (state.hasBox) {
            ZMath::Box4f box(state.box);
            fatBoxStep(record, &box, timeStep, false);
        } else {
            fatBoxStep(record, nullptr, timeStep, false);
        }
    } else if (state.hasBox) {
        setWorldBox(record, state.box);
    }
    if (state.wantsUpdate && next)
        schedule(record, kRecordQueued, *next);
    return true;
}

ZUtils::Result NodeList::removeNode(Node* node, bool* persistedWent)
{
    *persistedWent = false;
    NodeRecord* record = recordOf(node);
    if (!record)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    if (mStale && !mUpdating)
        rebuildDependencies();
    else if (std::find(mAdded.begin(), mAdded.end(), record) != mAdded.end())
        checkInputs(record);

    linksChanged();
    // The record and, breadth first, everything that reads it.
    std::vector<NodeRecord*> going{record};
    for (size_t i = 0; i < going.size(); ++i)
        for (NodeRecord* dependant : going[i]->dependants)
            if (!(dependant->flags & kRecordRemoved) && std::find(going.begin(), going.end(), dependant) == going.end())
                going.push_back(dependant);
    // Nodes told of ended pairs may remove nodes in turn: records are freed at the end.
    const bool wasUpdating = beginOutOfFrame();
    for (NodeRecord* gone : going) {
        if (gone->flags & kRecordRemoved)
            continue;
        ZUtils::Ptr<Node> held = gone->node;
        if (mActive)
            held->deactivate();
        for (NodeRecord* source : gone->sources)
            erase(source->dependants, gone);
        for (NodeRecord* dependant : gone->dependants)
            erase(dependant->sources, gone);
        gone->sources.clear();
        gone->dependants.clear();
        held->setContainerEntry(nullptr);
        gone->live = false;
        withdrawRegistrations(gone);
        gone->flags |= kRecordRemoved;
        if (gone->flags & kRecordTransient)
            --mTransientCount;
        else
            *persistedWent = true;
        held->setContainer(nullptr);
        erase(mAdded, gone);
        erase(mReactivate, gone);
        freeRecord(gone);
    }
    endOutOfFrame(wasUpdating);
    if (*persistedWent)
        markModified(mZone);
    if (mHost)
        mHost->nodesChanged();
    return ZUtils::kSuccess;
}

// Takes the record out of the records; while updating it keeps its place in the lists
// (without its node) until the update ends.
void NodeList::freeRecord(NodeRecord* record)
{
    auto it = std::find(mRecords.begin(), mRecords.end(), record);
    if (it == mRecords.end())
        return;
    mRecords.erase(it);
    if (mUpdating) {
        mRetiredNodes.push_back(std::move(record->node));
        record->renderable = nullptr;
        record->intersectable = nullptr;
        record->overlappable = nullptr;
        mDeferred.push_back(record);
        return;
    }
    erase(mOrder, record);
    erase(mFrameLists[0], record);
    erase(mFrameLists[1], record);
    erase(mPending, record);
    releaseRecord(record);
}

ZUtils::Result NodeList::inputChanged(Node* oldSource, Node* newSource, ContainerEntry* entry)
{
    NodeRecord* record = liveRecord(entry);
    if (!record)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    linksChanged();
    if (NodeRecord* old = recordOf(oldSource)) {
        erase(old->dependants, record);
        erase(record->sources, old);
    }
    if (NodeRecord* fresh = recordOf(newSource)) {
        addOnce(fresh->dependants, record);
        addOnce(record->sources, fresh);
    }
    if (!mStale) {
        if (!record->dependants.empty()) {
            mZone->invalidate();
            mStale = true;
        } else {
            erase(mOrder, record);
            mOrder.push_back(record);
            if (record->flags & kRecordQueued)
                erase(mFrameLists[mCurrent], record);
            if (record->flags & kRecordPending)
                erase(mPending, record);
            record->flags &= uint16_t(~(kRecordQueued | kRecordPending));
            mZone->onChildChanged(record->node.get(), 1, record);
        }
    }
    const bool wasUpdating = beginOutOfFrame();
    if (record->flags & kRecordFatBox)
        moveRegistrations(record, &record->motion.fatBox, nullptr);
    record->flags &= uint16_t(~kRecordFatBox);
    record->motion.hasFatBox = false;
    endOutOfFrame(wasUpdating);
    return ZUtils::kSuccess;
}

// Nodes may add or remove nodes while they are activated or deactivated (a placeholder
// brings its instance in and takes it out): the walks go over the nodes held at their
// start and skip those that left meanwhile; nodes added during the walk are activated
// with the next update, as any node added to an active list.
std::vector<ZUtils::Ptr<Node>> NodeList::heldNodes() const
{
    std::vector<ZUtils::Ptr<Node>> nodes;
    nodes.reserve(mRecords.size());
    for (const NodeRecord* record : mRecords)
        nodes.push_back(record->node);
    return nodes;
}

void NodeList::activate()
{
    ensureRenderList();
    mActive = true;
    mReactivate.clear();
    for (const ZUtils::Ptr<Node>& node : heldNodes())
        if (recordOf(node.get()))
            node->activate();
}

void NodeList::deactivate()
{
    for (const ZUtils::Ptr<Node>& node : heldNodes())
        if (recordOf(node.get()))
            node->deactivate();
    mActive = false;
}

void NodeList::clear()
{
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    linksChanged();
    // The nodes leave first, so that nodes told of ended pairs cannot reach these records.
    // A record read from a stored list whose node never came (its loading failed, and
    // the list's post-load step never ran) has no node.
    for (NodeRecord* record : mRecords) {
        if (!record->node)
            continue;
        record->node->setContainerEntry(nullptr);
        record->node->setContainer(nullptr);
        record->live = false;
    }
    for (size_t i = 0; i < mRecords.size(); ++i) {
        withdrawRegistrations(mRecords[i]);
        mRecords[i]->flags |= kRecordRemoved;
    }
    for (size_t i = 0; i < mForeign.size(); ++i)
        withdrawRegistrations(mForeign[i]);
    for (NodeRecord* record : mForeign)
        record->flags |= kRecordRemoved;
    if (wasUpdating) {
        // The running update stops at its next record and frees these.
        mDeferred.insert(mDeferred.end(), mRecords.begin(), mRecords.end());
        mDeferred.insert(mDeferred.end(), mForeign.begin(), mForeign.end());
    } else {
        for (NodeRecord* record : mRecords)
            releaseRecord(record);
        for (NodeRecord* record : mForeign)
            releaseRecord(record);
    }
    mRecords.clear();
    mForeign.clear();
    mOrder.clear();
    mFrameLists[0].clear();
    mFrameLists[1].clear();
    mPending.clear();
    mAdded.clear();
    mReactivate.clear();
    mTransientCount = 0;
    mCurrent = 0;
    mIntersections.clear();
    if (mRenderList)
        mRenderList->clear();
    mIndex.clear();
    mIndexChanges = 0;
    mUpdating = false;
    mStale = true;
}

ZUtils::Result NodeList::getNodes(ZUtils::UnknownCollector** out)
{
    return ZUtils::collectObjects(
        mRecords, [](const NodeRecord* record) { return record->node.get(); }, out);
}

// A zone's nodes are its children (link kind 1): a copy of the zone that follows
// children copies them with it, so the zone reached first in a copy does not list
// nodes that are not copied yet as links back into the source.
constexpr uint32_t kNodeLinkMask = 1;

ZUtils::Result NodeList::persist(ZIO::Codec* codec)
{
    if (!codec->isReading()) {
        uint32_t size = uint32_t(mRecords.size() - mTransientCount);
        ZUtils::Result result = codec->codeUInt32("size", &size);
        for (NodeRecord* record : mRecords) {
            if (ZUtils::failed(result))
                return result;
            if (record->flags & kRecordTransient)
                continue;
            result = ZIO::codeObjectLink(codec, "node", record->node, kNodeLinkMask);
        }
        return result;
    }
    uint32_t size = 0;
    ZUtils::Result result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    clear();
    for (uint32_t i = 0; i < size; ++i) {
        // A node stored as an object of its own may come later, from its own loader on
        // the background work queue: the record's slot stays valid until onLoaded.
        NodeRecord* record = mPool.make();
        const ZUtils::Result read = ZIO::codeObjectLink(codec, "node", record->node, kNodeLinkMask);
        if (ZUtils::failed(read)) {
            Z_LOG_WARNING("scene", "A node has failed to be read and got discarded");
            releaseRecord(record);
            // A node of a class not installed here is passed over; after any other
            // failure the stream is out of step and the list ends (a damaged count
            // would otherwise have every further node fail in turn).
            if (read == ZUtils::kClassNotAvailable)
                continue;
            break;
        }
        mOrder.push_back(record);
        mRecords.push_back(record);
    }
    return ZUtils::kSuccess;
}

void NodeList::onLoaded()
{
    linksChanged();
    for (size_t i = mRecords.size(); i-- > 0;) {
        if (mRecords[i]->node)
            continue;
        Z_LOG_WARNING("scene", "A node has failed to be read and got discarded");
        NodeRecord* dropped = mRecords[i];
        erase(mOrder, dropped);
        mRecords.erase(mRecords.begin() + ptrdiff_t(i));
        releaseRecord(dropped);
    }
    for (NodeRecord* record : mRecords) {
        Node* node = record->node.get();
        refreshInterfaces(record);
        record->live = true;
        node->setContainerEntry(record);
        node->setContainer(mZone);
        mZone->onChildChanged(node, 1, record);
    }
    mStale = true;
    mCurrent = 0;
    mIntersections.clear();
    if (mRenderList)
        mRenderList->clear();
    else
        ensureRenderList();
    mIndex.clear();
    mIndexChanges = 0;
}

} // namespace ZScene
