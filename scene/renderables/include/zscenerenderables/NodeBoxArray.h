// The ray-test list of a node list: one item per intersectable node with the node's
// world box, in the order added. A ray first meets the cached union box, then each
// item's box, and only then the node itself; a nearest search shortens the ray at each
// hit so that later boxes reject more.
//
//     ZScene::NodeBoxArray array;
//     array.add(worldBox, node);                // node: ZScene::Intersectable*, not held
//     ZUtils::Ptr<ZScene::Intersection> hit;
//     if (array.intersect(ray, ZScene::kNearestHit, nullptr, hit.put()) == ZUtils::kSuccess) ...
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Ray.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"

namespace ZScene {

class NodeBoxArray {
public:
    struct Item {
        ZMath::Box4f box;
        Intersectable* intersectable; // not held: the node list's entry holds it
    };

    NodeBoxArray();
    ~NodeBoxArray();
    NodeBoxArray(const NodeBoxArray&) = delete;
    NodeBoxArray& operator=(const NodeBoxArray&) = delete;

    // Appends an item; the storage doubles from 16 items, 64-byte aligned. kFailure
    // when no storage can be had (the array is unchanged).
    ZUtils::Result add(const ZMath::Box4f& box, Intersectable* intersectable);
    // Removes the first item of that intersectable, if any; the union box is then
    // recomputed when next asked for.
    void remove(const ZMath::Box4f& box, Intersectable* intersectable);
    // The union of the items' boxes (invalid for an empty array).
    const ZMath::Box4f& getBox();
    // 0 with the hit (handed out with its reference), 1 without. The low 8 bits of
    // `flags` zero take the first item's hit in array order, otherwise the nearest.
    // `filter` (may be null) decides which nodes are tested and is passed on.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter, Intersection** out);
    // Frees the storage.
    void clear();

    uint32_t count() const { return mCount; }
    uint32_t capacity() const { return mCapacity; }
    const Item& item(uint32_t i) const { return mItems[i]; }

private:
    Item* mItems = nullptr;
    ZMath::Box4f mUnion;
    uint32_t mCount = 0;
    uint32_t mCapacity = 0;
};

// The first value unless first - second is negative, then the second (so a difference
// that is not a number gives the first).
inline float floatMax(float first, float second)
{
    return first - second < 0.0f ? second : first;
}

} // namespace ZScene
