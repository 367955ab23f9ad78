// The host's intersection query (kIntersectionQueryClass) and the hit lists it gives:
// a ray run through a zone or node, its hit record followed down to the innermost
// part hit, the hits listed from that part out to the target.
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/HostViews.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {
class Intersection;
}

namespace ZStudioHost {

class HitListImpl final : public ZUtils::Implement<ZStudio::HitList> {
public:
    // The hits of the record (the target's) and the records inside it, innermost first,
    // each at the world point of the innermost (its coordinate placed by its matrix).
    void fill(ZScene::Intersection* record);

    uint32_t getCount() override { return static_cast<uint32_t>(mHits.size()); }
    ZUtils::Result getHit(uint32_t index, ZUtils::Unknown** node, ZMath::Vec3<float>* point) override;

private:
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mHits;
    ZMath::Vec3<float> mPoint{};
};

class IntersectionQueryImpl final : public ZUtils::Implement<ZStudio::IntersectionQuery> {
public:
    ZUtils::Result intersect(ZUtils::Unknown* target, const ZMath::Rayf& ray, uint32_t flags,
                             ZStudio::HitList** out) override;
};

} // namespace ZStudioHost
