// The application's light-matrix providers ("HV::CHVLightMatrixProvider" and
// "HV::CHVTransparentLightMatrixProvider"): one implementation whose transparent flag
// picks the published names (when the attributes are first made) and the cone set.
// Stored as version 3 (versions 2 and 3 are read).
#pragma once

#include <stdint.h>

#include "misc/HVRenderHelper.h"
#include "render/HVLightMatrixProvider.h"
#include "zio/Persistent.h"
#include "zrender/LightMatrixState.h"
#include "zrender/RenderStateProvider.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class LightMatrixBase
    : public ZUtils::ImplementAggregatable<ZRender::RenderStateProvider, HVLightMatrixProvider, ZIO::Persistent> {
public:
    LightMatrixBase(ZUtils::Unknown* outer, bool transparent);

    // AttributeProvider: the four published attributes, once made; no list is offered.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override
    {
        return mState.getAttribute(id, slot, out);
    }
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;

    // Updates for the spot light lighting the context's current object and sets the
    // four device states; nothing without an application spot light.
    ZUtils::Result applyStates(ZRender::RenderContext* context) override;
    // RenderStateProvider: a state block reading the matrices updates them first, as
    // applyStates does.
    ZUtils::Result update(ZRender::RenderContext* context) override { return applyStates(context); }
    ZUtils::Result setFrustum(float nearClip, float farClip, const float window[4]) override
    {
        return mState.setFrustum(nearClip, farClip, window);
    }
    ZUtils::Result getFrustum(float& nearClip, float& farClip, float window[4]) override
    {
        return mState.getFrustum(nearClip, farClip, window);
    }
    ZUtils::Result clearFrustum() override { return mState.clearFrustum(); }
    // kFailure for a light other than the application spot light.
    ZUtils::Result updateMatrices(ZRender::SpotLight* light, ZRender::RenderContext* context) override;

    ZUtils::Result setTransparent(bool transparent) override
    {
        mTransparent = transparent;
        return ZUtils::kSuccess;
    }
    bool isTransparent() override { return mTransparent; }
    ZUtils::Result updateForSpotLight(HVSpotLight* light, ZRender::RenderContext* context) override;

    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Makes the attributes and declares their device states the first time.
    ZUtils::Result makeAttributes(ZRender::RenderContext* context);

    ZUtils::Ptr<HVRenderHelper> mHelper;
    ZRender::LightMatrixState mState;
    bool mFit = true;
    bool mTransparent;
};

class LightMatrixImpl final : public LightMatrixBase {
public:
    explicit LightMatrixImpl(ZUtils::Unknown* outer) : LightMatrixBase(outer, false) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
};

class TransparentLightMatrixImpl final : public LightMatrixBase {
public:
    explicit TransparentLightMatrixImpl(ZUtils::Unknown* outer) : LightMatrixBase(outer, true) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
};

} // namespace HV
