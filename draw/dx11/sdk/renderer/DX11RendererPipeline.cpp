// The device's shader stages.
#include <algorithm>

#include "DX11RendererImpl.h"
#include "DX11Sampler.h"

namespace ZDraw {

void DX11RendererImpl::removeFromStages(ID3D11Resource* resource)
{
    for (const ZUtils::Ptr<DX11ShaderStage>& stage : mStagePrograms) {
        if (stage) {
            stage->unbindObject(this, resource);
        }
    }
}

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

void DX11RendererImpl::forgetShaderState()
{
    for (ZUtils::Ptr<DX11ShaderStage>& stage : mStagePrograms) {
        stage = nullptr;
    }
    setDrawProviders(nullptr, nullptr, nullptr, 0);
    setCurrentProgram(nullptr);
    mDeviceBuffers = DX11BufferProvider();
    mLayouts.clear();
}

} // namespace ZDraw
