// The bubble ("HV::CBubble"): a spherical region around a transform listing the
// markups that belong to it; the navigator shows those of the bubble around the camera.
#pragma once

#include "MarkupList.h"
#include "markup/Markups.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

// Holds its transform and markups through `Ptr` members. The position and radius are only kept and
// handed out: no method here tests whether a point lies inside.
class BubbleImpl final : public ZUtils::ImplementAggregatable<Bubble, ZIO::Persistent> {
public:
    explicit BubbleImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setPositionTransform(ZScene::Transform* transform) override
    {
        return ZUtils::setMember(mPositionTransform, transform);
    }
    ZUtils::Result getPositionTransform(ZScene::Transform** out) override
    {
        return ZUtils::handOut(mPositionTransform, out);
    }
    ZUtils::Result setRadius(float radius) override { return ZUtils::setMember(mRadius, radius); }
    float getRadius() override { return mRadius; }
    ZUtils::Result addMarkup(Markup* markup) override;
    uint32_t getMarkupCount() override { return static_cast<uint32_t>(mMarkups.size()); }
    // An index at or past the count gives kFailure and a null `out`: with two markups, 0 and 1 are
    // handed out and 2 is refused.
    ZUtils::Result getMarkup(uint32_t index, Markup** out) override { return markupAt(mMarkups, index, out); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // persist ignores the version it is given and codes the same fields for each.
        return ZIO::describePersistent(info, CBubble::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Nothing is derived from the stored fields, so loading leaves nothing to rebuild.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZScene::Transform> mPositionTransform;
    // Stays 0 until set or loaded.
    float mRadius = 0.0f;
    MarkupList mMarkups;
};

} // namespace HV
