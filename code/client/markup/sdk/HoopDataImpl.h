// The hoop data ("HV::CHoopData"): what the hoop drawer draws of one hoop. Its fade
// moves on the engine's ticks.
#pragma once

#include "TickedFade.h"
#include "markup/Markups.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

// Plain storage between whoever shapes the hoop and the hoop drawer, which reads it anew at each
// draw, so a change shows at the next one. The fade comes from the base class.
class HoopDataImpl final : public TickedFadeData<HoopData, CHoopData> {
public:
    explicit HoopDataImpl(ZUtils::Unknown* outer) : TickedFadeData(outer) {}

    ZUtils::Result setPoint(uint32_t index, const ZMath::Vec3<float>& point) override;
    ZUtils::Result setCentre(const ZMath::Vec3<float>& centre) override { return ZUtils::setMember(mCentre, centre); }
    ZUtils::Result setTransform(ZScene::Transform* transform) override
    {
        return ZUtils::setMember(mTransform, transform);
    }
    ZUtils::Result getPoint(uint32_t index, ZMath::Vec3<float>& out) override;
    ZUtils::Result getCentre(ZMath::Vec3<float>& out) override;
    ZUtils::Result getTransform(ZScene::Transform** out) override { return ZUtils::handOut(mTransform, out); }
    ZUtils::Result setShaderFlag(bool flag) override { return ZUtils::setMember(mShaderFlag, flag); }
    bool getShaderFlag() override { return mShaderFlag; }

private:
    // HoopRendererImpl::drawItems loops to a literal 8 and ignores getPoint's result, so the two
    // counts must stay equal.
    static constexpr uint32_t kPoints = 8;

    ZMath::Vec3<float> mPoints[kPoints]{};
    ZMath::Vec3<float> mCentre{};
    // While this is null the drawer skips the hoop, whatever its fade.
    ZUtils::Ptr<ZScene::Transform> mTransform;
    // Handed to the shader as the user bool state.
    bool mShaderFlag = false;
};

} // namespace HV
