// The pole data ("HV::CPoleData"): what the pole drawer draws of one pole. Its fade
// moves on the engine's ticks.
#pragma once

#include "markup/Markups.h"
#include "zio/Persistent.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class PoleDataImpl final : public ZUtils::ImplementAggregatable<PoleData, ZMessage::TickListener, ZIO::Persistent> {
public:
    explicit PoleDataImpl(ZUtils::Unknown* outer);
    ~PoleDataImpl() override;

    ZUtils::Result setStartTransform(ZScene::Transform* transform) override;
    ZUtils::Result setEndTransform(ZScene::Transform* transform) override;
    ZUtils::Result getStartTransform(ZScene::Transform** out) override;
    ZUtils::Result getEndTransform(ZScene::Transform** out) override;
    ZUtils::Result setFade(float value) override;
    ZUtils::Result fadeTo(float target, float seconds) override;
    float getFade() override { return mFade.value(); }

    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    // No fields are stored: the owner sets them again when it is loaded.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZScene::Transform> mStart;
    ZUtils::Ptr<ZScene::Transform> mEnd;
    LinearFader mFade;
};

} // namespace HV
