// The front-to-back walk of a ray through a kd-tree whose root is node 0: at a split
// the child on the ray's side of the plane is entered first, and the other is kept for
// later when the ray crosses the plane within its range; the first leaf that reports a
// hit ends the walk.
#pragma once

#include <stdint.h>

#include "zmath/Ray.h"

namespace ZScene {

// An inner node as the walk sees it: the plane at `position` along `axis` (0 to 2),
// the child below it and the child above it.
struct KdSplit {
    uint32_t axis = 0;
    float position = 0.0f;
    uint32_t below = 0;
    uint32_t above = 0;
};

// splitOf(node, split) answers false for a leaf, otherwise fills `split`;
// leaf(node, tmin, tmax) answers true when it hit a triangle within [tmin, tmax] along
// the ray. False when no leaf hits, or when the walk would keep more than MaxPending
// children for later.
template <uint32_t MaxPending, class SplitOf, class Leaf>
bool walkKdTree(const ZMath::Rayf& ray, const SplitOf& splitOf, const Leaf& leaf)
{
    struct Pending {
        uint32_t node;
        float tmin;
        float tmax;
    };
    Pending stack[MaxPending];
    uint32_t pending = 0;
    uint32_t node = 0;
    float tmin = 0.0f;
    float tmax = ray.length();
    const ZMath::Vec4f& origin = ray.start();
    const ZMath::Vec4f& invDir = ray.invDir();
    for (;;) {
        KdSplit split;
        if (splitOf(node, split)) {
            const auto axis = static_cast<int>(split.axis);
            const float t = (split.position - origin[axis]) * invDir[axis];
            const bool startsBelow = origin[axis] <= split.position;
            const uint32_t nearChild = startsBelow ? split.below : split.above;
            const uint32_t farChild = startsBelow ? split.above : split.below;
            if (t < 0.0f || t > tmax) {
                node = nearChild;
            } else if (t < tmin) {
                node = farChild;
            } else {
                if (pending == MaxPending)
                    return false;
                stack[pending++] = {farChild, t, tmax};
                node = nearChild;
                tmax = t;
            }
            continue;
        }
        if (leaf(node, tmin, tmax))
            return true;
        if (pending == 0)
            return false;
        const Pending& next = stack[--pending];
        node = next.node;
        tmin = next.tmin;
        tmax = next.tmax;
    }
}

} // namespace ZScene
