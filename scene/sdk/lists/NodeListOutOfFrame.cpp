// The node list's updates outside the frame: the zone's own forced update, a node
// updated at once after the queued nodes it reads, the box of a list that has
// registered nothing yet, and the search for the nodes that read a node.
#include <algorithm>
#include <span>

#include "ContextImpl.h"
#include "NodeList.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/CollectObjects.h"
#include "zutils/LogSite.h"

namespace ZScene {

// Returns the former mUpdating, which the caller hands to endOutOfFrame, so updates can nest: a
// node's update may itself start another one out of the frame.
bool NodeList::beginOutOfFrame()
{
    const bool was = mUpdating;
    mUpdating = true;
    return was;
}

void NodeList::endOutOfFrame(bool wasUpdating)
{
    // A nested update leaves the flag set and the removed records allocated, because the outer
    // update may still hold pointers to them.
    if (wasUpdating)
        return;
    mUpdating = false;
    freeDeferred();
}

// The union of what the intersection set and the render list hold.
void NodeList::boxOfRegistrations(UpdateState& state)
{
    ZMath::Box4f box = mIntersections.box();
    if (mRenderList) {
        ZMath::Box3f listed;
        if (ZUtils::succeeded(mRenderList->getBoundingBox(listed)) && listed.valid())
            box.add(listed);
    }
    // With nothing registered, state.box keeps its former value, so hasBox must be read first.
    state.hasBox = box.valid();
    if (state.hasBox)
        state.box = ZMath::Box3f(box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z);
}

void NodeList::updateAll(UpdateState& state)
{
    auto context = ZUtils::make<ContextImpl>(ZUtils::Time(0));
    context->setForced(true);
    std::vector<NodeRecord*> pending;
    // The list is emptied and the bits cleared before any node runs, so a request made during the
    // update goes into the new mPending and not into the list being walked.
    pending.swap(mPending);
    for (NodeRecord* record : pending)
        record->flags &= uint16_t(~kRecordPending);
    const bool wasUpdating = beginOutOfFrame();
    updateRecords(pending, context.get(), 0.0f, kForceAll, nullptr);
    endOutOfFrame(wasUpdating);
    boxOfRegistrations(state);
}

void NodeList::updateNodes(Node* node, UpdateState& state)
{
    NodeRecord* record = recordOf(node);
    if (!record) {
        Z_LOG_WARNING("scene", "Node doesn't have a valid context, forceUpdate failed");
        return;
    }
    const bool wasStale = mStale;
    if (wasStale && !mUpdating) {
        rebuildDependencies();
        // The list stays marked stale although it was just rebuilt here, so a later check of
        // mStale still sees the change.
        mStale = true;
    }
    // The node, then level by level the queued records its inputs read, each once.
    std::vector<NodeRecord*> collected;
    // A node that isn't pending leaves the list empty: nothing is updated, its sources included,
    // and only the box is filled in.
    if (record->flags & kRecordPending)
        collected.push_back(record);
    // Indexed because the list grows while it is walked. A source that isn't pending ends its
    // path, so pending records behind it are not reached.
    for (size_t i = 0; i < collected.size(); ++i)
        for (NodeRecord* source : collected[i]->sources)
            if ((source->flags & kRecordPending) &&
                std::find(collected.begin(), collected.end(), source) == collected.end())
                collected.push_back(source);
    auto context = ZUtils::make<ContextImpl>(ZUtils::Time(0));
    context->setForced(true);
    const bool wasUpdating = beginOutOfFrame();
    // Backwards, so sources come first: if A reads B and B reads C, all pending, the list is A, B,
    // C and the updates run C, B, A.
    for (size_t i = collected.size(); i-- > 0;) {
        NodeRecord* current = collected[i];
        // An earlier node's update may have removed this record; its memory lasts until
        // endOutOfFrame, so the flag can still be read.
        if (current->flags & kRecordRemoved)
            continue;
        current->flags &= uint16_t(~kRecordPending);
        erase(mPending, current);
        // A newly added node has its inputs linked and is activated before its first update;
        // leaving mAdded keeps this from being done twice.
        if (std::find(mAdded.begin(), mAdded.end(), current) != mAdded.end()) {
            erase(mAdded, current);
            checkInputs(current);
            current->node->activate();
        } else if (std::find(mReactivate.begin(), mReactivate.end(), current) != mReactivate.end()) {
            erase(mReactivate, current);
            current->node->activate();
        }
        updateRecord(current, context.get(), 0.0f, kForceAll, nullptr);
    }
    endOutOfFrame(wasUpdating);
    boxOfRegistrations(state);
}

void NodeList::updateEveryRecord()
{
    const bool wasStale = mStale;
    if (wasStale && !mUpdating) {
        rebuildDependencies();
        mStale = true;
    }
    if (mHost)
        mHost->placeRoot();
    auto context = ZUtils::make<ContextImpl>(ZUtils::Time(0));
    context->setForced(true);
    // A copy, since a node's update may change mOrder during the walk.
    std::vector<NodeRecord*> order = mOrder;
    const bool wasUpdating = beginOutOfFrame();
    updateRecords(order, context.get(), 0.0f, kForceAll, nullptr);
    endOutOfFrame(wasUpdating);
}

ZUtils::Result NodeList::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    // While an update runs, the union of the boxes known so far is returned, which also keeps a
    // node that asks for the box from starting the full update again.
    if (mIntersections.size() == 0 && (!mRenderList || mRenderList->isEmpty()) && !mUpdating) {
        mZone->requestUpdate();
        updateEveryRecord();
    }
    box = unionOfWorldBoxes().box;
    // The boxes are already in world space, hence the identity.
    matrix = ZMath::Matrix4f::identity;
    return ZUtils::kSuccess;
}

ZUtils::Result NodeList::findDependentNodes(Node* node, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    NodeRecord* record = recordOf(node);
    if (!record)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    const bool wasStale = mStale;
    if (wasStale && !mUpdating) {
        rebuildDependencies();
        mStale = true;
    } else {
        // Nodes added since the last frame have not had their inputs linked yet.
        for (NodeRecord* added : mAdded)
            checkInputs(added);
    }
    std::vector<NodeRecord*> collected{record};
    // The list is both queue and visited set, so shared dependants appear once and cycles end: if
    // B and C read A and D reads both, A gives B, C, D.
    for (size_t i = 0; i < collected.size(); ++i)
        for (NodeRecord* dependant : collected[i]->dependants)
            if (std::find(collected.begin(), collected.end(), dependant) == collected.end())
                collected.push_back(dependant);
    // The node itself, first, is not among its dependants.
    return ZUtils::collectObjects(
        std::span<NodeRecord* const>(collected).subspan(1),
        [](const NodeRecord* dependant) { return dependant->node.get(); }, out);
}

} // namespace ZScene
