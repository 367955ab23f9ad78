// The recording device's buffers, input layouts and sampler states, and the input
// assembly, draws and whole-resource copies of its immediate context.
#include <algorithm>
#include <cstring>

#include "RecordingObjects.h"

namespace ZD3D11 {

// --- Device.

HRESULT RecordingDevice::CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                      ID3D11Buffer** buffer)
{
    *buffer = nullptr;
    // Sizes from 1 byte to 128 MiB (134,217,728 bytes) inclusive pass; a null description is
    // caught first, before its fields are read.
    if (desc == nullptr || desc->ByteWidth == 0 || desc->ByteWidth > (128u << 20)) {
        return E_INVALIDARG;
    }
    const bool staging = desc->Usage == D3D11_USAGE_STAGING;
    // Staging and having no bind flags must go together, so a staging buffer with a bind flag and
    // a default buffer with none are both refused. Dynamic buffers need exactly the CPU write
    // flag, and default buffers no CPU access at all.
    if (staging != (desc->BindFlags == 0) ||
        (desc->Usage == D3D11_USAGE_DYNAMIC && desc->CPUAccessFlags != D3D11_CPU_ACCESS_WRITE) ||
        (desc->Usage == D3D11_USAGE_DEFAULT && desc->CPUAccessFlags != 0)) {
        return E_INVALIDARG;
    }
    // Asked after the argument checks and before the allocation, so bad arguments give
    // E_INVALIDARG whatever it would return, and a failure here leaves the caller's pointer null
    // with nothing to free.
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    auto* made = new RecordingBuffer(this, *desc);
    if (initial != nullptr) {
        // Reads ByteWidth bytes, so pSysMem must point to at least that many; the pitches in the
        // initial data play no part for a buffer.
        std::memcpy(made->bytes().data(), initial->pSysMem, desc->ByteWidth);
    }
    *buffer = made;
    return S_OK;
}

HRESULT RecordingDevice::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, const void* byteCode,
                                           SIZE_T byteCodeLength, ID3D11InputLayout** layout)
{
    *layout = nullptr;
    // The byte code has to be present, but the elements are not compared with its inputs.
    if (elements == nullptr || count == 0 || count > 32 || byteCode == nullptr || byteCodeLength == 0) {
        return E_INVALIDARG;
    }
    std::vector<InputElementRecord> records;
    for (UINT at = 0; at < count; ++at) {
        const D3D11_INPUT_ELEMENT_DESC& e = elements[at];
        bool blocks = false;
        // One bad element fails the whole layout. A format is refused when formatBytes gives 0 or
        // sets `blocks`; slots run from 0 to 31.
        if (e.SemanticName == nullptr || formatBytes(e.Format, blocks) == 0 || blocks || e.InputSlot >= 32) {
            return E_INVALIDARG;
        }
        // The offset is kept as passed, so D3D11_APPEND_ALIGNED_ELEMENT is stored as that marker
        // and not resolved to a byte position.
        records.push_back({e.SemanticName, e.SemanticIndex, e.Format, e.InputSlot, e.AlignedByteOffset,
                           e.InputSlotClass, e.InstanceDataStepRate});
    }
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *layout = new RecordingInputLayout(this, std::move(records));
    return S_OK;
}

HRESULT RecordingDevice::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state)
{
    *state = nullptr;
    // The mask drops the comparison and minimum/maximum reduction bits, so the variants count as
    // anisotropic too: D3D11_FILTER_COMPARISON_ANISOTROPIC is 0xD5, and 0xD5 & 0x7F is 0x55, the
    // plain anisotropic value. MaxAnisotropy is not looked at for other filters.
    const bool anisotropic = (desc->Filter & 0x7F) == D3D11_FILTER_ANISOTROPIC;
    if (anisotropic && (desc->MaxAnisotropy < 1 || desc->MaxAnisotropy > 16)) {
        return E_INVALIDARG;
    }
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *state = new RecordingSamplerState(this, *desc);
    return S_OK;
}

HRESULT RecordingDevice::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                                  ID3D11ShaderResourceView** view)
{
    *view = nullptr;
    if (resource == nullptr || desc == nullptr) {
        return E_INVALIDARG;
    }
    // The flags come from the description the resource was created with, so a resource must have
    // been made with this bind flag before a view of it can exist.
    if ((bindFlagsOf(resource) & D3D11_BIND_SHADER_RESOURCE) == 0) {
        return E_INVALIDARG;
    }
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *view = new RecordingShaderResourceView(resource, *desc);
    return S_OK;
}

// --- Context.

void RecordingContext::CopyResource(ID3D11Resource* destination, ID3D11Resource* source)
{
    // Logged before any check, so a copy that is then refused still appears in the call list.
    mRecord.calls.push_back("CopyResource");
    D3D11_RESOURCE_DIMENSION to;
    D3D11_RESOURCE_DIMENSION from;
    destination->GetType(&to);
    source->GetType(&from);
    // The casts below pick the class from the destination's dimension alone and rely on both sides
    // having the same one. The call returns nothing, so a mismatch leaves the destination as it
    // was.
    if (to != from) {
        return;
    }
    if (to == D3D11_RESOURCE_DIMENSION_BUFFER) {
        std::vector<uint8_t>& out = static_cast<RecordingBuffer*>(destination)->bytes();
        const std::vector<uint8_t>& in = static_cast<RecordingBuffer*>(source)->bytes();
        if (out.size() == in.size()) {
            out = in;
        }
        return;
    }
    if (to == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
        auto* outVolume = static_cast<RecordingTexture3D*>(destination);
        auto* inVolume = static_cast<RecordingTexture3D*>(source);
        // Volumes with different level counts still copy the levels they share: 4 levels against 3
        // copies levels 0 to 2. Byte sizes are compared, not formats, and a level whose size
        // differs is skipped by itself.
        for (UINT level = 0; level < std::min(outVolume->levelCount(), inVolume->levelCount()); ++level) {
            if (outVolume->bytes(level).size() == inVolume->bytes(level).size()) {
                outVolume->bytes(level) = inVolume->bytes(level);
            }
        }
        return;
    }
    auto* outTexture = static_cast<RecordingTexture*>(destination);
    auto* inTexture = static_cast<RecordingTexture*>(source);
    // Unlike volumes, textures must agree on the number of subresources or nothing is copied,
    // since the flat index would otherwise name different levels or slices.
    if (outTexture->subresourceCount() != inTexture->subresourceCount()) {
        return;
    }
    for (UINT sub = 0; sub < outTexture->subresourceCount(); ++sub) {
        if (outTexture->bytes(sub).size() == inTexture->bytes(sub).size()) {
            outTexture->bytes(sub) = inTexture->bytes(sub);
        }
    }
}

void RecordingContext::IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                                          const UINT* offsets)
{
    mRecord.calls.push_back("IASetVertexBuffers");
    // Slots 0 to 31 exist: start 30 with count 2 passes, with count 3 the whole call is dropped
    // after being logged.
    if (startSlot + count > 32) {
        return;
    }
    // The list grows to the highest slot set and does not shrink here. Setting slot 2 on an empty
    // list makes three entries, with 0 and 1 left empty.
    if (mRecord.vertexBuffers.size() < startSlot + count) {
        mRecord.vertexBuffers.resize(startSlot + count, {nullptr, 0, 0});
    }
    for (UINT at = 0; at < count; ++at) {
        VertexBufferBinding& slot = mRecord.vertexBuffers[startSlot + at];
        rebind(slot.buffer, buffers[at]);
        slot.stride = strides[at];
        slot.offset = offsets[at];
    }
}

// The byte offset is not recorded; the buffer and format are.
void RecordingContext::IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT)
{
    mRecord.calls.push_back("IASetIndexBuffer");
    rebind(mRecord.indexBuffer, buffer);
    mRecord.indexFormat = format;
}

void RecordingContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology)
{
    mRecord.calls.push_back("IASetPrimitiveTopology");
    mRecord.topology = topology;
}

void RecordingContext::IASetInputLayout(ID3D11InputLayout* layout)
{
    mRecord.calls.push_back("IASetInputLayout");
    // The layout is held in the context and not in the record, where only the call's name shows.
    rebind(mInputLayout, layout);
}

namespace {

TargetRecord targetOf(const RecordingTexture* texture)
{
    if (texture == nullptr) {
        return {};
    }
    return {texture->desc().Width, texture->desc().Height, texture->desc().Format};
}

} // namespace

// Copies the state as it stands now, so later bindings do not alter draws already recorded.
void RecordingContext::recordDraw(const char* call, UINT count, UINT instances, UINT start)
{
    mRecord.calls.push_back(call);
    DrawRecord draw;
    draw.call = call;
    draw.count = count;
    draw.instances = instances;
    draw.start = start;
    draw.topology = mRecord.topology;
    draw.vertexShader = mRecord.stages[kVertexStage].entryPoint;
    draw.pixelShader = mRecord.stages[kPixelStage].entryPoint;
    for (ID3D11RenderTargetView* view : mRecord.renderTargets) {
        // Empty slots are skipped, so positions close up: targets A, null, B give two entries,
        // with B at index 1.
        if (view != nullptr) {
            draw.colourTargets.push_back(targetOf(static_cast<RecordingRenderTargetView*>(view)->texture()));
        }
    }
    if (mRecord.depthView != nullptr) {
        draw.depthTarget = targetOf(static_cast<RecordingDepthStencilView*>(mRecord.depthView)->texture());
    }
    mRecord.draws.push_back(std::move(draw));
}

void RecordingContext::Draw(UINT vertexCount, UINT startVertex)
{
    recordDraw("Draw", vertexCount, 1, startVertex);
}

// The base vertex is not recorded, and the instance count is set to 1 as for Draw.
void RecordingContext::DrawIndexed(UINT indexCount, UINT startIndex, INT)
{
    recordDraw("DrawIndexed", indexCount, 1, startIndex);
}

void RecordingContext::DrawIndexedInstanced(UINT indexCount, UINT instanceCount, UINT startIndex, INT, UINT)
{
    recordDraw("DrawIndexedInstanced", indexCount, instanceCount, startIndex);
}

} // namespace ZD3D11
