// The device's shader stages and the sampler and texture entries they read.
#include <algorithm>

#include "DX11RendererImpl.h"
#include "DX11Sampler.h"

namespace ZDraw {

void DX11RendererImpl::unbindFromStages(ID3D11Resource* resource)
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

void DX11RendererImpl::bindSamplerEntry(uint32_t entry, uint32_t index, DX11Sampler* sampler)
{
    mSamplerEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(static_cast<Sampler*>(sampler));
}

void DX11RendererImpl::bindTextureEntry(uint32_t entry, uint32_t index, ZUtils::Unknown* texture)
{
    mTextureEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(texture);
}

DX11Sampler* DX11RendererImpl::samplerEntry(uint32_t entry, uint32_t index) const
{
    auto found = mSamplerEntries.find(StateKey{entry, index});
    return found != mSamplerEntries.end() ? asOwn<DX11Sampler, DX11SamplerIdentity>(found->second.get()) : nullptr;
}

DX11ShaderView* DX11RendererImpl::textureEntry(uint32_t entry, uint32_t index) const
{
    auto found = mTextureEntries.find(StateKey{entry, index});
    return found != mTextureEntries.end() ? asOwn<DX11TextureBase, DX11TextureBase>(found->second.get()) : nullptr;
}

} // namespace ZDraw
