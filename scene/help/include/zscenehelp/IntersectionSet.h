// The flat set of intersectables a zone tests rays against, each under the world box
// it was added with (not counted: the owner keeps them alive while they are in it).
//
//     set.add(box, intersectable);
//     ZUtils::Ptr<ZScene::Intersection> hit;
//     set.intersect(ray, ZScene::kNearestHit, nullptr, hit.put());   // 0 hit, 1 none
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Box.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"

namespace ZScene {

// An intersectable under the world box it was listed with (not counted: the list's
// owner keeps it alive while it is listed).
struct BoxedIntersectable {
    ZMath::Box4f box;
    Intersectable* object;
};

// Tests the entries whose box meets the ray, in order, and asks those the filter (may
// be null) accepts. The low 8 bits of `flags` zero take the first hit; otherwise each
// hit shortens the ray so that later entries can only hit nearer, and the nearest is
// handed out. 0 with the hit, 1 without (*out untouched). The list is read afresh at
// each entry: an entry's test may change it.
ZUtils::Result intersectBoxed(const std::vector<BoxedIntersectable>& entries, const ZMath::Rayf& ray, uint32_t flags,
                              IntersectionFilter* filter, Intersection** out);

class IntersectionSet {
public:
    void add(const ZMath::Box4f& box, Intersectable* object);
    // Removes the first entry of the object, keeping the others' order. False without one.
    bool remove(Intersectable* object);
    // The union of the entries' boxes (invalidated when empty).
    const ZMath::Box4f& box();
    void clear();
    size_t size() const { return mEntries.size(); }
    size_t capacity() const { return mEntries.capacity(); }

    // Tests the entries whose box meets the ray, in order; with nearest-hit flags each
    // hit shortens the ray so that later entries can only hit nearer.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter, Intersection** out);

private:
    using Entry = BoxedIntersectable;

    std::vector<Entry> mEntries;
    ZMath::Box4f mBox{ZMath::Vec4f(3.4028235e38f), ZMath::Vec4f(-3.4028235e38f)};
    bool mBoxValid = true;
};

// The node list's ray-test list: an intersection set whose storage goes with it.
class NodeBoxArray final : public IntersectionSet {
public:
    ~NodeBoxArray() = default;
};

// The first value unless first - second is negative, then the second (a difference that
// is not a number gives the first).
inline float floatMax(float first, float second)
{
    return first - second < 0.0f ? second : first;
}

} // namespace ZScene
