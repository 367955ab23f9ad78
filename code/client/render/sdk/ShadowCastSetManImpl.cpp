/*
 * Splits the per-frame shadow work between two calls: update raises mFittingDue, and
 * scheduleRender lowers it and does the fitting, so further schedulings before the next update
 * find nothing to do. The opaque and the transparent pass go through the same fit, which takes the
 * set's method as a member pointer. Sets are asked in the order they were added, and the first
 * success ends the pass.
 */
#include "ShadowCastSetManImpl.h"

#include <algorithm>

#include "zrender/ShaderProfile.h"
#include "zscenerenderables/Camera.h"
#include "zutils/LogSite.h"

namespace HV {

ShadowCastSetManImpl::ShadowCastSetManImpl(ZUtils::Unknown* outer) : NodeBaseExt(outer)
{
    mHelper.create(kHVRenderHelperClass);
}

void ShadowCastSetManImpl::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    // Requested even while shadows are off, so that fitting resumes with the next update once they
    // are switched on. Several updates without a scheduling between them still lead to a single
    // fitting.
    state.wantsUpdate = true;
    if (mEnabled)
        mFittingDue = true;
}

ZUtils::Result ShadowCastSetManImpl::addShadowCastSet(ShadowCastSet* set)
{
    // Null is refused here, so the loops over mSets can call each entry unchecked. A set already
    // held is refused by address.
    if (!set || std::any_of(mSets.begin(), mSets.end(), [&](const auto& held) { return held.get() == set; }))
        return ZUtils::kFailure;
    mSets.emplace_back(set);
    return ZUtils::kSuccess;
}

ZUtils::Result ShadowCastSetManImpl::removeShadowCastSet(ShadowCastSet* set)
{
    auto found = std::find_if(mSets.begin(), mSets.end(), [&](const auto& held) { return held.get() == set; });
    if (found == mSets.end())
        return ZUtils::kFailure;
    // Erasing keeps the order of the remaining sets, and with it which of them is asked first.
    mSets.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result ShadowCastSetManImpl::getCascadeRender(HVCascadeRender** out)
{
    return ZUtils::handOutOrFail(mCascadeRender, out);
}

ZUtils::Result ShadowCastSetManImpl::getTransparentCascadeRender(HVCascadeRender** out)
{
    return ZUtils::handOutOrFail(mTransparentCascadeRender, out);
}

ZUtils::Result ShadowCastSetManImpl::getCamera(ZUtils::Unknown** out)
{
    return ZUtils::handOutOrFail(mCamera, out);
}

ZUtils::Result ShadowCastSetManImpl::setMaxCascades(uint32_t count)
{
    // Accepts 1 to 16. With 0 or 17 the previous limit stays in force.
    if (count == 0 || count > 16) {
        static ZUtils::LogCategory category("render");
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, category.id());
    }
    mMaxCascades = count;
    return ZUtils::kSuccess;
}

void ShadowCastSetManImpl::setProfileVariable(uint32_t symbol, bool value)
{
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    // Without a helper or a main profile the write is skipped silently, and the setters still
    // report success.
    if (mHelper)
        mHelper->getMainProfile(profile.put());
    if (profile)
        profile->setVariable(symbol, value);
}

ZUtils::Result ShadowCastSetManImpl::setEnabled(bool enabled)
{
    if (enabled == mEnabled)
        return ZUtils::kSuccess;
    mEnabled = enabled;
    for (const auto& set : mSets)
        set->setEnabled(enabled);
    setProfileVariable(kVarShadowsEnabled, enabled);
    return ZUtils::kSuccess;
}

ZUtils::Result ShadowCastSetManImpl::setMode(int32_t mode)
{
    if (mode == mMode)
        return ZUtils::kSuccess;
    mMode = mode;
    // The two variables exclude each other: mode 1 gives true and false, mode 2 false and true,
    // and any other value, such as 0, clears both.
    setProfileVariable(kVarShadowMode1, mode == 1);
    setProfileVariable(kVarShadowMode2, mode == 2);
    return ZUtils::kSuccess;
}

bool ShadowCastSetManImpl::fit(Fitting fitting, ZDraw::Renderer* device, ZScene::Camera* camera, float& farDistance,
                               uint32_t& cascades)
{
    // The caller's starting distance and cascade count stay as they are in this case.
    if (!camera)
        return false;
    for (const auto& set : mSets)
        if (((*set).*fitting)(device, camera, farDistance, cascades, mMaxCascades) == ZUtils::kSuccess)
            return true;
    return false;
}

// Without a camera no set is asked: the sets fit their lights to a camera's view.
ZUtils::Result ShadowCastSetManImpl::scheduleRender(ZRender::RenderContext*, ZDraw::Renderer* device,
                                                    ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t)
{
    // The flag is lowered only after these checks, so scheduling with another profile leaves the
    // fitting due for the main one.
    if (!mFittingDue || !mHelper || !mHelper->isMainProfile(profile))
        return ZUtils::kSuccess;
    mFittingDue = false;
    ZUtils::Ptr<ZScene::Camera> camera;
    if (mCamera)
        camera.query(mCamera.get());

    float farDistance = 0.0f;
    uint32_t cascades = 1;
    const bool fitted = fit(&ShadowCastSet::updateShadowLights, device, camera.get(), farDistance, cascades);
    if (mCascadeRender)
        mCascadeRender->setMaxDistance(farDistance);
    float transparentFar = 0.0f;
    uint32_t transparentCascades = 1;
    const bool transparentFitted =
        fit(&ShadowCastSet::updateTransparentShadowLights, device, camera.get(), transparentFar, transparentCascades);
    if (mTransparentCascadeRender)
        mTransparentCascadeRender->setMaxDistance(transparentFar);

    // Both renders get the same count, never below two: 1 and 1 give 2, while 3 and 1 give 3 for
    // both.
    const uint32_t maps = std::max({cascades, transparentCascades, 2u});
    if (mCascadeRender)
        mCascadeRender->setMapCount(maps);
    if (mTransparentCascadeRender)
        mTransparentCascadeRender->setMapCount(maps);
    // One successful pass is enough to leave the ranges alone, because the reset is not split by
    // variant.
    if (!fitted && !transparentFitted)
        for (const auto& set : mSets)
            set->resetShadowLightRanges();
    return ZUtils::kSuccess;
}

} // namespace HV
