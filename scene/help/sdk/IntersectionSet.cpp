/*
 * Tests a ray against a set of objects, each with a box that is checked before the object itself.
 * The union of the boxes is cached: add grows it, remove marks it stale and box() rebuilds it on
 * demand. intersect uses the union to turn away a ray before the entries are walked.
 */
#include "zscenehelp/IntersectionSet.h"

#include <algorithm>

#include "zutils/Ptr.h"

namespace ZScene {

// Each hit pulls the ray's end in to its point, so a later hit is nearer and replaces the kept
// one. With objects at 10, 4 and 7, the end moves to 10, then 4, and 7 is out of reach. On kFalse
// *out is not written.
ZUtils::Result intersectBoxed(const std::vector<BoxedIntersectable>& entries, const ZMath::Rayf& ray, uint32_t flags,
                              IntersectionFilter* filter, Intersection** out)
{
    ZMath::Rayf current = ray;
    ZUtils::Ptr<Intersection> kept;
    for (size_t i = 0; i < entries.size(); ++i) {
        // A copy, since a call below could add entries and move the vector's storage.
        BoxedIntersectable entry = entries[i];
        if (!entry.box.intersects(current, nullptr))
            continue;
        if (filter && !filter->accept(entry.object))
            continue;
        ZUtils::Ptr<Intersection> hit;
        if (entry.object->intersect(current, flags, filter, hit.put()) != ZUtils::kSuccess || !hit)
            continue;
        // With the low eight bits zero the first hit will do, nearest or not.
        if ((flags & 0xff) == 0) {
            *out = hit.detach();
            return ZUtils::kSuccess;
        }
        ZMath::Vec3<float> point;
        hit->getCoord(point);
        current.moveEndPoint(point);
        kept = std::move(hit);
    }
    if (!kept)
        return ZUtils::kFalse;
    *out = kept.detach();
    return ZUtils::kSuccess;
}

void IntersectionSet::add(const ZMath::Box4f& box, Intersectable* object)
{
    if (mEntries.size() == mEntries.capacity())
        mEntries.reserve(std::max<size_t>(16, mEntries.capacity() * 2));
    mEntries.push_back(Entry{box, object});
    if (mBoxValid)
        mBox.add(box);
}

bool IntersectionSet::remove(Intersectable* object)
{
    auto found =
        std::find_if(mEntries.begin(), mEntries.end(), [object](const Entry& entry) { return entry.object == object; });
    if (found == mEntries.end())
        return false;
    mEntries.erase(found);
    // A union cannot be shrunk by one member, so it is rebuilt on next use.
    mBoxValid = false;
    return true;
}

const ZMath::Box4f& IntersectionSet::box()
{
    if (!mBoxValid) {
        mBox.invalidate();
        for (const Entry& entry : mEntries)
            mBox.add(entry.box);
        mBoxValid = true;
    }
    return mBox;
}

void IntersectionSet::clear()
{
    // The swap also frees the storage, which clear() on the vector would keep.
    std::vector<Entry>().swap(mEntries);
    mBox.invalidate();
    mBoxValid = true;
}

ZUtils::Result IntersectionSet::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                          Intersection** out)
{
    if (mEntries.empty() || !box().intersects(ray, nullptr))
        return ZUtils::kFalse;
    return intersectBoxed(mEntries, ray, flags, filter, out);
}

} // namespace ZScene
