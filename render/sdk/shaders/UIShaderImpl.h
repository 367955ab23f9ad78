// The UI shader (class "ZRender::CUIShader"): two-dimensional drawing with one texture
// (bound to "diffuseMap"), a blend mode and a depth-test switch, through two device
// state blocks of its own: the one applied before drawing and the one that captures
// the device's values first and puts them back after. Stored as version 1.
#pragma once

#include <stdint.h>

#include "zdraw/StateBlock.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/ShaderInstances.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"

namespace ZRender {

class UIShaderImpl final : public ZUtils::ImplementAggregatable<UIShader, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit UIShaderImpl(ZUtils::Unknown* outer);

    ZUtils::Result getPhases(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                             ZUtils::UInt32Collector** collector) override;
    ZUtils::Result beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState, bool& rebuilt) override;
    ZUtils::Result endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                            ZUtils::Unknown* phaseState) override;
    uint32_t getSortKey() override;
    ZUtils::Result setShaderClass(ShaderClass* shaderClass) override;
    ZUtils::Result getShaderClass(ShaderClass** out) override;

    ZUtils::Result setTexture(Texture* texture) override;
    ZUtils::Result getTexture(Texture** out) override;
    ZUtils::Result setMode(uint32_t mode) override;
    uint32_t getMode() override { return mMode; }
    ZUtils::Result setDepthTest(bool on) override;
    bool getDepthTest() override { return mDepthTest; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CUIShader::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Makes the texture's device texture now when a draw device is known.
    ZUtils::Result onLoaded() override;

private:
    void changed();
    // Makes the apply and save blocks for the current settings when they are missing
    // or out of date.
    ZUtils::Result makeBlocks(ZDraw::Renderer* device);
    ZUtils::Result captureAndApply();

    const uint32_t mSortKey;
    ZUtils::Ptr<ShaderClass> mClass;
    uint32_t mMode = 0;
    bool mDepthTest = false;
    ZUtils::Ptr<Texture> mTexture;
    ZUtils::Ptr<ZDraw::Shader> mDrawShader;
    ZUtils::Ptr<ZDraw::StateBlock> mApplyBlock;
    ZUtils::Ptr<ZDraw::StateBlock> mSaveBlock;
    bool mDirty = true;
};

} // namespace ZRender
