// One compiled shader stage of a program: its byte code, its reflection, the constant
// and texture buffers it reads (as layouts shared by name and size, every used variable
// matched to a standard draw state, "State" and the state's name with "_" and an index
// for other than index 0, or to a user-defined state of its own name), the samplers and
// textures bound by name to sampler and texture entries of the device, and the
// Direct3D shader made from the code. Binding a stage sets only what changed since its
// last binding.
//
// Written over the API (DeviceApi): the device (Renderer: device, findBufferEntry,
// findBufferDesc, samplerEntry, textureEntry, vertexInput), the program
// (Program: addBufferDesc, removeBufferDesc, declareUserState), the reflection types
// and call, and the calls that make a stage's shader and set its shader, constant
// buffers, samplers, views and input layout.
//
// What is where: the class; setting code and reflecting it; binding a stage;
// dropping a resource's views; the layouts of the reflected buffers.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DBufferLayout.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawstates/States.h"
#include "zutils/Implement.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZDraw {

// Stage codes.
inline constexpr uint32_t kVertexStage = 0;
inline constexpr uint32_t kPixelStage = 1;
inline constexpr uint32_t kGeometryStage = 2;
inline constexpr uint32_t kComputeStage = 3;

// Resource types of bindResourceName.
inline constexpr uint32_t kTextureResource = 2;
inline constexpr uint32_t kSamplerResource = 3;

// The state type of a reflected variable's type; 0 when no state can fill it.
template <class TypeDesc>
uint32_t stateTypeOfVariable(const TypeDesc& type)
{
    const bool integer = type.Type == D3D_SVT_INT || type.Type == D3D_SVT_UINT;
    const bool real = type.Type == D3D_SVT_FLOAT;
    switch (type.Class) {
    case D3D_SVC_SCALAR:
        if (type.Type == D3D_SVT_BOOL) {
            return kStateBool;
        }
        return integer ? uint32_t{kStateInt} : real ? uint32_t{kStateFloat} : 0u;
    case D3D_SVC_VECTOR:
        return integer ? uint32_t{kStateVec4i} : real ? uint32_t{kStateVec4f} : 0u;
    case D3D_SVC_MATRIX_ROWS:
    case D3D_SVC_MATRIX_COLUMNS:
        return real ? uint32_t{kStateMatrix} : 0u;
    default:
        return 0;
    }
}

template <class DeviceApi>
class ShaderProgramBase : public ZUtils::Implement<ZUtils::Unknown> {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;
    using Program = typename Api::Program;

    explicit ShaderProgramBase(uint32_t stage) : mStage(stage) {}

    uint32_t stage() const { return mStage; }
    const std::vector<uint8_t>& code() const { return mCode; }
    // The code as text; empty without code or when it cannot be disassembled.
    std::string disassemble() const
    {
        ComPtr<ID3DBlob> text;
        if (mCode.empty() || FAILED(Api::disassemble(mCode.data(), mCode.size(), text.put())) || !text) {
            return {};
        }
        return std::string(static_cast<const char*>(text->GetBufferPointer()));
    }
    // The Direct3D shader, or null until it is made.
    typename Api::DeviceChild* shader() const { return mShader.get(); }
    // The layouts of the constant-buffer slots (null where a slot has none).
    const std::vector<ZUtils::Ptr<D3DBufferDesc>>& bufferLayouts() const { return mBuffers; }

    // Keeps a copy of the code, reflects it and finds its buffers (laid out for the
    // program), samplers and textures, then makes the Direct3D shader (a failure there
    // is only reported).
    ZUtils::Result setCompiledShader(Device* device, Program* program, const void* code, size_t size);
    // Binds element `element` of the sampler or texture variable of that name to an
    // entry; false when the stage has no such variable.
    bool bindResourceName(const char* name, uint32_t element, uint32_t type, uint32_t entry, uint32_t entryIndex);
    // Sets the stage on the device; force when the stage was not current.
    ZUtils::Result bindStage(Device* device, ShaderProgramBase* previous, bool force);
    // Drops every view of the resource (and a constant buffer that is the resource) from
    // the stage's inputs, setting the inputs again when one went.
    void unbindObject(Device* device, typename Api::DeviceResource* resource);
    // Releases the Direct3D shader and input layout (made again at the next binding).
    void releaseDeviceObjects()
    {
        mShader.reset();
        mInputLayout.reset();
    }

protected:
    struct SamplerBinding {
        uint32_t entry = 0;
        uint32_t index = 0;
        bool comparison = false;
    };
    // A texture buffer has entry 0 and its layout.
    struct TextureBinding {
        uint32_t entry = 0;
        uint32_t index = 0;
        ZUtils::Ptr<D3DBufferDesc> buffer;
    };

    // What a version binds beyond the common inputs, after they were bound and after a
    // resource's views were dropped.
    virtual void bindMore(Device*) {}
    virtual void unbindMore(Device*) {}

    const std::vector<TextureBinding>& textures() const { return mTextures; }
    uint32_t textureSlots() const { return mTextures.empty() ? 1u : static_cast<uint32_t>(mTextures.size()); }

private:
    // The shared layout of a reflected buffer; null when the buffer is not reflected.
    D3DBufferDesc* buildBufferDesc(const char* name, Program* program, Device* device);
    void createShaderObject(typename Api::Device* device);
    void setConstantBuffers(typename Api::Issuer* issuer);
    void setSamplers(typename Api::Issuer* issuer);
    // Sets the views of slots 0 to count - 1 (nulls past the stage's own slots).
    void setViews(typename Api::Issuer* issuer, uint32_t count);
    ZUtils::Result setInputLayout(Device* device);
    void sizeSlots()
    {
        mSamplerSlots.resize(samplerSlots());
        mViewSlots.resize(textureSlots());
        mViewResources.resize(textureSlots(), nullptr);
    }
    uint32_t bufferSlots() const { return mBuffers.empty() ? 1u : static_cast<uint32_t>(mBuffers.size()); }
    uint32_t samplerSlots() const { return mSamplers.empty() ? 1u : static_cast<uint32_t>(mSamplers.size()); }

    template <class T>
    static bool assign(ComPtr<T>& slot, T* object)
    {
        if (slot.get() == object) {
            return false;
        }
        slot = ComPtr<T>(object);
        return true;
    }
    static uint32_t internSymbol(const std::string& name)
    {
        ZUtils::CSymbolManager symbols;
        return symbols ? symbols->intern(name.c_str()) : ZUtils::kSymbolInvalid;
    }

    uint32_t mStage;
    ComPtr<typename Api::Reflection> mReflection;
    std::vector<uint8_t> mCode;
    std::vector<ZUtils::Ptr<D3DBufferDesc>> mBuffers;
    std::vector<SamplerBinding> mSamplers;
    std::vector<TextureBinding> mTextures;
    // What is set on the device now; the slots hold references, so a new object at the
    // address of a released one is never mistaken for it.
    std::vector<ComPtr<typename Api::DeviceBuffer>> mBufferSlots;
    std::vector<ComPtr<typename Api::SamplerState>> mSamplerSlots;
    std::vector<ComPtr<typename Api::ShaderView>> mViewSlots;
    // The resources of the views (compared, never used).
    std::vector<typename Api::DeviceResource*> mViewResources;
    ComPtr<typename Api::DeviceChild> mShader;
    ComPtr<typename Api::InputLayout> mInputLayout;
};

// --- Setting code and reflecting it.

template <class Api>
ZUtils::Result ShaderProgramBase<Api>::setCompiledShader(Device* device, Program* program, const void* code,
                                                         size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(code);
    mCode.assign(bytes, bytes + size);
    mReflection.reset();
    mBuffers.clear();
    mSamplers.clear();
    mTextures.clear();
    ZUtils::Result result = ZUtils::kSuccess;
    if (const HRESULT reflected = Api::reflect(mCode.data(), mCode.size(), mReflection.put()); FAILED(reflected)) {
        Z_REPORT_D3D(reflected, "setCompiledShader");
        result = ZUtils::kFailure;
    } else if (!mReflection) {
        Z_LOG_ERROR("draw", "Program has no reflection data");
        result = ZUtils::kFailure;
    } else {
        typename Api::ShaderDesc desc{};
        mReflection->GetDesc(&desc);
        for (UINT at = 0; at < desc.BoundResources; ++at) {
            typename Api::BindDesc binding{};
            mReflection->GetResourceBindingDesc(at, &binding);
            const UINT end = binding.BindPoint + binding.BindCount;
            if (binding.Type == D3D_SIT_CBUFFER) {
                mBuffers.resize(std::max<size_t>(mBuffers.size(), binding.BindPoint + 1));
                mBuffers[binding.BindPoint] =
                    ZUtils::Ptr<D3DBufferDesc>(buildBufferDesc(binding.Name, program, device));
            } else if (binding.Type == D3D_SIT_TBUFFER) {
                mTextures.resize(std::max<size_t>(mTextures.size(), binding.BindPoint + 1));
                mTextures[binding.BindPoint] = {
                    0, 0, ZUtils::Ptr<D3DBufferDesc>(buildBufferDesc(binding.Name, program, device))};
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
    mInputLayout.reset();
    mShader.reset();
    if (device != nullptr && device->device() != nullptr) {
        createShaderObject(device->device());
    }
    return result;
}

template <class Api>
void ShaderProgramBase<Api>::createShaderObject(typename Api::Device* device)
{
    if (const HRESULT made = Api::createShader(device, mStage, mCode.data(), mCode.size(), mShader.put());
        FAILED(made)) {
        Z_REPORT_D3D(made, "setCompiledShader");
    }
}

template <class Api>
bool ShaderProgramBase<Api>::bindResourceName(const char* name, uint32_t element, uint32_t type, uint32_t entry,
                                              uint32_t entryIndex)
{
    if (!mReflection || name == nullptr) {
        return false;
    }
    typename Api::ShaderDesc desc{};
    mReflection->GetDesc(&desc);
    for (UINT at = 0; at < desc.BoundResources; ++at) {
        typename Api::BindDesc binding{};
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
        sizeSlots();
        return true;
    }
    return false;
}

// --- Binding a stage.

template <class Api>
ZUtils::Result ShaderProgramBase<Api>::bindStage(Device* device, ShaderProgramBase* previous, bool force)
{
    typename Api::Issuer* issuer = Api::issuer(device);
    if (issuer == nullptr) {
        return ZUtils::kFailure;
    }
    if (!mShader && device->device() != nullptr) {
        createShaderObject(device->device());
        force = true;
    }
    bool buffersChanged = force;
    for (size_t slot = 0; slot < mBuffers.size(); ++slot) {
        auto* entry = mBuffers[slot] ? device->findBufferEntry(mBuffers[slot].get()) : nullptr;
        buffersChanged |= assign(mBufferSlots[slot], entry != nullptr ? entry->buffer() : nullptr);
    }
    bool samplersChanged = force;
    for (size_t slot = 0; slot < mSamplers.size(); ++slot) {
        auto* sampler = device->samplerEntry(mSamplers[slot].entry, mSamplers[slot].index);
        typename Api::SamplerState* state =
            sampler != nullptr ? sampler->getSamplerState(mSamplers[slot].comparison) : nullptr;
        samplersChanged |= assign(mSamplerSlots[slot], state);
    }
    bool viewsChanged = force;
    for (size_t slot = 0; slot < mTextures.size(); ++slot) {
        if (mTextures[slot].buffer) {
            auto* entry = device->findBufferEntry(mTextures[slot].buffer.get());
            viewsChanged |= assign(mViewSlots[slot], entry != nullptr ? entry->view() : nullptr);
            mViewResources[slot] = nullptr;
            continue;
        }
        // A slot whose entry holds nothing keeps what it has.
        if (auto* view = device->textureEntry(mTextures[slot].entry, mTextures[slot].index)) {
            viewsChanged |= assign(mViewSlots[slot], view->getShaderView());
            mViewResources[slot] = view->getResource();
        }
    }
    if (buffersChanged) {
        setConstantBuffers(issuer);
    }
    if (samplersChanged) {
        setSamplers(issuer);
    }
    const uint32_t previousSlots = previous != nullptr && previous != this ? previous->textureSlots() : 0;
    if (previousSlots > textureSlots()) {
        setViews(issuer, previousSlots);
    } else if (viewsChanged) {
        setViews(issuer, textureSlots());
    }
    bindMore(device);
    if (force) {
        Api::setShader(issuer, mStage, mShader.get());
        if (mStage == kVertexStage) {
            return setInputLayout(device);
        }
    }
    return ZUtils::kSuccess;
}

template <class Api>
ZUtils::Result ShaderProgramBase<Api>::setInputLayout(Device* device)
{
    if (!mInputLayout) {
        if (auto* input = device->vertexInput()) {
            *mInputLayout.put() = input->createInputLayout(mCode.data(), mCode.size());
        }
        if (!mInputLayout) {
            return ZUtils::kFailure;
        }
    }
    Api::setInputLayout(Api::issuer(device), mInputLayout.get());
    return ZUtils::kSuccess;
}

template <class Api>
void ShaderProgramBase<Api>::setConstantBuffers(typename Api::Issuer* issuer)
{
    std::vector<typename Api::DeviceBuffer*> buffers;
    for (const auto& slot : mBufferSlots) {
        buffers.push_back(slot.get());
    }
    Api::setConstantBuffers(issuer, mStage, static_cast<UINT>(buffers.size()), buffers.data());
}

template <class Api>
void ShaderProgramBase<Api>::setSamplers(typename Api::Issuer* issuer)
{
    std::vector<typename Api::SamplerState*> states;
    for (const auto& slot : mSamplerSlots) {
        states.push_back(slot.get());
    }
    Api::setSamplers(issuer, mStage, static_cast<UINT>(states.size()), states.data());
}

template <class Api>
void ShaderProgramBase<Api>::setViews(typename Api::Issuer* issuer, uint32_t count)
{
    std::vector<typename Api::ShaderView*> views(count, nullptr);
    for (size_t slot = 0; slot < std::min<size_t>(count, mViewSlots.size()); ++slot) {
        views[slot] = mViewSlots[slot].get();
    }
    Api::setViews(issuer, mStage, count, views.data());
}

// --- Dropping a resource's views.

template <class Api>
void ShaderProgramBase<Api>::unbindObject(Device* device, typename Api::DeviceResource* resource)
{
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
    for (auto& slot : mBufferSlots) {
        if (resource != nullptr && slot.get() != nullptr &&
            static_cast<typename Api::DeviceResource*>(slot.get()) == resource) {
            slot.reset();
            buffersCleared = true;
        }
    }
    typename Api::Issuer* issuer = Api::issuer(device);
    if (issuer == nullptr) {
        return;
    }
    if (cleared) {
        setViews(issuer, textureSlots());
    }
    if (buffersCleared) {
        setConstantBuffers(issuer);
    }
    unbindMore(device);
}

// --- The layouts of the reflected buffers.

template <class Api>
D3DBufferDesc* ShaderProgramBase<Api>::buildBufferDesc(const char* name, Program* program, Device* device)
{
    typename Api::ReflectionBuffer* buffer = nullptr;
    typename Api::BufferDesc bufferDesc{};
    for (UINT at = 0; (buffer = mReflection->GetConstantBufferByIndex(at)) != nullptr; ++at) {
        buffer->GetDesc(&bufferDesc);
        if (std::strcmp(bufferDesc.Name, name) == 0) {
            break;
        }
    }
    if (buffer == nullptr || device == nullptr || program == nullptr) {
        return nullptr;
    }
    uint32_t kind = kConstantBuffer;
    typename Api::ShaderDesc shaderDesc{};
    mReflection->GetDesc(&shaderDesc);
    for (UINT at = 0; at < shaderDesc.BoundResources; ++at) {
        typename Api::BindDesc binding{};
        mReflection->GetResourceBindingDesc(at, &binding);
        if (std::strcmp(binding.Name, name) == 0 && binding.Type == D3D_SIT_TBUFFER) {
            kind = kTextureBuffer;
        }
    }
    struct UserState {
        uint32_t id;
        uint32_t index;
        uint32_t type;
    };
    ZUtils::CSymbolManager symbols;
    const D3DBufferDesc* after = nullptr;
    for (;;) {
        D3DBufferDesc* desc = device->findBufferDesc(bufferDesc.Name, bufferDesc.Size, kind, after);
        if (desc == nullptr) {
            return nullptr;
        }
        const bool added = program->addBufferDesc(desc);
        std::vector<BufferDescEntry> gathered;
        std::vector<UserState> userStates;
        bool conflict = false;
        for (UINT at = 0; at < bufferDesc.Variables && !conflict; ++at) {
            auto* variable = buffer->GetVariableByIndex(at);
            typename Api::VariableDesc variableDesc{};
            typename Api::TypeDesc typeDesc{};
            variable->GetDesc(&variableDesc);
            variable->GetType()->GetDesc(&typeDesc);
            if ((variableDesc.uFlags & D3D_SVF_USED) == 0) {
                continue;
            }
            uint32_t type = stateTypeOfVariable(typeDesc);
            if (type == 0) {
                Z_LOG_ERROR("draw", "Unsupported variable type for '%s'", variableDesc.Name);
                continue;
            }
            uint32_t id = 0;
            uint32_t index = 0;
            const bool standard = std::strncmp(variableDesc.Name, "State", 5) == 0;
            if (standard) {
                if (!parseStateName(variableDesc.Name, id, index)) {
                    Z_LOG_ERROR("draw", "Unknown state name %s", variableDesc.Name);
                    continue;
                }
                type = standardStateType(id);
            } else {
                id = symbols ? symbols->intern(variableDesc.Name) : ZUtils::kSymbolInvalid;
            }
            // Array elements: every one starts a register, the last one may be short.
            const uint32_t count = typeDesc.Elements > 0 ? typeDesc.Elements : 1;
            uint32_t stride = variableDesc.Size;
            uint32_t lastSize = variableDesc.Size;
            if (count > 1) {
                stride = variableDesc.Size / count;
                lastSize = stride;
                if (stride != 4 && stride % 16 != 0) {
                    stride = variableDesc.Size / (count - 1) / 16 * 16;
                    lastSize = variableDesc.Size - (count - 1) * stride;
                }
            }
            for (uint32_t element = 0; element < count; ++element) {
                if (!standard) {
                    userStates.push_back({id, index + element, type});
                }
                const BufferDescEntry entry{variableDesc.StartOffset + element * stride,
                                            element + 1 == count ? lastSize : stride, id, index + element, type};
                if (ZUtils::failed(desc->addEntry(entry, gathered))) {
                    conflict = true;
                    break;
                }
            }
        }
        if (conflict) {
            // Another layout under this name and size: try the next one.
            if (added) {
                program->removeBufferDesc(desc);
            }
            after = desc;
            continue;
        }
        desc->appendEntries(gathered);
        for (const UserState& state : userStates) {
            program->declareUserState(state.id, state.index, state.type);
        }
        return desc;
    }
}

} // namespace ZDraw
