// Placing node-list entries under loose boxes: the box list of intersectable entries,
// the render list of renderable ones and the overlap tree of overlappable ones, with the
// overlap tracking of pairs. A node that moves within its loose box touches nothing.
#include <math.h>

#include <algorithm>
#include <unordered_set>

#include "NodeList.h"

namespace HV {

namespace {

float length4(const ZMath::Vec4f& v)
{
    return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
}

bool isZero(const ZMath::Vec4f& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && v.w == 0.0f;
}

} // namespace

// Puts the entry under a loose box and leaves it there until the node's box pokes out of it or
// `force` is set. With `valid` false, a placed entry leaves its structures; one that is neither
// placed nor in the render list goes to move() with no box at all.
void NodeList::place(Entry* entry, const ZMath::Box4f& box, bool valid, bool force, float timeStep)
{
    if (!valid) {
        if (entry->flags & kPlaced)
            move(entry, &entry->looseBox, nullptr);
        else if (!(entry->flags & kInRenderList))
            move(entry, nullptr, nullptr);
        entry->worldBox.invalidate();
        entry->flags &= uint16_t(~kPlaced);
        return;
    }
    const ZMath::Vec4f centre = box.center();
    const bool placed = entry->flags & kPlaced;
    // A first placement starts from its own centre, so the velocity below comes out as zero and
    // not as a jump from a stale position.
    if (!placed)
        entry->lastCentre = centre;
    // A zero step would divide by zero; the entry then keeps its earlier velocity.
    if (timeStep != 0.0f)
        entry->velocity = (centre - entry->lastCentre) * (1.0f / timeStep);
    entry->lastCentre = centre;
    if (!placed || !entry->looseBox.contains(box) || force) {
        ZMath::Box4f loose = box;
        // A node at rest gets its exact box with no slack, so its first movement places it again.
        if (!isZero(entry->velocity)) {
            // For a draw r the factor is 0.9 + 0.2r. Nodes that move alike so get loose boxes of
            // different reach and need not all leave them in the same update.
            const float factor = 1.0f + (0.2f * mRandom->nextFloat() - 0.1f);
            ZMath::Vec4f ahead = entry->velocity * factor;
            // The look-ahead is capped at half the box diagonal. A box from 0 to 2 in x, y and z
            // (no w extent) has a half diagonal of 1.73; at velocity 10 along x its loose box
            // grows to 0..3.73 in x, and the tenth added at both ends makes it about -0.37..4.11.
            const float half = 0.5f * length4(box.dimensions());
            const float speed = length4(ahead);
            if (half < speed)
                ahead = ahead * (half / speed);
            // An infinite speed turns the scaling above into infinity times zero, a NaN that would
            // spoil the loose box; only the margin is added then.
            if (!std::isfinite(speed))
                ahead = ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
            loose.add(box.max + ahead);
            loose.add(box.min + ahead);
            const ZMath::Vec4f margin = (loose.max - loose.min) * 0.1f;
            const ZMath::Vec4f high = loose.max + margin;
            const ZMath::Vec4f low = loose.min - margin;
            loose.add(high);
            loose.add(low);
        }
        // looseBox may change only after this call, because move() needs the old box to take the
        // entry out.
        move(entry, placed ? &entry->looseBox : nullptr, &loose);
        entry->looseBox = loose;
        entry->flags |= kPlaced;
    }
    entry->worldBox = box;
}

void NodeList::unplace(Entry* entry)
{
    if (entry->flags & kPlaced)
        move(entry, &entry->looseBox, nullptr);
    entry->flags &= uint16_t(~kPlaced);
}

void NodeList::collectOverlaps(const ZMath::Box4f& box, std::vector<Entry*>& out)
{
    out.clear();
    // The tree's walk uses one shared stack, so the visitor only gathers; the tracking calls come
    // once the walk is over.
    mTree.forOverlaps(box, [&out](Entry* found) { out.push_back(found); });
}

void NodeList::startTracking(Entry* a, Entry* b)
{
    if (a == b || !a->overlappable || !b->overlappable)
        return;
    a->overlappable->trackOverlap(b->overlappable.get());
    b->overlappable->trackOverlap(a->overlappable.get());
}

void NodeList::stopTracking(Entry* a, Entry* b)
{
    if (a == b || !a->overlappable || !b->overlappable)
        return;
    a->overlappable->untrackOverlap(b->overlappable.get());
    b->overlappable->untrackOverlap(a->overlappable.get());
}

// Old and new box: a move. New only: a first placement. Old only: a removal. Neither: a renderable
// is listed without a box.
void NodeList::move(Entry* entry, const ZMath::Box4f* oldBox, const ZMath::Box4f* newBox)
{
    if (oldBox) {
        if (entry->flags & kInTree) {
            // The tree finds an entry by its exact box, and the entry must be out before the
            // overlaps are collected below, or it would find itself.
            mTree.remove(*oldBox, entry);
            ++mTreeOperations;
            entry->flags &= uint16_t(~kInTree);
        }
        if (entry->flags & kIntersectable)
            mBoxes.remove(entry->intersectable.get());
        if ((entry->flags & kRenderable) && (entry->flags & kInRenderList) && mRenderList) {
            mRenderList->remove(oldBox, entry->renderable.get());
            entry->flags &= uint16_t(~kInRenderList);
        }
    } else if (newBox && (entry->flags & kInRenderList) && mRenderList) {
        // A renderable listed without a box is taken out first, so that it is not listed twice.
        mRenderList->remove(nullptr, entry->renderable.get());
        entry->flags &= uint16_t(~kInRenderList);
    }

    if (newBox) {
        if (entry->flags & kIntersectable)
            mBoxes.add(*newBox, entry->intersectable.get());
        if ((entry->flags & kRenderable) && mRenderList) {
            mRenderList->add(newBox, entry->renderable.get());
            entry->flags |= kInRenderList;
        }
        if (!(entry->flags & kOverlappable))
            return;
        if (!oldBox) {
            collectOverlaps(*newBox, mNewOverlaps);
            for (Entry* other : mNewOverlaps)
                startTracking(entry, other);
        } else {
            collectOverlaps(*oldBox, mOldOverlaps);
            collectOverlaps(*newBox, mNewOverlaps);
        }
        mTree.insert(*newBox, entry);
        ++mTreeOperations;
        entry->flags |= kInTree;
        if (!oldBox)
            return;
        // Two long lists are compared through a hash set. With old {B, C} and new {C, D}, D
        // starts, C is erased from the set, and B, left over, stops. Otherwise one list has at
        // most ten entries and a plain search is cheap.
        if (mOldOverlaps.size() > 10 && mNewOverlaps.size() > 10) {
            std::unordered_set<Entry*> left(mOldOverlaps.begin(), mOldOverlaps.end());
            for (Entry* other : mNewOverlaps) {
                if (!left.erase(other))
                    startTracking(entry, other);
            }
            for (Entry* other : left)
                stopTracking(entry, other);
        } else {
            for (Entry* other : mOldOverlaps) {
                if (std::find(mNewOverlaps.begin(), mNewOverlaps.end(), other) == mNewOverlaps.end())
                    stopTracking(entry, other);
            }
            for (Entry* other : mNewOverlaps)
                startTracking(entry, other);
        }
        return;
    }
    if (oldBox) {
        if (entry->flags & kOverlappable) {
            collectOverlaps(*oldBox, mOldOverlaps);
            for (Entry* other : mOldOverlaps)
                stopTracking(entry, other);
        }
        return;
    }
    // The flag keeps repeated calls without a box from listing the renderable again.
    if (!(entry->flags & kInRenderList) && (entry->flags & kRenderable) && mRenderList) {
        mRenderList->add(nullptr, entry->renderable.get());
        entry->flags |= kInRenderList;
    }
}

} // namespace HV
