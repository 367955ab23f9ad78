/*
 * Decides when a moving node needs a new fat box, and builds it from the velocity tracked across
 * calls.
 */
#include "FatBox.h"

#include <algorithm>
#include <cmath>

namespace ZScene {

bool NodeMotion::step(const ZMath::Box4f& box, float timeStep, bool force, float random01)
{
    ZMath::Vec4f c = box.center();
    if (!hasFatBox)
        centre = c;
    if (timeStep != 0.0f)
        velocity = (c - centre) / timeStep;
    centre = c;
    if (hasFatBox && fatBox.contains(box) && !force)
        return false;

    ZMath::Box4f fat = box;
    const ZMath::Vec4f still(0.0f, 0.0f, 0.0f, 0.0f);
    if (velocity != still) {
        // Half the box's diagonal limits the stretch: extents 2, 2, 1 give 1.5, so a velocity of 6
        // along x is scaled by 0.25. The x extent becomes 3.5, then gains 0.35 at each end.
        ZMath::Vec4f d = velocity * (1.0f + (random01 * 0.2f - 0.1f));
        float limit = std::max((box.max - box.min).length() * 0.5f, 0.001f);
        float length = d.length();
        if (!std::isfinite(length))
            d = still;
        else if (length > limit)
            d = d * (limit / length);
        fat.add(box.max + d);
        fat.add(box.min + d);
        ZMath::Vec4f margin = (fat.max - fat.min) * 0.1f;
        fat.add(fat.max + margin);
        fat.add(fat.min - margin);
    }
    fatBox = fat;
    hasFatBox = true;
    return true;
}

} // namespace ZScene
