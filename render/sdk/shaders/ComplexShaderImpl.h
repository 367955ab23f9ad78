// The complex shader (class "ZRender::CComplexShader"): passes in ascending phase
// order, each with a shader and an optional renderable queued into its phase. Each
// drawing keeps one phase state per pass in a ComplexShaderState. Stored as version 2.
#pragma once

#include <stdint.h>

#include <vector>

#include "FixedFunctionClassImpl.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/ComplexShader.h"
#include "zrender/UndescribedShaderClass.h"
#include "zutils/Implement.h"

namespace ZRender {

class ComplexShaderImpl final
    : public FixedFunctionFields<
          UndescribedShaderClass<ZUtils::ImplementAggregatable<ComplexShader, ZIO::Persistent>>> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit ComplexShaderImpl(ZUtils::Unknown* outer);

    ZUtils::Result getPhases(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                             ZUtils::UInt32Collector** collector) override;
    ZUtils::Result beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState, bool& rebuilt) override;
    ZUtils::Result endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                            ZUtils::Unknown* phaseState) override;
    uint32_t getSortKey() override { return mSortKey; }

    ZUtils::Result prepare(ZDraw::Renderer*) override { return ZUtils::kSuccess; }
    bool isSupported(ZDraw::Renderer*) override { return true; }

    ZUtils::Result addPass(uint32_t phase, Shader* shader) override;
    ZUtils::Result setRequirement(uint32_t phase, Renderable* renderable) override;
    ZUtils::Result getRequirement(uint32_t phase, Renderable** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CComplexShader::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    struct Pass {
        uint32_t phase = 0;
        ZUtils::Ptr<Shader> shader;
        ZUtils::Ptr<Renderable> required;
    };

private:
    // The pass that draws `phase`: the first with a shader and that phase, or for phase
    // 0 the only pass with a shader; the pass count when none does.
    size_t selectPass(uint32_t phase) const;

    const uint32_t mSortKey;
    std::vector<Pass> mPasses;
};

} // namespace ZRender
