// The shadow cast set manager ("HV::CShadowCastSetManager"): the sets of the active
// planets, the two cascade renders, the camera, the cascade limit, and shadows on or
// off with their mode. Its update marks a fitting due; the first render scheduling with
// the main shader profile afterwards lets the sets fit their lights and hands the
// shadow distance and cascade count to the cascade renders. Not stored.
#pragma once

#include <stdint.h>

#include <vector>

#include "misc/HVRenderHelper.h"
#include "planet/ShadowCastSets.h"
#include "render/HVCascadeRender.h"
#include "zrender/Renderable.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

// Boolean variables of the main shader profile.
inline constexpr uint32_t kVarShadowsEnabled = 0x10001BB;
inline constexpr uint32_t kVarShadowMode1 = 0x10001BD;
inline constexpr uint32_t kVarShadowMode2 = 0x10001BC;

class ShadowCastSetManImpl final
    : public ZScene::NodeBaseExt<
          ZUtils::ImplementAggregatable<ShadowCastSetManager, ZScene::Cloneable, ZRender::Renderable>> {
public:
    explicit ShadowCastSetManImpl(ZUtils::Unknown* outer);

    // Node: asks for an update every frame; marks a fitting due while shadows are on.
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;

    ZUtils::Result addShadowCastSet(ShadowCastSet* set) override;
    ZUtils::Result removeShadowCastSet(ShadowCastSet* set) override;
    ZUtils::Result setCascadeRender(HVCascadeRender* render) override
    {
        return ZUtils::setMember(mCascadeRender, render);
    }
    ZUtils::Result getCascadeRender(HVCascadeRender** out) override;
    ZUtils::Result setTransparentCascadeRender(HVCascadeRender* render) override
    {
        return ZUtils::setMember(mTransparentCascadeRender, render);
    }
    ZUtils::Result getTransparentCascadeRender(HVCascadeRender** out) override;
    ZUtils::Result setCamera(ZUtils::Unknown* camera) override { return ZUtils::setMember(mCamera, camera); }
    ZUtils::Result getCamera(ZUtils::Unknown** out) override;
    ZUtils::Result setMaxCascades(uint32_t count) override;
    uint32_t getMaxCascades() override { return mMaxCascades; }
    // Passed on to every set and written to the main profile when it changes.
    ZUtils::Result setEnabled(bool enabled) override;
    bool isEnabled() override { return mEnabled; }
    // Written to the main profile (mode 1, mode 2) when it changes.
    ZUtils::Result setMode(int32_t mode) override;
    int32_t getMode() override { return mMode; }

    // Renderable: the fitting, when due and the profile is the main one; queues nothing.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

private:
    using Fitting = ZUtils::Result (ShadowCastSet::*)(ZDraw::Renderer*, ZScene::Camera*, float&, uint32_t&, uint32_t);

    // Asks the sets in turn until one fits a light; false when none did.
    bool fit(Fitting fitting, ZDraw::Renderer* device, ZScene::Camera* camera, float& farDistance, uint32_t& cascades);
    void setProfileVariable(uint32_t symbol, bool value);

    std::vector<ZUtils::Ptr<ShadowCastSet>> mSets;
    ZUtils::Ptr<HVCascadeRender> mCascadeRender;
    ZUtils::Ptr<HVCascadeRender> mTransparentCascadeRender;
    ZUtils::Ptr<ZUtils::Unknown> mCamera;
    uint32_t mMaxCascades = 4;
    bool mEnabled = true;
    int32_t mMode = 1;
    ZUtils::Ptr<HVRenderHelper> mHelper;
    bool mFittingDue = false;
};

} // namespace HV
