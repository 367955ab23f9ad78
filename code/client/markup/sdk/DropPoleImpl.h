// The drop pole ("HV::CDropPole"): a markup drawn as a line from its position transform
// straight down to the plane y = 0 of that transform's parent space. The pole data it
// makes is drawn by the pole drawer; its fade is the pole data's.
#pragma once

#include "markup/Markups.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class DropPoleImpl final : public ZUtils::ImplementAggregatable<DropPole, ZIO::Persistent> {
public:
    // Makes its pole data and registers it with the pole drawer (when there is one).
    explicit DropPoleImpl(ZUtils::Unknown* outer);

    ZUtils::Result setFade(float value) override;
    ZUtils::Result fadeTo(float target, float seconds) override;
    float getFade() override { return mPole ? mPole->getFade() : 0.0f; }
    // Each call adds a new foot node to the transform's container; an earlier one
    // stays there unused.
    ZUtils::Result setPositionTransform(ZScene::Transform* transform) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CDropPole::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Places the foot of the loaded transform.
    ZUtils::Result onLoaded() override;

private:
    ZUtils::Ptr<ZScene::Transform> mPositionTransform;
    ZUtils::Ptr<PoleData> mPole;
};

} // namespace HV
