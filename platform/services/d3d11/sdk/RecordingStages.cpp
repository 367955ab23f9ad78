// The recording device's volume textures, unordered-access views and shaders, and the
// shader-stage bindings and dispatches of its immediate context.
#include <algorithm>
#include <cstring>

#include "RecordingObjects.h"
#include "SpirvInstructions.h"

namespace ZD3D11 {

// --- Volume textures.

RecordingTexture3D::RecordingTexture3D(RecordingDevice* device, const D3D11_TEXTURE3D_DESC& desc)
    : RecordingDescribed(device, desc)
{
    // Each level gets its own zero-filled, tightly packed block. With 4 bytes a texel, an 8x8x4
    // volume has 32 * 8 * 4 = 1024 bytes at level 0 and 16 * 4 * 2 = 128 at level 1.
    mBytes.resize(desc.MipLevels);
    for (UINT level = 0; level < desc.MipLevels; ++level) {
        // The cast widens the product before the depth is multiplied in: 2048 x 2048 texels of 16
        // bytes are 2^26 bytes a slice, and 2048 slices make 2^37, too much for a UINT.
        mBytes[level].assign(static_cast<size_t>(depthPitch(level)) * std::max(1u, desc.Depth >> level), 0);
    }
}

UINT RecordingTexture3D::rowPitch(UINT level) const
{
    bool blocks = false;
    // Halving stops at one texel, so a width of 5 gives 5, 2, 1, 1. `blocks` can be ignored
    // because CreateTexture3D refuses formats that set it.
    return std::max(1u, mDesc.Width >> level) * formatBytes(mDesc.Format, blocks);
}

UINT RecordingTexture3D::depthPitch(UINT level) const
{
    // Bytes in one depth slice, with no padding between rows.
    return rowPitch(level) * std::max(1u, mDesc.Height >> level);
}

namespace {

// What `read` takes from the description of a resource of the stand-in (a buffer, 3D
// texture or 2D texture description).
template <class Read>
UINT readDescription(ID3D11Resource* resource, Read read)
{
    D3D11_RESOURCE_DIMENSION dimension;
    resource->GetType(&dimension);
    // The reported dimension decides the downcast, so the resource must be one of the Recording
    // classes. Whatever is neither a buffer nor a volume is read as a RecordingTexture.
    switch (dimension) {
    case D3D11_RESOURCE_DIMENSION_BUFFER:
        return read(static_cast<RecordingBuffer*>(resource)->desc());
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D:
        return read(static_cast<RecordingTexture3D*>(resource)->desc());
    default:
        return read(static_cast<RecordingTexture*>(resource)->desc());
    }
}

} // namespace

UINT cpuAccessOf(ID3D11Resource* resource)
{
    // The lambda is generic because the three description types are unrelated structures that
    // merely share this field name.
    return readDescription(resource, [](const auto& desc) { return desc.CPUAccessFlags; });
}

UINT bindFlagsOf(ID3D11Resource* resource)
{
    // The view creation methods use this to check that a resource was made for the kind of view
    // asked for.
    return readDescription(resource, [](const auto& desc) { return desc.BindFlags; });
}

HRESULT RecordingDevice::CreateTexture3D(const D3D11_TEXTURE3D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                         ID3D11Texture3D** texture)
{
    *texture = nullptr;
    bool blocks = false;
    // Twelve levels are the full chain of a 2048-texel edge, from 2048 down to 1, and the limit
    // also keeps the shifts by level well below 32. A level count of 0 is refused, not expanded to
    // a full chain.
    if (desc == nullptr || desc->Width == 0 || desc->Height == 0 || desc->Depth == 0 || desc->Width > 2048 ||
        desc->Height > 2048 || desc->Depth > 2048 || desc->MipLevels == 0 || desc->MipLevels > 12 ||
        formatBytes(desc->Format, blocks) == 0 || blocks) {
        return E_INVALIDARG;
    }
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    auto* made = new RecordingTexture3D(this, *desc);
    if (initial != nullptr) {
        for (UINT level = 0; level < desc->MipLevels; ++level) {
            // `initial` needs one entry for each level. The level is copied in one piece without
            // consulting the source pitches, so the source must be packed as rowPitch and
            // depthPitch describe.
            std::memcpy(made->bytes(level).data(), initial[level].pSysMem, made->bytes(level).size());
        }
    }
    *texture = made;
    return S_OK;
}

HRESULT RecordingDevice::CreateUnorderedAccessView(ID3D11Resource* resource,
                                                   const D3D11_UNORDERED_ACCESS_VIEW_DESC* desc,
                                                   ID3D11UnorderedAccessView** view)
{
    *view = nullptr;
    // The null test comes first because bindFlagsOf calls into the resource.
    if (resource == nullptr || desc == nullptr || (bindFlagsOf(resource) & D3D11_BIND_UNORDERED_ACCESS) == 0) {
        return E_INVALIDARG;
    }
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *view = new RecordingUnorderedAccessView(resource, *desc);
    return S_OK;
}

// --- Shaders.

namespace {

// The first entry point of SPIR-V byte code: its execution model and name; false when
// the code is no SPIR-V or has none.
bool firstEntryPoint(const void* byteCode, SIZE_T length, uint32_t& model, std::string& name)
{
    constexpr uint32_t kMagic = 0x07230203;
    constexpr uint32_t kOpEntryPoint = 15;
    // Twenty bytes are the five-word SPIR-V header, and the code is made of whole 32-bit words.
    // Checking this first also makes sure there is a word 0 to read.
    if (byteCode == nullptr || length < 20 || length % 4 != 0) {
        return false;
    }
    const std::vector<uint32_t> words = spirvWords(byteCode, length);
    if (words[0] != kMagic) {
        return false;
    }
    bool found = false;
    forEachInstruction(words, [&](uint32_t opcode, const uint32_t* instruction, uint32_t count) {
        // The count includes the instruction's first word, so this also makes sure word 1 exists
        // before the model is read.
        if (opcode != kOpEntryPoint || count <= 1) {
            return true;
        }
        model = instruction[1];
        // The name is a string of bytes from the fourth word on, ended by a zero byte
        // within the instruction.
        const char* text = reinterpret_cast<const char*>(&instruction[3]);
        // Bounds the search for the zero byte to this instruction. With a count of 5 there are 8
        // bytes of room, and "main" followed by a zero word gives a length of 4. A count of 3 or
        // less yields an empty name but still counts as found.
        const size_t room = count > 3 ? (count - 3) * sizeof(uint32_t) : 0;
        name.assign(text, strnlen(text, room));
        found = true;
        // Stops the walk, so a later entry point cannot overwrite the first one's model and name.
        return false;
    });
    return found;
}

} // namespace

int stageOfByteCode(const void* byteCode, SIZE_T length)
{
    uint32_t model = 0;
    std::string name;
    if (!firstEntryPoint(byteCode, length, model, name)) {
        return -1;
    }
    // These are SPIR-V execution model numbers, which differ from the StageIndex values. Models
    // without a case, such as the tessellation ones 1 and 2, give -1, as does code without an
    // entry point.
    switch (model) {
    case 0:
        return kVertexStage;
    case 3:
        return kGeometryStage;
    case 4:
        return kPixelStage;
    case 5:
        return kComputeStage;
    default:
        return -1;
    }
}

std::string entryPointOfByteCode(const void* byteCode, SIZE_T length)
{
    uint32_t model = 0;
    std::string name;
    // The result can be dropped because the name is written only when an entry point is found;
    // otherwise it stays empty.
    firstEntryPoint(byteCode, length, model, name);
    return name;
}

template <class Interface>
HRESULT RecordingDevice::createShader(StageIndex stage, const void* byteCode, SIZE_T length,
                                      ID3D11ClassLinkage* linkage, Interface** shader)
{
    *shader = nullptr;
    // The stage is read from the byte code itself, so pixel shader code handed to
    // CreateVertexShader is refused. Unusable code gives -1, which matches no stage.
    if (linkage != nullptr || stageOfByteCode(byteCode, length) != static_cast<int>(stage)) {
        return E_INVALIDARG;
    }
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *shader = new RecordingShader<Interface>(this, byteCode, length);
    return S_OK;
}

HRESULT RecordingDevice::CreateVertexShader(const void* byteCode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                            ID3D11VertexShader** shader)
{
    // The interface type is deduced from `shader`, so the stage constant passed here must be the
    // one that belongs to that interface.
    return createShader(kVertexStage, byteCode, length, linkage, shader);
}

HRESULT RecordingDevice::CreateGeometryShader(const void* byteCode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                              ID3D11GeometryShader** shader)
{
    return createShader(kGeometryStage, byteCode, length, linkage, shader);
}

HRESULT RecordingDevice::CreatePixelShader(const void* byteCode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                           ID3D11PixelShader** shader)
{
    return createShader(kPixelStage, byteCode, length, linkage, shader);
}

HRESULT RecordingDevice::CreateComputeShader(const void* byteCode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                             ID3D11ComputeShader** shader)
{
    return createShader(kComputeStage, byteCode, length, linkage, shader);
}

// --- Stage bindings.

template <class T>
void RecordingContext::setSlots(const char* call, std::vector<T*>& slots, UINT startSlot, UINT count, T* const* objects)
{
    mRecord.calls.push_back(call);
    // One limit serves every kind of slot bound through here. Start 120 with count 8 passes; start
    // 121 with count 8 is dropped whole, though the call is already logged.
    if (startSlot + count > 128) {
        return;
    }
    // Slots between the old end and the first new one become null, and slots outside the given
    // range keep their objects.
    if (slots.size() < startSlot + count) {
        slots.resize(startSlot + count, nullptr);
    }
    for (UINT at = 0; at < count; ++at) {
        // A null array clears the whole range, while a null entry clears its own slot.
        rebind(slots[startSlot + at], objects != nullptr ? objects[at] : nullptr);
    }
}

template <class Interface>
void RecordingContext::setShader(const char* call, StageIndex stage, Interface* shader)
{
    mRecord.calls.push_back(call);
    // The stage record keeps the shader as the base interface, so that one field can hold the
    // shaders of all four stages.
    rebind(mRecord.stages[stage].shader, static_cast<ID3D11DeviceChild*>(shader));
    // The name is stored beside the shader so that recordDraw can copy it without knowing the
    // shader's type. The downcast needs a shader made by createShader for the same interface; a
    // null shader empties the name.
    mRecord.stages[stage].entryPoint =
        shader != nullptr ? static_cast<RecordingShader<Interface>*>(shader)->entryPoint() : std::string();
}

// Class instances are ignored here and in the other stages' setters, in keeping with createShader
// refusing a class linkage.
void RecordingContext::VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const*, UINT)
{
    setShader("VSSetShader", kVertexStage, shader);
}
void RecordingContext::GSSetShader(ID3D11GeometryShader* shader, ID3D11ClassInstance* const*, UINT)
{
    setShader("GSSetShader", kGeometryStage, shader);
}
void RecordingContext::PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const*, UINT)
{
    setShader("PSSetShader", kPixelStage, shader);
}
void RecordingContext::CSSetShader(ID3D11ComputeShader* shader, ID3D11ClassInstance* const*, UINT)
{
    setShader("CSSetShader", kComputeStage, shader);
}

void RecordingContext::VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers)
{
    // The string is what appears in the call list, and the stage constant picks the list to
    // change; the two must name the same stage in each of these setters.
    setSlots("VSSetConstantBuffers", mRecord.stages[kVertexStage].constantBuffers, startSlot, count, buffers);
}
void RecordingContext::GSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers)
{
    setSlots("GSSetConstantBuffers", mRecord.stages[kGeometryStage].constantBuffers, startSlot, count, buffers);
}
void RecordingContext::PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers)
{
    setSlots("PSSetConstantBuffers", mRecord.stages[kPixelStage].constantBuffers, startSlot, count, buffers);
}
void RecordingContext::CSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers)
{
    setSlots("CSSetConstantBuffers", mRecord.stages[kComputeStage].constantBuffers, startSlot, count, buffers);
}

void RecordingContext::VSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers)
{
    setSlots("VSSetSamplers", mRecord.stages[kVertexStage].samplers, startSlot, count, samplers);
}
void RecordingContext::GSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers)
{
    setSlots("GSSetSamplers", mRecord.stages[kGeometryStage].samplers, startSlot, count, samplers);
}
void RecordingContext::PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers)
{
    setSlots("PSSetSamplers", mRecord.stages[kPixelStage].samplers, startSlot, count, samplers);
}
void RecordingContext::CSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers)
{
    setSlots("CSSetSamplers", mRecord.stages[kComputeStage].samplers, startSlot, count, samplers);
}

void RecordingContext::VSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views)
{
    setSlots("VSSetShaderResources", mRecord.stages[kVertexStage].views, startSlot, count, views);
}
void RecordingContext::GSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views)
{
    setSlots("GSSetShaderResources", mRecord.stages[kGeometryStage].views, startSlot, count, views);
}
void RecordingContext::PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views)
{
    setSlots("PSSetShaderResources", mRecord.stages[kPixelStage].views, startSlot, count, views);
}
void RecordingContext::CSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views)
{
    setSlots("CSSetShaderResources", mRecord.stages[kComputeStage].views, startSlot, count, views);
}

void RecordingContext::CSSetUnorderedAccessViews(UINT startSlot, UINT count, ID3D11UnorderedAccessView* const* views,
                                                 const UINT*)
{
    // These views live in the record itself and not in the compute stage's entry, so unbindStages
    // has to clear them separately. The initial counts are not recorded.
    setSlots("CSSetUnorderedAccessViews", mRecord.unorderedAccessViews, startSlot, count, views);
}

void RecordingContext::Dispatch(UINT x, UINT y, UINT z)
{
    mRecord.calls.push_back("Dispatch");
    // Nothing runs: the group counts are stored as given, zeros included. Unlike a draw, the entry
    // does not carry the bound shader's name.
    mRecord.dispatches.push_back({x, y, z});
}

// Adds no entry to the call list, and leaves the input assembly and render target bindings alone.
void RecordingContext::unbindStages()
{
    for (StageRecord& stage : mRecord.stages) {
        rebind(stage.shader, static_cast<ID3D11DeviceChild*>(nullptr));
        // Taken by reference so that rebind works on the slot itself and not on a copy of the
        // pointer.
        for (ID3D11Buffer*& bound : stage.constantBuffers) {
            rebind(bound, static_cast<ID3D11Buffer*>(nullptr));
        }
        for (ID3D11SamplerState*& bound : stage.samplers) {
            rebind(bound, static_cast<ID3D11SamplerState*>(nullptr));
        }
        for (ID3D11ShaderResourceView*& bound : stage.views) {
            rebind(bound, static_cast<ID3D11ShaderResourceView*>(nullptr));
        }
        // Must come after the loops: it discards the raw pointers, and rebind could no longer
        // reach the objects they named. It also empties the entry point name and the slot lists.
        stage = StageRecord{};
    }
    for (ID3D11UnorderedAccessView*& bound : mRecord.unorderedAccessViews) {
        rebind(bound, static_cast<ID3D11UnorderedAccessView*>(nullptr));
    }
    mRecord.unorderedAccessViews.clear();
}

// --- Queries.

HRESULT RecordingDevice::CreateQuery(const D3D11_QUERY_DESC* desc, ID3D11Query** query)
{
    *query = nullptr;
    // Occlusion is the one query kind supported, which is why a query's result is a single 64-bit
    // sample count.
    if (desc == nullptr || desc->Query != D3D11_QUERY_OCCLUSION) {
        return E_INVALIDARG;
    }
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *query = new RecordingQuery(this, *desc);
    return S_OK;
}

void RecordingContext::Begin(ID3D11Asynchronous* async)
{
    mRecord.calls.push_back("Begin");
    auto* query = static_cast<RecordingQuery*>(async);
    query->begun = true;
    // Starting again withdraws the previous result: GetData returns E_INVALIDARG until the next
    // End.
    query->ended = false;
}

void RecordingContext::End(ID3D11Asynchronous* async)
{
    mRecord.calls.push_back("End");
    auto* query = static_cast<RecordingQuery*>(async);
    // An End without a Begin is logged but produces no result.
    if (query->begun) {
        query->ended = true;
        // The result and the number of polls to wait are fixed at this moment, so changing the
        // controls afterwards does not affect a query that has ended.
        query->samples = controls().occlusionSamples;
        query->pendingPolls = controls().queryPendingPolls;
    }
}

HRESULT RecordingContext::GetData(ID3D11Asynchronous* async, void* data, UINT size, UINT)
{
    mRecord.calls.push_back("GetData");
    auto* query = static_cast<RecordingQuery*>(async);
    if (!query->ended || size < sizeof(uint64_t) || data == nullptr) {
        return E_INVALIDARG;
    }
    // Imitates a result that is not ready yet: with 2 pending polls, two calls return S_FALSE and
    // the third S_OK. S_FALSE passes SUCCEEDED, so callers must compare with S_OK before using the
    // data.
    if (query->pendingPolls > 0) {
        --query->pendingPolls;
        return S_FALSE;
    }
    // Writes 8 bytes even when `size` is larger. The query is left unchanged, so further calls
    // return the same count.
    std::memcpy(data, &query->samples, sizeof(uint64_t));
    return S_OK;
}

} // namespace ZD3D11
