// A flat list of world boxes, each tagged with the intersectable it bounds, with the
// union of all boxes (rebuilt on demand after a removal), and ray queries through it.
#pragma once

#include <vector>

#include "zmath/Box.h"
#include "zmath/Ray.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zscenehelp/IntersectionSet.h"

namespace HV {

class BoxList {
public:
    BoxList() { mBounds.invalidate(); }

    void add(const ZMath::Box4f& box, ZScene::Intersectable* key);
    // Takes out the first item of that key; the union is rebuilt at the next getBounds.
    void remove(ZScene::Intersectable* key);
    const ZMath::Box4f& getBounds();
    // 0 with the hit (nearest: the one closest to the ray's start, else the first item
    // hit), 1 without.
    ZUtils::Result intersect(const ZMath::Rayf& ray, bool nearest, ZScene::IntersectionFilter* filter,
                             ZScene::Intersection** out);
    // Empties the list; the union stays as it was until the next removal.
    void clear() { mItems.clear(); }

    size_t size() const { return mItems.size(); }

private:
    std::vector<ZScene::BoxedIntersectable> mItems;
    ZMath::Box4f mBounds;
};

} // namespace HV
