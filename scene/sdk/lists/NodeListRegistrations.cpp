// The node list's registrations: each node's renderable in the render list, its
// intersectable in the intersection set and its overlappable in the overlap index, all
// under the node's fat box, moved only when the node's world box leaves that box; and
// what is drawn, hit by rays and tracked for overlaps through them.
#include <float.h>

#include <algorithm>
#include <cmath>

#include "NodeList.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

ZMath::Box3f narrow(const ZMath::Box4f& box)
{
    return ZMath::Box3f(box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z);
}

// Whether the box is smaller on some axis than the world box registered last (a light
// whose range was cut): the fat box of the larger box still holds it, but keeps the
// pairs that it no longer reaches. Differences from rounding while a box moves are not
// taken for shrinking.
bool shrank(const ZMath::Box3f& last, const ZMath::Box4f& box)
{
    // The two boxes have different types, so their corners are spread into plain arrays that one
    // loop can compare axis by axis.
    const float lastMin[3] = {last.min.x, last.min.y, last.min.z};
    const float lastMax[3] = {last.max.x, last.max.y, last.max.z};
    const float min[3] = {box.min.x, box.min.y, box.min.z};
    const float max[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        const float lastExtent = lastMax[axis] - lastMin[axis];
        const float rounding =
            4.0f * FLT_EPSILON *
            std::max({std::fabs(lastMin[axis]), std::fabs(lastMax[axis]), std::fabs(min[axis]), std::fabs(max[axis])});
        // An axis has shrunk when it lost more than 1% of its former extent plus a rounding margin
        // that grows with the coordinates. From 0..10 the limit is just under 9.9: an extent of
        // 9.8 counts, 9.95 does not. Near coordinate 1,000,000 the margin alone is about 0.48, so
        // the same extent of 10 must lose about 0.58.
        if (max[axis] - min[axis] < lastExtent - 0.01f * lastExtent - rounding)
            return true;
    }
    return false;
}

bool contains(const std::vector<ZUtils::Ptr<Overlappable>>& list, const Overlappable* item)
{
    return std::any_of(list.begin(), list.end(),
                       [item](const ZUtils::Ptr<Overlappable>& held) { return held.get() == item; });
}

} // namespace

// Brings the registrations in line with the node's current box, null meaning that it has none. The
// lists are touched only when motion.step yields a new fat box or the box is gone; otherwise just
// the world box is stored.
void NodeList::fatBoxStep(NodeRecord* record, const ZMath::Box4f* box, float timeStep, bool force)
{
    if (!box) {
        // A record with a fat box is withdrawn from all it is registered in under that box. One
        // with neither a box nor a place in the render list is offered for drawing without a box.
        // One already listed without a box needs nothing.
        if (record->flags & kRecordFatBox)
            moveRegistrations(record, &record->motion.fatBox, nullptr);
        else if (!(record->flags & kRecordListed))
            moveRegistrations(record, nullptr, nullptr);
        dropWorldBox(record);
        record->flags &= uint16_t(~kRecordFatBox);
        record->motion.hasFatBox = false;
        return;
    }
    const bool hadFatBox = (record->flags & kRecordFatBox) != 0;
    record->motion.hasFatBox = hadFatBox;
    // Compares with the world box of the previous step, so it has to run before setWorldBox
    // replaces that box at the end.
    force = force || (hadFatBox && record->hasWorldBox && shrank(record->worldBox, *box));
    // step may overwrite motion.fatBox, while the removals below need the box the record was
    // registered under. The copy has a meaning only when hadFatBox is true.
    const ZMath::Box4f oldBox = record->motion.fatBox;
    // randomFraction is called only when there is no fat box yet, a new one is forced or the box
    // has left the old one; other steps pass a fixed 0.5.
    const bool leaves = !hadFatBox || force || !oldBox.contains(*box);
    if (record->motion.step(*box, timeStep, force, leaves ? randomFraction() : 0.5f)) {
        // Registered under the new box from here on: a node told of a pair below may
        // take this one out, which withdraws what is registered under it.
        const ZMath::Box4f newBox = record->motion.fatBox;
        record->flags |= kRecordFatBox;
        moveRegistrations(record, hadFatBox ? &oldBox : nullptr, &newBox);
        if (record->flags & kRecordRemoved)
            return;
    }
    setWorldBox(record, narrow(*box));
}

// Covers the two lists that need no search. The overlap index is left to moveRegistrations, which
// has to collect pairs around the insertion. kRecordListed is set only when the renderable really
// went into a list, so that a later removal matches it.
void NodeList::addToLists(NodeRecord* record, const ZMath::Box4f& box)
{
    if ((record->flags & kRecordIntersects) && record->intersectable)
        mIntersections.add(box, record->intersectable.get());
    if ((record->flags & kRecordDraws) && record->renderable && mRenderList) {
        mRenderList->add(&box, record->renderable.get());
        record->flags |= kRecordListed;
    }
}

// The box to name when the renderable is added to or removed from a render list; null stands for a
// renderable drawn without a box. The pointer leads into the record, so it follows later changes
// of motion.fatBox.
const ZMath::Box4f* NodeList::listedBox(const NodeRecord* record)
{
    return (record->flags & kRecordFatBox) ? &record->motion.fatBox : nullptr;
}

// Does nothing for a record that is not listed, so callers may call it again. The box has to be
// the one the renderable was added under, null included.
void NodeList::removeFromRenderList(NodeRecord* record, const ZMath::Box4f* box)
{
    if (!(record->flags & kRecordListed))
        return;
    if (mRenderList && record->renderable)
        mRenderList->remove(box, record->renderable.get());
    record->flags &= uint16_t(~kRecordListed);
}

void NodeList::overlapsOf(const ZMath::Box4f& box, const NodeRecord* record,
                          std::vector<ZUtils::Ptr<Overlappable>>& out)
{
    out.clear();
    // The record itself is left out, as a node makes no pair with itself. The results are held by
    // Ptr, so they outlive records that are released while the pairs are being told.
    mIndex.search(box, [&](NodeRecord* found) {
        if (found != record && found->overlappable)
            out.push_back(found->overlappable);
    });
}

// Tells both objects of every pair, except the pairs with the objects in `except`; stops
// when the record was taken out meanwhile (its removal told the pairs that remain).
void NodeList::pair(const NodeRecord* record, Overlappable* self, const std::vector<ZUtils::Ptr<Overlappable>>& others,
                    bool track, const std::vector<ZUtils::Ptr<Overlappable>>* except)
{
    for (const ZUtils::Ptr<Overlappable>& other : others) {
        // Tested on each turn because the track and untrack calls below run node code, which may
        // remove this record.
        if (record->flags & kRecordRemoved)
            return;
        if (except && contains(*except, other.get()))
            continue;
        if (track) {
            other->trackOverlap(self);
            self->trackOverlap(other.get());
        } else {
            other->untrackOverlap(self);
            self->untrackOverlap(other.get());
        }
    }
}

// Moves a record from one box to another; a null oldBox is a first registration and a null newBox
// a withdrawal. Lists and index are brought up to date first and the pairs are told last, because
// telling them can lead back into this list.
void NodeList::moveRegistrations(NodeRecord* record, const ZMath::Box4f* oldBox, const ZMath::Box4f* newBox)
{
    if (oldBox) {
        // The flag, not the presence of an overlappable, says whether the index holds the record,
        // so an entry is never removed twice.
        if (record->flags & kRecordIndexed) {
            mIndex.remove(*oldBox, record);
            record->flags &= uint16_t(~kRecordIndexed);
            ++mIndexChanges;
        }
        if ((record->flags & kRecordIntersects) && record->intersectable)
            mIntersections.remove(record->intersectable.get());
        if (record->flags & kRecordDraws)
            removeFromRenderList(record, oldBox);
    } else if (newBox && (record->flags & kRecordListed)) {
        // Drawn without a box so far.
        removeFromRenderList(record, nullptr);
    }
    // With no box on either side only drawing is possible: the intersection set and the overlap
    // index both need a box. The test of kRecordListed prevents a second add.
    if (!oldBox && !newBox) {
        if ((record->flags & kRecordDraws) && !(record->flags & kRecordListed) && record->renderable && mRenderList) {
            mRenderList->add(nullptr, record->renderable.get());
            record->flags |= kRecordListed;
        }
        return;
    }
    if (newBox)
        addToLists(record, *newBox);
    if (!(record->flags & kRecordOverlaps) || !record->overlappable)
        return;
    // The found overlappables are held in scratch lists taken out of the members, so
    // that a node told of a pair may change this list again.
    ZUtils::Ptr<Overlappable> self = record->overlappable;
    // Swapping leaves the members empty, so a nested call works on lists of its own and cannot
    // overwrite the ones being walked here.
    std::vector<ZUtils::Ptr<Overlappable>> before;
    std::vector<ZUtils::Ptr<Overlappable>> after;
    before.swap(mOldOverlaps);
    after.swap(mNewOverlaps);
    if (oldBox)
        overlapsOf(*oldBox, record, before);
    if (newBox) {
        // Indexed before any pair is told, so that another node moved from within such a call
        // already finds this record under its new box.
        overlapsOf(*newBox, record, after);
        mIndex.insert(*newBox, record);
        record->flags |= kRecordIndexed;
        ++mIndexChanges;
    }
    // Only differences are told. If the old box met A and B and the new one meets B and C, A is
    // untracked, C is tracked and B hears nothing.
    if (oldBox)
        pair(record, self.get(), before, false, newBox ? &after : nullptr);
    if (newBox)
        pair(record, self.get(), after, true, oldBox ? &before : nullptr);
    // Cleared first, so that the members keep only the capacity for the next call and no
    // references to overlappables.
    before.clear();
    after.clear();
    if (mOldOverlaps.empty())
        mOldOverlaps.swap(before);
    if (mNewOverlaps.empty())
        mNewOverlaps.swap(after);
}

void NodeList::withdrawRegistrations(NodeRecord* record)
{
    if (record->flags & kRecordFatBox)
        moveRegistrations(record, &record->motion.fatBox, nullptr);
    // Still needed for a record drawn without a box, which the branch above passes over. listedBox
    // reads kRecordFatBox, so the flag is cleared only afterwards.
    removeFromRenderList(record, listedBox(record));
    record->flags &= uint16_t(~kRecordFatBox);
    record->motion.hasFatBox = false;
}

void NodeList::setRenderList(RenderList* list)
{
    // Holds the former list, which the loop still needs after the member has been replaced.
    ZUtils::Ptr<RenderList> former = mRenderList;
    mRenderList = list;
    mRenderListGiven = list != nullptr;
    if (former.get() == list)
        return;
    for (NodeRecord* record : mRecords) {
        if (!(record->flags & kRecordListed) || !record->renderable)
            continue;
        // The fat box does not change here, so the same box serves for leaving the former list and
        // entering the new one.
        const ZMath::Box4f* box = listedBox(record);
        if (former)
            former->remove(box, record->renderable.get());
        if (list)
            list->add(box, record->renderable.get());
        else
            record->flags &= uint16_t(~kRecordListed);
    }
}

ZUtils::Result NodeList::render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                uint32_t flags)
{
    if (!device)
        return ZUtils::kFailure;
    // The visibility check is tied to one device: it is kept between frames and made anew when
    // another device draws.
    if (!mVisibility || !mVisibility->isOver(device))
        mVisibility = ZUtils::make<RendererVisible>(device);
    if (!mRenderList)
        return ZUtils::kSuccess;
    return mRenderList->render(context, extra, mVisibility.get(), flags);
}

ZUtils::Result NodeList::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                   const ZMath::Matrix4f& world, Intersection** out)
{
    ZUtils::Ptr<Intersection> inner;
    ZUtils::Result result = mIntersections.intersect(ray, flags, filter, inner.put());
    // A search that succeeds without a hit gives kFalse, and out is written only on a hit. The hit
    // is then wrapped in an intersection that names mZone as its node and keeps the inner one
    // beneath it.
    if (result != ZUtils::kSuccess || !inner)
        return ZUtils::failed(result) ? result : ZUtils::kFalse;
    ZMath::Vec3<float> point;
    inner->getCoord(point);
    ZUtils::Ptr<Intersection> own;
    result = own.create(CIntersection::kCLSID);
    if (ZUtils::failed(result))
        return result;
    own->setNode(mZone);
    own->setSubIntersection(inner.get());
    own->setCoord(point);
    own->setMatrix(world);
    *out = own.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result NodeList::trackForeign(Overlappable* overlappable)
{
    if (!overlappable || !overlappable->getOverlaps())
        return ZUtils::kSuccess;
    ZUtils::Ptr<Node> node;
    // An object that is no node, or whose node this list already holds, is passed over with
    // success.
    if (ZUtils::failed(node.query(overlappable)) || holds(node.get()))
        return ZUtils::kSuccess;
    // With only these flags the record is neither drawn nor hit by rays. Nothing is registered
    // yet: it enters the index once it is given a box.
    NodeRecord* record = mPool.make();
    record->node = node;
    record->overlappable = overlappable;
    record->flags = kRecordForeign | kRecordOverlaps;
    mForeign.push_back(record);
    if (mHost)
        mHost->nodesChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result NodeList::untrackForeign(Overlappable* overlappable)
{
    if (!overlappable || !overlappable->getOverlaps())
        return ZUtils::kSuccess;
    ZUtils::Ptr<Node> node;
    node.query(overlappable);
    auto found = std::find_if(mForeign.begin(), mForeign.end(), [&](const NodeRecord* record) {
        return record->overlappable.get() == overlappable || (node && record->node.get() == node.get());
    });
    if (found == mForeign.end())
        return ZUtils::kSuccess;
    NodeRecord* record = *found;
    // Erased before the withdrawal, whose untrack calls may change mForeign and make the iterator
    // invalid.
    mForeign.erase(found);
    withdrawRegistrations(record);
    // Set only after the withdrawal: pair stops at this flag, so setting it earlier would leave
    // the remaining pairs untold.
    record->flags |= kRecordRemoved;
    // A record in use by a running update is freed when the update ends.
    if (mUpdating)
        mDeferred.push_back(record);
    else
        releaseRecord(record);
    return ZUtils::kSuccess;
}

ZUtils::Result NodeList::releaseRenderable(Node* node)
{
    NodeRecord* record = recordOf(node);
    if (!record)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    removeFromRenderList(record, listedBox(record));
    // Without this flag later moves of the fat box do not list the renderable again;
    // refreshRenderable brings it back.
    record->flags &= uint16_t(~kRecordDraws);
    return ZUtils::kSuccess;
}

ZUtils::Result NodeList::refreshRenderable(Node* node)
{
    NodeRecord* record = recordOf(node);
    if (!record)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    // A node still marked as drawn is not queried again, so a changed renderable is picked up only
    // after releaseRenderable.
    if (record->flags & kRecordDraws)
        return ZUtils::kSuccess;
    record->renderable = nullptr;
    if (ZUtils::failed(record->renderable.query(node)))
        return ZUtils::kSuccess;
    record->flags |= kRecordDraws;
    if (mRenderList) {
        mRenderList->add(listedBox(record), record->renderable.get());
        record->flags |= kRecordListed;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result NodeList::releaseIntersectable(Node* node)
{
    NodeRecord* record = recordOf(node);
    if (!record)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    // An intersectable is in the set only while the record has a fat box, hence the test of both
    // flags.
    if ((record->flags & kRecordIntersects) && (record->flags & kRecordFatBox) && record->intersectable)
        mIntersections.remove(record->intersectable.get());
    record->flags &= uint16_t(~kRecordIntersects);
    return ZUtils::kSuccess;
}

ZUtils::Result NodeList::refreshIntersectable(Node* node)
{
    NodeRecord* record = recordOf(node);
    if (!record)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    const bool had = (record->flags & kRecordIntersects) != 0;
    // The old intersectable leaves the set before its pointer is dropped. Unlike
    // refreshRenderable, this queries the node again even when it had one.
    if (had && (record->flags & kRecordFatBox) && record->intersectable)
        mIntersections.remove(record->intersectable.get());
    record->intersectable = nullptr;
    record->flags &= uint16_t(~kRecordIntersects);
    if (ZUtils::failed(record->intersectable.query(node)))
        return ZUtils::kSuccess;
    record->flags |= kRecordIntersects;
    // Without a fat box the add waits for addToLists.
    if (record->flags & kRecordFatBox)
        mIntersections.add(record->motion.fatBox, record->intersectable.get());
    return ZUtils::kSuccess;
}

} // namespace ZScene
