/*
 * Keeps a box in the scene and passes overlap messages on to receivers registered for particular
 * interfaces. trackOverlap tests an object against the triggers, records the matching receivers in
 * mOverlapEntries and hands the pair to the screen's pair tracker, with the region as the pair's
 * receiver. Messages about the pair arrive in receive, which looks up the entry and forwards them;
 * untrackOverlap ends the pair and drops the entry. Triggers must be set up first, since they are
 * locked while entries exist. The box is stored in local space, and the input's parent matrix
 * places it in the world.
 */
#include "RegionImpl.h"

#include <algorithm>
#include <cmath>

#include "zio/StoredVersion.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Screen.h"
#include "zscenehelp/MakeClone.h"
#include "zscenehelp/MeshIntersection.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

// The attributes are bound to the members by address, under the ids that setBox and
// setIntersectable announce.
void RegionImpl::declareAttributes()
{
    declareBox3fAttribute(&mBox, kAttrBox, 0);
    declareBoolAttribute(&mIntersectable, kAttrIntersectable, 0);
}

void RegionImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    state.box = mBox.transform(*mInput.parentMatrix());
    state.hasBox = true;
    state.wantsUpdate = updateAttributes();
}

// The box goes out untransformed beside its matrix, whereas update delivers it already
// transformed.
ZUtils::Result RegionImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = mBox;
    matrix = *mInput.parentMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result RegionImpl::getBox(ZMath::Box3f& out)
{
    out = mBox;
    return ZUtils::kSuccess;
}

ZUtils::Result RegionImpl::setBox(const ZMath::Box3f& box)
{
    // An equal box returns early, so neither attribute listeners nor the container are told of a
    // change that did not happen.
    if (box == mBox)
        return ZUtils::kSuccess;
    mBox = box;
    AttributeProviderBase::attributeChanged(kAttrBox, 0, nullptr);
    if (mContainer)
        mContainer->onChildChanged(this, 0, mEntry);
    return ZUtils::kSuccess;
}

ZUtils::Result RegionImpl::refuseWhileOverlapping(const char* text)
{
    return ZUtils::raiseError(ZUtils::kFailure, text, sceneCategory().id());
}

ZUtils::Result RegionImpl::addTrigger(const ZUtils::UUID& interfaceId, ZMessage::Receiver* receiver)
{
    // Triggers are matched once, when an object is tracked, so one added later would miss the
    // objects that already have entries.
    if (!mOverlapEntries.empty())
        return refuseWhileOverlapping("Cannot add a trigger when the Region is already overlapping nodes");
    mTriggers.push_back(Trigger{interfaceId, receiver});
    return ZUtils::kSuccess;
}

ZUtils::Result RegionImpl::removeTrigger(const ZUtils::UUID& interfaceId, ZMessage::Receiver* receiver)
{
    // Entries hold their own lists of receivers, so one removed now would still be told about
    // current overlaps.
    if (!mOverlapEntries.empty())
        return refuseWhileOverlapping("Cannot remove a trigger when the Region is already overlapping nodes");
    auto found = std::find_if(mTriggers.begin(), mTriggers.end(), [&](const Trigger& trigger) {
        return trigger.interfaceId == interfaceId && trigger.receiver == receiver;
    });
    // The same pair may have been added twice; one call removes just the first.
    if (found == mTriggers.end())
        return ZUtils::kFailure;
    mTriggers.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result RegionImpl::setIntersectable(bool intersectable)
{
    if (intersectable == mIntersectable)
        return ZUtils::kSuccess;
    mIntersectable = intersectable;
    AttributeProviderBase::attributeChanged(kAttrIntersectable, 0, nullptr);
    return ZUtils::kSuccess;
}

// Returns 1 and leaves out untouched when the region is not intersectable, the ray misses, or the
// ray starts inside the box. The test runs in local space, and the record gets the local hit
// together with the world matrix.
ZUtils::Result RegionImpl::intersect(const ZMath::Rayf& ray, uint32_t, IntersectionFilter*, Intersection** out)
{
    if (!mIntersectable)
        return 1;
    const ZMath::Matrix4f& world = *mInput.parentMatrix();
    ZMath::Matrix4f inverse;
    inverse.invert(world);
    ZMath::Rayf local = ray.transform(inverse);
    ZMath::Box4f box(mBox);
    ZMath::Rayf clipped;
    if (box.contains(local.start()) || !box.intersects(local, &clipped))
        return 1;
    // The face entered: the axis on which the entry point lies farthest out, relative to
    // the box's half extent.
    ZMath::Vec3<float> entry = clipped.start().xyz();
    ZMath::Vec3<float> centre = mBox.center();
    ZMath::Vec3<float> half = mBox.dimensions() * 0.5f;
    // Dividing by the half extent makes the axes comparable. With half (10, 1, 1) and an entry at
    // (5, 1, 0) from the centre, x is the largest raw offset, but w is (0.5, 1, 0) and y is
    // rightly chosen.
    ZMath::Vec3<float> w((entry.x - centre.x) / half.x, (entry.y - centre.y) / half.y, (entry.z - centre.z) / half.z);
    int axis = 0;
    // The comparisons are strict, so on an edge such as w (1, 1, 0.2) the lower axis is kept.
    if (std::fabs(w.y) > std::fabs(w.x))
        axis = 1;
    if (std::fabs(w.z) > std::max(std::fabs(w.x), std::fabs(w.y)))
        axis = 2;
    // The normal takes w's own component and with it the sign: entering the low x face gives about
    // (-1, 0, 0), pointing outwards.
    ZMath::Vec3<float> normal(0.0f, 0.0f, 0.0f);
    (&normal.x)[axis] = (&w.x)[axis];
    TriangleHit hit{entry, normal, 0.0f, 0, nullptr, nullptr};
    ZUtils::Ptr<Intersection> record = ZUtils::make<MeshIntersection>(static_cast<Region*>(this), hit, world);
    if (!record)
        return ZUtils::lastError();
    *out = record.detach();
    return ZUtils::kSuccess;
}

// Fetched on first need and then kept. A failed attempt is not remembered, so the next call tries
// again, and callers must check for null.
PairTracker* RegionImpl::pairTracker()
{
    if (!mPairTracker) {
        ZUtils::Ptr<Screen> screen(CScreen::kCLSID);
        ZUtils::Ptr<ZUtils::Unknown> tracker;
        if (screen && ZUtils::succeeded(screen->getPairTracker(tracker.put())) && tracker)
            mPairTracker.query(tracker.get());
    }
    return mPairTracker.get();
}

ZUtils::Result RegionImpl::trackOverlap(Overlappable* other)
{
    if (mTriggers.empty() || !other)
        return ZUtils::kSuccess;
    bool matched = false;
    for (const Trigger& trigger : mTriggers) {
        ZUtils::Ptr<ZUtils::Unknown> answer;
        if (ZUtils::failed(other->queryInterface(trigger.interfaceId, answer.putVoid())) || !answer)
            continue;
        // The entry is made only after a match, so unmatched objects leave none. Two matching
        // triggers with the same receiver share one entry and list that receiver once.
        OverlapEntry& entry = mOverlapEntries[other];
        entry.object = other;
        if (std::find(entry.receivers.begin(), entry.receivers.end(), trigger.receiver) == entry.receivers.end())
            entry.receivers.push_back(trigger.receiver);
        matched = true;
    }
    // The entries are filled before the pair is handed over, because receive drops messages about
    // an object that has no entry.
    if (matched && pairTracker())
        mPairTracker->trackPair(static_cast<Overlappable*>(this), other, static_cast<ZMessage::Receiver*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result RegionImpl::untrackOverlap(Overlappable* other)
{
    auto found = mOverlapEntries.find(other);
    if (found == mOverlapEntries.end())
        return ZUtils::kSuccess;
    // The entry stays until the tracker has sent its overlap-ends message.
    if (pairTracker())
        mPairTracker->untrackReceiver(static_cast<Overlappable*>(this), other, static_cast<ZMessage::Receiver*>(this));
    // Erased by key, not through found: a receiver told during untrackReceiver may already have
    // removed the entry, which would leave the iterator invalid.
    mOverlapEntries.erase(other);
    return ZUtils::kSuccess;
}

ZUtils::Result RegionImpl::setOverlaps(bool overlaps)
{
    mPropagateOverlaps = overlaps;
    markModified(static_cast<Region*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result RegionImpl::receive(ZMessage::MessageManager* service, ZUtils::Unknown*, ZMessage::Message* message)
{
    ZUtils::Ptr<ZMessage::Field> first, second;
    ZUtils::Ptr<Overlappable> secondObject, firstObject;
    if (!message || ZUtils::failed(message->getField(0, first.put())) ||
        ZUtils::failed(message->getField(1, second.put())))
        return ZUtils::kSuccess;
    second->getObject(Overlappable::kIID, secondObject.putVoid());
    first->getObject(Overlappable::kIID, firstObject.putVoid());
    Overlappable* other = firstObject.get();
    // Receivers can rely on the region being in field 0. A message with (node, region) is
    // rewritten in place to (region, node), and node becomes the lookup key.
    if (secondObject.get() == static_cast<Overlappable*>(this)) {
        first->setObject(secondObject.get());
        second->setObject(firstObject.get());
    } else {
        other = secondObject.get();
    }
    auto found = mOverlapEntries.find(other);
    if (found == mOverlapEntries.end())
        return ZUtils::kSuccess;
    // A receiver may end the overlap while it is told: walk a copy.
    std::vector<ZMessage::Receiver*> receivers = found->second.receivers;
    // This reference keeps the region alive should a receiver release the last other one during
    // the loop.
    ZUtils::Ptr<Region> self(static_cast<Region*>(this));
    for (ZMessage::Receiver* receiver : receivers)
        receiver->receive(service, static_cast<Region*>(this), message);
    return ZUtils::kSuccess;
}

// The callback copies the box, both flags and the input, but not the triggers or overlap entries,
// which belong to this region's own receivers.
ZUtils::Result RegionImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<RegionImpl>(context, CRegion::kCLSID, static_cast<Region*>(this), copy,
                                 [&](RegionImpl& other, Region*) {
                                     other.mBox = mBox;
                                     other.mPropagateOverlaps = mPropagateOverlaps;
                                     other.mIntersectable = mIntersectable;
                                     other.mInput.cloneFrom(&other, mInput, context);
                                     return ZUtils::kSuccess;
                                 });
}

// One path serves reading and writing, so the order of the calls is the stored order. The first
// failure skips the remaining steps; when reading, members coded before it keep their new values.
ZUtils::Result RegionImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = persistAttributes(codec, "attrs");
    if (ZUtils::succeeded(result))
        result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("boxMin", &mBox.min);
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("boxMax", &mBox.max);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("propagateOverlaps", &mPropagateOverlaps);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("intersectable", &mIntersectable);
    return result;
}

} // namespace ZScene
