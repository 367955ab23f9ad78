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
    struct Entry {
        ZMath::Box4f box;
        Intersectable* object;
    };
    std::vector<Entry> mEntries;
    ZMath::Box4f mBox{ZMath::Vec4f(3.4028235e38f), ZMath::Vec4f(-3.4028235e38f)};
    bool mBoxValid = true;
};

} // namespace ZScene
