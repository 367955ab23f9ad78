// The light-matrix providers (classes "ZRender::CLightMatrixProvider", fitted to the
// camera, and "ZRender::CSimpleLightMatrixProvider", the whole cone); stored form
// version 2 (the camera frustum).
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zrender/LightMatrixProvider.h"
#include "zrender/RenderHelper.h"
#include "zrender/RenderStateProvider.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

class LightMatrixBase
    : public ZUtils::ImplementAggregatable<RenderStateProvider, LightMatrixProvider, ZIO::Persistent> {
public:
    LightMatrixBase(ZUtils::Unknown* outer, bool tightFit);

    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result applyStates(RenderContext* context) override;
    // RenderStateProvider: a state block reading the matrices (a shadow-map cast pass
    // reading the light's view) has them brought up to date first, as applyStates does.
    ZUtils::Result update(RenderContext* context) override { return applyStates(context); }
    ZUtils::Result setFrustum(float nearClip, float farClip, const float window[4]) override;
    ZUtils::Result getFrustum(float& nearClip, float& farClip, float window[4]) override;
    ZUtils::Result clearFrustum() override;
    ZUtils::Result updateMatrices(SpotLight* light, RenderContext* context) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    enum { kViewMatrix, kProjectionMatrix, kAdjustedMatrix, kClipRange, kAttributeCount };

    ZUtils::Result makeAttributes();
    void markModified();

    ZUtils::Ptr<RenderHelper> mHelper;
    ZUtils::Ptr<ZShell::Attribute> mAttributes[kAttributeCount];
    float mNear = 0.0f;
    float mFar = 0.0f;
    float mWindow[4] = {};
    bool mFrustumSet = false;
    bool mTightFit;
};

class LightMatrixImpl final : public LightMatrixBase {
public:
    explicit LightMatrixImpl(ZUtils::Unknown* outer) : LightMatrixBase(outer, true) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
};

class SimpleLightMatrixImpl final : public LightMatrixBase {
public:
    explicit SimpleLightMatrixImpl(ZUtils::Unknown* outer) : LightMatrixBase(outer, false) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
};

} // namespace ZRender
