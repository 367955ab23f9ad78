// The hoop data ("HV::CHoopData"): what the hoop drawer draws of one hoop. Its fade
// moves on the engine's ticks.
#pragma once

#include "markup/Markups.h"
#include "zio/Persistent.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class HoopDataImpl final : public ZUtils::ImplementAggregatable<HoopData, ZMessage::TickListener, ZIO::Persistent> {
public:
    explicit HoopDataImpl(ZUtils::Unknown* outer);
    ~HoopDataImpl() override;

    ZUtils::Result setPoint(uint32_t index, const ZMath::Vec3<float>& point) override;
    ZUtils::Result setCentre(const ZMath::Vec3<float>& centre) override;
    ZUtils::Result setTransform(ZScene::Transform* transform) override;
    ZUtils::Result getPoint(uint32_t index, ZMath::Vec3<float>& out) override;
    ZUtils::Result getCentre(ZMath::Vec3<float>& out) override;
    ZUtils::Result getTransform(ZScene::Transform** out) override;
    ZUtils::Result setShaderFlag(bool flag) override;
    bool getShaderFlag() override { return mShaderFlag; }
    ZUtils::Result setFade(float value) override;
    ZUtils::Result fadeTo(float target, float seconds) override;
    float getFade() override { return mFade.value(); }

    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    // No fields are stored: the owner sets them again when it is loaded.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    static constexpr uint32_t kPoints = 8;

    ZMath::Vec3<float> mPoints[kPoints]{};
    ZMath::Vec3<float> mCentre{};
    ZUtils::Ptr<ZScene::Transform> mTransform;
    LinearFader mFade;
    bool mShaderFlag = false;
};

} // namespace HV
