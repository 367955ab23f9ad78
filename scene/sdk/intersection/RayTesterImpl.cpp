/*
 * Keeps a list of rays in local space and finds the nearest hit of each among the objects reported
 * as overlapping. The frame update drops the cached hits and publishes the rays' bounding box
 * under the parent matrix; overlap notices then add or remove candidates. Hits are computed only
 * when asked for, and kept until the next update or until that ray is replaced. Changing the rays
 * marks the box stale, and whichever of the update or the box query comes first rebuilds it.
 */
#include "RayTesterImpl.h"

#include <algorithm>

#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/MakeClone.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The filter is coded as a reference to a stored object.
constexpr uint32_t kFilterFlags = 8;

} // namespace

void RayTesterImpl::dropHits()
{
    for (RayEntry& entry : mRays) {
        entry.hit = nullptr;
        entry.tested = false;
    }
}

void RayTesterImpl::refreshBox()
{
    if (!mBoxStale)
        return;
    // The box is emptied first because add only grows it; without this a removed or shortened ray
    // would still count.
    mBox.invalidate();
    for (const RayEntry& entry : mRays) {
        mBox.add(entry.ray.start().xyz());
        mBox.add(entry.ray.end().xyz());
    }
    mBoxStale = false;
}

void RayTesterImpl::raysChanged()
{
    // Nothing is recomputed here, so ten rays added in a row cost one rebuild of the box.
    markModified(static_cast<RayTester*>(this));
    mBoxStale = true;
}

void RayTesterImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    refreshBox();
    // The hits were found with the previous parent matrix and object positions, so they are
    // dropped each update.
    dropHits();
    state.box = mBox.transform(*mInput.parentMatrix());
    state.hasBox = true;
    state.wantsUpdate = true;
}

ZUtils::Result RayTesterImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    refreshBox();
    box = mBox;
    matrix = *mInput.parentMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result RayTesterImpl::addRay(const ZMath::Rayf& ray)
{
    mRays.push_back(RayEntry{ray, nullptr, false});
    raysChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result RayTesterImpl::removeRay(uint32_t index)
{
    if (index >= mRays.size())
        return ZUtils::kInvalidData;
    // Later rays move down by one: after removing index 1, the former ray 2 answers to index 1,
    // and its cached hit moves with it.
    mRays.erase(mRays.begin() + ptrdiff_t(index));
    raysChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result RayTesterImpl::setRay(uint32_t index, const ZMath::Rayf& ray)
{
    if (index >= mRays.size())
        return ZUtils::kInvalidData;
    // Replacing the whole entry also drops the hit cached for the old ray.
    mRays[index] = RayEntry{ray, nullptr, false};
    raysChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result RayTesterImpl::getRay(uint32_t index, ZMath::Rayf& out)
{
    if (index >= mRays.size())
        return ZUtils::kInvalidData;
    out = mRays[index].ray;
    return ZUtils::kSuccess;
}

ZUtils::Result RayTesterImpl::getHit(uint32_t index, Intersection** out)
{
    *out = nullptr;
    if (index >= mRays.size())
        return ZUtils::kInvalidData;
    RayEntry& entry = mRays[index];
    if (!entry.tested) {
        // Each hit shortens the ray, so that later objects can only report nearer hits.
        ZMath::Rayf ray = entry.ray.transform(*mInput.parentMatrix());
        for (const ZUtils::Ptr<Intersectable>& overlap : mOverlaps) {
            ZUtils::Ptr<Intersection> hit;
            if (overlap->intersect(ray, kNearestHit, mFilter.get(), hit.put()) != ZUtils::kSuccess || !hit)
                continue;
            ZMath::Vec3<float> coord;
            hit->getCoord(coord);
            ray.moveEndPoint(coord);
            // No distances are compared: with a ray 10 long, a hit at 6 cuts it to 6, a later hit
            // at 4 replaces the first, and an object at 8 is no longer reached. The last hit
            // accepted is therefore the nearest.
            entry.hit = hit;
        }
        // Set for a miss too, so that a ray that hits nothing is not tested again on each call.
        entry.tested = true;
    }
    return ZUtils::handOut(entry.hit, out);
}

ZUtils::Result RayTesterImpl::trackOverlap(Overlappable* other)
{
    ZUtils::Ptr<Intersectable> intersectable;
    // Objects that cannot be intersected are ignored and still report success. Duplicates are not
    // filtered: an object tracked twice is listed twice, and each untrack removes one entry.
    if (other && ZUtils::succeeded(intersectable.query(other)))
        mOverlaps.push_back(intersectable);
    return ZUtils::kSuccess;
}

ZUtils::Result RayTesterImpl::untrackOverlap(Overlappable* other)
{
    ZUtils::Ptr<Intersectable> intersectable;
    if (!other || ZUtils::failed(intersectable.query(other)))
        return ZUtils::kSuccess;
    // Entries are matched by their Intersectable pointer, the interface the list stores, not by
    // the pointer passed in.
    auto found = std::find_if(mOverlaps.begin(), mOverlaps.end(), [&](const ZUtils::Ptr<Intersectable>& held) {
        return held.get() == intersectable.get();
    });
    if (found != mOverlaps.end())
        mOverlaps.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result RayTesterImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<RayTesterImpl>(
        context, CRayTester::kCLSID, static_cast<RayTester*>(this), copy, [&](RayTesterImpl& other, RayTester*) {
            // Only the rays are copied, without their hits; the tracked overlaps are not carried
            // over, so the copy gathers its own.
            for (const RayEntry& entry : mRays)
                other.mRays.push_back(RayEntry{entry.ray, nullptr, false});
            other.mBoxStale = true;
            ZUtils::Ptr<Cloneable> cloneable;
            ZUtils::Ptr<ZUtils::Unknown> filterCopy;
            // The copy is left without a filter when the filter is not cloneable or its clone
            // fails; the clone as a whole still succeeds.
            if (mFilter && ZUtils::succeeded(cloneable.query(mFilter.get())) &&
                ZUtils::succeeded(context->getClone(mFilter.get(), filterCopy.put())) && filterCopy)
                other.mFilter.query(filterCopy.get());
            other.mInput.cloneFrom(&other, mInput, context);
            return ZUtils::kSuccess;
        });
}

ZUtils::Result RayTesterImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    // Parent, filter, rays is the stored order, the same for reading and writing. The first
    // failure skips the rest and is returned.
    ZUtils::Result result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codeHeldObject(codec, "filter", mFilter, kFilterFlags);
    if (ZUtils::succeeded(result))
        result = persistRays(codec);
    return result;
}

ZUtils::Result RayTesterImpl::persistRays(ZIO::Codec* codec)
{
    size_t size = mRays.size();
    // When writing, size goes in as the number of rays; when reading, it comes back as the stored
    // count that drives the loop.
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "rays", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // The rays are made as they are read: a damaged count sizes nothing.
        std::vector<RayEntry> read;
        for (size_t i = 0; i < size; ++i) {
            ZMath::Vec3<float> start(0.0f, 0.0f, 0.0f);
            ZMath::Vec3<float> end(0.0f, 0.0f, 0.0f);
            result = codec->codeVec3f("ray_start", &start);
            if (ZUtils::succeeded(result))
                result = codec->codeVec3f("ray_end", &end);
            if (ZUtils::failed(result))
                return result;
            read.emplace_back();
            read.back().ray = ZMath::Rayf(start, end);
        }
        // The list is replaced only after the last ray was read, so a failure midway leaves the
        // old rays in place.
        mRays = std::move(read);
        mBoxStale = true;
        return codec->endGroup("rays");
    }
    for (RayEntry& entry : mRays) {
        // The codec takes pointers to plain vectors, so each end is copied out first; the ray
        // itself is not changed by writing.
        ZMath::Vec3<float> start = entry.ray.start().xyz();
        ZMath::Vec3<float> end = entry.ray.end().xyz();
        result = codec->codeVec3f("ray_start", &start);
        if (ZUtils::succeeded(result))
            result = codec->codeVec3f("ray_end", &end);
        if (ZUtils::failed(result))
            return result;
    }
    return codec->endGroup("rays");
}

} // namespace ZScene
