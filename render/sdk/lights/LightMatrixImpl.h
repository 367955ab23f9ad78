// The light-matrix providers (classes "ZRender::CLightMatrixProvider", fitted to the
// camera, and "ZRender::CSimpleLightMatrixProvider", the whole cone); stored form
// version 2 (the camera frustum).
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/LightMatrixProvider.h"
#include "zrender/LightMatrixState.h"
#include "zrender/RenderHelper.h"
#include "zrender/RenderStateProvider.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

class LightMatrixBase
    : public ZUtils::ImplementAggregatable<RenderStateProvider, LightMatrixProvider, ZIO::Persistent> {
public:
    // The version of the stored form this build writes.
    static constexpr uint32_t kVersion = 2;

    LightMatrixBase(ZUtils::Unknown* outer, bool tightFit);

    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override
    {
        return mState.getAttribute(id, slot, out);
    }
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result applyStates(RenderContext* context) override;
    // RenderStateProvider: a state block reading the matrices (a shadow-map cast pass
    // reading the light's view) has them brought up to date first, as applyStates does.
    ZUtils::Result update(RenderContext* context) override { return applyStates(context); }
    ZUtils::Result setFrustum(float nearClip, float farClip, const float window[4]) override
    {
        return mState.setFrustum(nearClip, farClip, window);
    }
    ZUtils::Result getFrustum(float& nearClip, float& farClip, float window[4]) override
    {
        return mState.getFrustum(nearClip, farClip, window);
    }
    ZUtils::Result clearFrustum() override { return mState.clearFrustum(); }
    ZUtils::Result updateMatrices(SpotLight* light, RenderContext* context) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<RenderHelper> mHelper;
    LightMatrixState mState;
    bool mTightFit;
};

class LightMatrixImpl final : public LightMatrixBase {
public:
    explicit LightMatrixImpl(ZUtils::Unknown* outer) : LightMatrixBase(outer, true) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CLightMatrixProvider::kCLSID, kVersion);
    }
};

class SimpleLightMatrixImpl final : public LightMatrixBase {
public:
    explicit SimpleLightMatrixImpl(ZUtils::Unknown* outer) : LightMatrixBase(outer, false) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSimpleLightMatrixProvider::kCLSID, kVersion);
    }
};

} // namespace ZRender
