// The device's input assembly: what is bound is cached so that unchanged bindings are
// not set again, and buffers about to be released leave the bindings.
#include <algorithm>

#include "DX11RendererImpl.h"
#include "DX11Sampler.h"

namespace ZDraw {

void DX11RendererImpl::clearInputCache()
{
    std::fill(std::begin(mBoundVertices), std::end(mBoundVertices), VertexBinding{});
    mBoundIndices = nullptr;
    mBoundIndexFormat = DXGI_FORMAT_UNKNOWN;
    mBoundIndexOffset = 0;
    mBoundTopology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
}

void DX11RendererImpl::setVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                                        const UINT* offsets)
{
    if (!mContext || startSlot >= std::size(mBoundVertices) || count > std::size(mBoundVertices) - startSlot) {
        return;
    }
    bool changed = false;
    for (UINT at = 0; at < count; ++at) {
        VertexBinding& bound = mBoundVertices[startSlot + at];
        if (bound.buffer != buffers[at] || bound.stride != strides[at] || bound.offset != offsets[at]) {
            bound = {buffers[at], strides[at], offsets[at]};
            changed = true;
        }
    }
    if (changed) {
        mContext->IASetVertexBuffers(startSlot, count, buffers, strides, offsets);
    }
}

void DX11RendererImpl::setIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset)
{
    if (!mContext || (buffer == mBoundIndices && format == mBoundIndexFormat && offset == mBoundIndexOffset)) {
        return;
    }
    mBoundIndices = buffer;
    mBoundIndexFormat = format;
    mBoundIndexOffset = offset;
    mContext->IASetIndexBuffer(buffer, format, offset);
}

void DX11RendererImpl::setTopology(D3D11_PRIMITIVE_TOPOLOGY topology)
{
    if (!mContext || topology == mBoundTopology) {
        return;
    }
    mBoundTopology = topology;
    mContext->IASetPrimitiveTopology(topology);
}

void DX11RendererImpl::forgetBuffer(ID3D11Buffer* buffer)
{
    if (!mContext || buffer == nullptr) {
        return;
    }
    if (buffer == mBoundIndices) {
        setIndexBuffer(nullptr, DXGI_FORMAT_UNKNOWN, 0);
        return;
    }
    for (UINT slot = 0; slot < std::size(mBoundVertices); ++slot) {
        if (mBoundVertices[slot].buffer == buffer) {
            ID3D11Buffer* none = nullptr;
            const UINT zero = 0;
            setVertexBuffers(slot, 1, &none, &zero, &zero);
        }
    }
}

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
