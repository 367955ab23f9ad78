// The blend point ("ZAnimation::CAnimationBlendPoint"): one animation at coordinates
// along named dimensions; and the blend space ("ZAnimation::CAnimationBlendSpace"):
// the points in order.
#pragma once

#include <utility>
#include <vector>

#include "zanimation/Blend.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class AnimationBlendPointImpl final : public ZUtils::ImplementAggregatable<AnimationBlendPoint, ZIO::Persistent> {
public:
    explicit AnimationBlendPointImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setCoordinates(uint32_t count, const uint32_t dimensions[], const float values[]) override;
    ZUtils::Result getCoordinates(uint32_t* count, uint32_t dimensions[], float values[]) override;
    ZUtils::Result setAnimation(Animation* animation) override;
    ZUtils::Result getAnimation(Animation** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CAnimationBlendPoint::kCLSID, 1);
    }
    // Version 1: "point" (the coordinates: "size", then "id" and "value" each), "animation".
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    std::vector<std::pair<uint32_t, float>> mCoordinates;
    ZUtils::Ptr<Animation> mAnimation;
};

class AnimationBlendSpaceImpl final : public ZUtils::ImplementAggregatable<AnimationBlendSpace, ZIO::Persistent> {
public:
    explicit AnimationBlendSpaceImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result addPoint(AnimationBlendPoint* point) override;
    ZUtils::Result getPoints(ZUtils::UnknownCollector** out) override;
    ZUtils::Result removePoint(AnimationBlendPoint* point) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CAnimationBlendSpace::kCLSID, 1);
    }
    // Version 1: "points" ("size", then each point as an object "element").
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Drops the slots of points that could not be read.
    ZUtils::Result onLoaded() override;

private:
    std::vector<ZUtils::Ptr<AnimationBlendPoint>> mPoints;
};

} // namespace ZAnimation
