// The device's shader stages.
#include <algorithm>

#include "DX11RendererImpl.h"
#include "DX11Sampler.h"

namespace ZDraw {

ZUtils::Result DX11RendererImpl::setStageProgram(uint32_t stage, DX11ShaderStage* program)
{
    if (stage >= kStageCount || !mContext) {
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<DX11ShaderStage> previous = mStagePrograms[stage];
    mStagePrograms[stage] = program;
    if (program == nullptr) {
        // A geometry shader would go on running: it is cleared.
        if (stage == kGeometryStage && previous) {
            mContext->GSSetShader(nullptr, nullptr, 0);
        }
        return ZUtils::kSuccess;
    }
    const ZUtils::Result bound = program->bindStage(this, previous.get(), previous.get() != program);
    if (ZUtils::failed(bound)) {
        // Not current, so that the next binding sets it whole (with its input layout).
        mStagePrograms[stage] = nullptr;
    }
    return bound;
}

} // namespace ZDraw
