#include "DX11ShaderStage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "DX11Sampler.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZDraw {

namespace {

uint32_t internSymbol(const std::string& name)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(name.c_str()) : ZUtils::kSymbolInvalid;
}

template <class T>
bool assign(ComPtr<T>& slot, T* object)
{
    if (slot.get() == object) {
        return false;
    }
    slot = ComPtr<T>(object);
    return true;
}

} // namespace

ZUtils::Result DX11ShaderStage::setCompiledShader(DX11RendererImpl* device, DX11ProgramImpl* program, const void* code,
                                                  size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(code);
    mCode.assign(bytes, bytes + size);
    mReflection.reset();
    mBuffers.clear();
    mSamplers.clear();
    mTextures.clear();
    ZUtils::Result result = ZUtils::kSuccess;
    if (const HRESULT reflected =
            D3DReflect(mCode.data(), mCode.size(), IID_ID3D11ShaderReflection, mReflection.putVoid());
        FAILED(reflected)) {
        Z_REPORT_DX11(reflected, "setCompiledShader");
        result = ZUtils::kFailure;
    } else if (!mReflection) {
        Z_LOG_ERROR("draw", "Program has no reflection data");
        result = ZUtils::kFailure;
    } else {
        D3D11_SHADER_DESC desc{};
        mReflection->GetDesc(&desc);
        for (UINT at = 0; at < desc.BoundResources; ++at) {
            D3D11_SHADER_INPUT_BIND_DESC binding{};
            mReflection->GetResourceBindingDesc(at, &binding);
            const UINT end = binding.BindPoint + binding.BindCount;
            if (binding.Type == D3D_SIT_CBUFFER) {
                mBuffers.resize(std::max<size_t>(mBuffers.size(), binding.BindPoint + 1));
                mBuffers[binding.BindPoint] =
                    ZUtils::Ptr<DX11BufferDesc>(buildBufferDesc(binding.Name, program, device));
            } else if (binding.Type == D3D_SIT_TBUFFER) {
                mTextures.resize(std::max<size_t>(mTextures.size(), binding.BindPoint + 1));
                mTextures[binding.BindPoint] = {
                    0, 0, ZUtils::Ptr<DX11BufferDesc>(buildBufferDesc(binding.Name, program, device))};
            } else if (binding.Type == D3D_SIT_TEXTURE) {
                // "tex[2]" names element 2 of "tex".
                std::string name = binding.Name;
                uint32_t base = 0;
                if (const size_t bracket = name.find('['); bracket != std::string::npos) {
                    base = static_cast<uint32_t>(std::strtoul(name.c_str() + bracket + 1, nullptr, 10));
                    name.resize(bracket);
                }
                mTextures.resize(std::max<size_t>(mTextures.size(), end));
                const uint32_t entry = internSymbol(name);
                for (UINT element = 0; element < binding.BindCount; ++element) {
                    mTextures[binding.BindPoint + element] = {entry, base + element, nullptr};
                }
            } else if (binding.Type == D3D_SIT_SAMPLER) {
                mSamplers.resize(std::max<size_t>(mSamplers.size(), end));
                const bool comparison = (binding.uFlags & D3D_SIF_COMPARISON_SAMPLER) != 0;
                for (UINT element = 0; element < binding.BindCount; ++element) {
                    const std::string name = binding.BindCount < 2
                                                 ? std::string(binding.Name)
                                                 : std::string(binding.Name) + "[" + std::to_string(element) + "]";
                    mSamplers[binding.BindPoint + element] = {internSymbol(name), element, comparison};
                }
            }
        }
    }
    mBufferSlots.assign(bufferSlots(), {});
    mSamplerSlots.assign(samplerSlots(), {});
    mViewSlots.assign(textureSlots(), {});
    mViewResources.assign(textureSlots(), nullptr);
    mUnorderedViews.assign(textureSlots(), {});
    mUnorderedCount = 0;
    mInputLayout.reset();
    mShader.reset();
    if (device != nullptr && device->device() != nullptr) {
        createShaderObject(device->device());
    }
    return result;
}

void DX11ShaderStage::createShaderObject(ID3D11Device* device)
{
    HRESULT made = E_FAIL;
    switch (mStage) {
    case kVertexStage:
        made = device->CreateVertexShader(mCode.data(), mCode.size(), nullptr,
                                          reinterpret_cast<ID3D11VertexShader**>(mShader.put()));
        break;
    case kPixelStage:
        made = device->CreatePixelShader(mCode.data(), mCode.size(), nullptr,
                                         reinterpret_cast<ID3D11PixelShader**>(mShader.put()));
        break;
    case kGeometryStage:
        made = device->CreateGeometryShader(mCode.data(), mCode.size(), nullptr,
                                            reinterpret_cast<ID3D11GeometryShader**>(mShader.put()));
        break;
    default:
        made = device->CreateComputeShader(mCode.data(), mCode.size(), nullptr,
                                           reinterpret_cast<ID3D11ComputeShader**>(mShader.put()));
        break;
    }
    if (FAILED(made)) {
        Z_REPORT_DX11(made, "setCompiledShader");
    }
}

bool DX11ShaderStage::bindResourceName(const char* name, uint32_t element, uint32_t type, uint32_t entry,
                                       uint32_t entryIndex)
{
    if (!mReflection || name == nullptr) {
        return false;
    }
    D3D11_SHADER_DESC desc{};
    mReflection->GetDesc(&desc);
    for (UINT at = 0; at < desc.BoundResources; ++at) {
        D3D11_SHADER_INPUT_BIND_DESC binding{};
        mReflection->GetResourceBindingDesc(at, &binding);
        if (binding.Type != type || binding.BindCount <= element || std::strcmp(binding.Name, name) != 0) {
            continue;
        }
        const size_t slot = binding.BindPoint + element;
        if (type == kSamplerResource) {
            mSamplers.resize(std::max(mSamplers.size(), slot + 1));
            mSamplers[slot] = {entry, entryIndex, (binding.uFlags & D3D_SIF_COMPARISON_SAMPLER) != 0};
        } else {
            mTextures.resize(std::max(mTextures.size(), slot + 1));
            mTextures[slot] = {entry, entryIndex, nullptr};
        }
        mSamplerSlots.resize(samplerSlots());
        mViewSlots.resize(textureSlots());
        mViewResources.resize(textureSlots(), nullptr);
        mUnorderedViews.resize(textureSlots());
        return true;
    }
    return false;
}

ZUtils::Result DX11ShaderStage::bindStage(DX11RendererImpl* device, DX11ShaderStage* previous, bool force)
{
    ID3D11DeviceContext* context = device->context();
    if (context == nullptr) {
        return ZUtils::kFailure;
    }
    if (!mShader && device->device() != nullptr) {
        createShaderObject(device->device());
        force = true;
    }
    bool buffersChanged = force;
    for (size_t slot = 0; slot < mBuffers.size(); ++slot) {
        DX11BufferEntry* entry = mBuffers[slot] ? device->findBufferEntry(mBuffers[slot].get()) : nullptr;
        buffersChanged |= assign(mBufferSlots[slot], entry != nullptr ? entry->buffer() : nullptr);
    }
    bool samplersChanged = force;
    for (size_t slot = 0; slot < mSamplers.size(); ++slot) {
        DX11Sampler* sampler = device->samplerEntry(mSamplers[slot].entry, mSamplers[slot].index);
        ID3D11SamplerState* state = sampler != nullptr ? sampler->getSamplerState(mSamplers[slot].comparison) : nullptr;
        samplersChanged |= assign(mSamplerSlots[slot], state);
    }
    bool viewsChanged = force;
    for (size_t slot = 0; slot < mTextures.size(); ++slot) {
        if (mTextures[slot].buffer) {
            DX11BufferEntry* entry = device->findBufferEntry(mTextures[slot].buffer.get());
            viewsChanged |= assign(mViewSlots[slot], entry != nullptr ? entry->view() : nullptr);
            mViewResources[slot] = nullptr;
            continue;
        }
        // A slot whose entry holds nothing keeps what it has.
        if (DX11ShaderView* view = device->textureEntry(mTextures[slot].entry, mTextures[slot].index)) {
            viewsChanged |= assign(mViewSlots[slot], view->getShaderView());
            mViewResources[slot] = view->getResource();
        }
    }
    if (buffersChanged) {
        setConstantBuffers(context);
    }
    if (samplersChanged) {
        setSamplers(context);
    }
    const uint32_t previousSlots = previous != nullptr && previous != this ? previous->textureSlots() : 0;
    if (previousSlots > textureSlots()) {
        setViews(context, previousSlots);
    } else if (viewsChanged) {
        setViews(context, textureSlots());
    }
    if (mStage == kComputeStage) {
        updateUnorderedViews(device);
    }
    if (force) {
        setShader(context);
        if (mStage == kVertexStage) {
            return setInputLayout(device);
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ShaderStage::setInputLayout(DX11RendererImpl* device)
{
    if (!mInputLayout) {
        DX11InputBuffer* input = device->vertexInput();
        if (input != nullptr) {
            *mInputLayout.put() = input->createInputLayout(mCode.data(), mCode.size());
        }
        if (!mInputLayout) {
            return ZUtils::kFailure;
        }
    }
    device->context()->IASetInputLayout(mInputLayout.get());
    return ZUtils::kSuccess;
}

void DX11ShaderStage::updateUnorderedViews(DX11RendererImpl* device)
{
    // In texture-slot order, every texture entry with an unordered-access view.
    uint32_t count = 0;
    bool changed = false;
    for (const TextureBinding& binding : mTextures) {
        DX11ShaderView* view = device->textureEntry(binding.entry, binding.index);
        ID3D11UnorderedAccessView* access = view != nullptr ? view->getUnorderedAccessView() : nullptr;
        if (access != nullptr) {
            changed |= assign(mUnorderedViews[count], access);
            ++count;
        }
    }
    for (size_t at = count; at < mUnorderedViews.size(); ++at) {
        changed |= assign(mUnorderedViews[at], static_cast<ID3D11UnorderedAccessView*>(nullptr));
    }
    if (!changed && count == mUnorderedCount) {
        return;
    }
    const uint32_t set = std::max(count, mUnorderedCount);
    std::vector<ID3D11UnorderedAccessView*> views(set, nullptr);
    for (uint32_t at = 0; at < count; ++at) {
        views[at] = mUnorderedViews[at].get();
    }
    mUnorderedCount = count;
    device->context()->CSSetUnorderedAccessViews(0, set, views.data(), nullptr);
}

void DX11ShaderStage::setShader(ID3D11DeviceContext* context)
{
    switch (mStage) {
    case kVertexStage:
        context->VSSetShader(static_cast<ID3D11VertexShader*>(mShader.get()), nullptr, 0);
        break;
    case kPixelStage:
        context->PSSetShader(static_cast<ID3D11PixelShader*>(mShader.get()), nullptr, 0);
        break;
    case kGeometryStage:
        context->GSSetShader(static_cast<ID3D11GeometryShader*>(mShader.get()), nullptr, 0);
        break;
    default:
        context->CSSetShader(static_cast<ID3D11ComputeShader*>(mShader.get()), nullptr, 0);
        break;
    }
}

void DX11ShaderStage::setConstantBuffers(ID3D11DeviceContext* context)
{
    std::vector<ID3D11Buffer*> buffers;
    for (const ComPtr<ID3D11Buffer>& slot : mBufferSlots) {
        buffers.push_back(slot.get());
    }
    const auto count = static_cast<UINT>(buffers.size());
    switch (mStage) {
    case kVertexStage:
        context->VSSetConstantBuffers(0, count, buffers.data());
        break;
    case kPixelStage:
        context->PSSetConstantBuffers(0, count, buffers.data());
        break;
    case kGeometryStage:
        context->GSSetConstantBuffers(0, count, buffers.data());
        break;
    default:
        context->CSSetConstantBuffers(0, count, buffers.data());
        break;
    }
}

void DX11ShaderStage::setSamplers(ID3D11DeviceContext* context)
{
    std::vector<ID3D11SamplerState*> states;
    for (const ComPtr<ID3D11SamplerState>& slot : mSamplerSlots) {
        states.push_back(slot.get());
    }
    const auto count = static_cast<UINT>(states.size());
    switch (mStage) {
    case kVertexStage:
        context->VSSetSamplers(0, count, states.data());
        break;
    case kPixelStage:
        context->PSSetSamplers(0, count, states.data());
        break;
    case kGeometryStage:
        context->GSSetSamplers(0, count, states.data());
        break;
    default:
        context->CSSetSamplers(0, count, states.data());
        break;
    }
}

void DX11ShaderStage::setViews(ID3D11DeviceContext* context, uint32_t count)
{
    std::vector<ID3D11ShaderResourceView*> views(count, nullptr);
    for (size_t slot = 0; slot < std::min<size_t>(count, mViewSlots.size()); ++slot) {
        views[slot] = mViewSlots[slot].get();
    }
    switch (mStage) {
    case kVertexStage:
        context->VSSetShaderResources(0, count, views.data());
        break;
    case kPixelStage:
        context->PSSetShaderResources(0, count, views.data());
        break;
    case kGeometryStage:
        context->GSSetShaderResources(0, count, views.data());
        break;
    default:
        context->CSSetShaderResources(0, count, views.data());
        break;
    }
}

void DX11ShaderStage::unbindObject(DX11RendererImpl* device, ID3D11Resource* resource)
{
    ID3D11DeviceContext* context = device->context();
    bool cleared = false;
    for (size_t slot = 0; slot < mViewResources.size(); ++slot) {
        if (resource != nullptr && mViewResources[slot] == resource) {
            mViewSlots[slot].reset();
            mViewResources[slot] = nullptr;
            cleared = true;
        }
    }
    // A constant buffer is held by its slot: it goes as well.
    bool buffersCleared = false;
    for (ComPtr<ID3D11Buffer>& slot : mBufferSlots) {
        if (resource != nullptr && slot.get() != nullptr && static_cast<ID3D11Resource*>(slot.get()) == resource) {
            slot.reset();
            buffersCleared = true;
        }
    }
    if (context == nullptr) {
        return;
    }
    if (cleared) {
        setViews(context, textureSlots());
    }
    if (buffersCleared) {
        setConstantBuffers(context);
    }
    if (mStage == kComputeStage && mUnorderedCount > 0) {
        std::fill(mUnorderedViews.begin(), mUnorderedViews.end(), ComPtr<ID3D11UnorderedAccessView>());
        const std::vector<ID3D11UnorderedAccessView*> none(mUnorderedCount, nullptr);
        context->CSSetUnorderedAccessViews(0, mUnorderedCount, none.data(), nullptr);
        mUnorderedCount = 0;
    }
}

void DX11ShaderStage::releaseDeviceObjects()
{
    mShader.reset();
    mInputLayout.reset();
}

} // namespace ZDraw
