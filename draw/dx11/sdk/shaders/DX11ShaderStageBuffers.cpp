// How a stage's reflected constant and texture buffers become shared descriptions:
// every used variable is matched by name to a standard draw state ("State" and the
// state's name, "_" and an index for other than index 0) or becomes a user-defined
// state of that name; a buffer whose layout conflicts with the description of the
// same name and size gets a description of its own.
#include <cstring>
#include <string>

#include "DX11ProgramImpl.h"
#include "DX11RendererImpl.h"
#include "DX11ShaderStage.h"
#include "zdrawstates/States.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZDraw {

namespace {

// The state type of a variable's type; 0 when no state can fill it.
uint32_t valueTypeOf(const D3D11_SHADER_TYPE_DESC& type)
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

struct UserState {
    uint32_t id;
    uint32_t index;
    uint32_t type;
};

} // namespace

DX11BufferDesc* DX11ShaderStage::buildBufferDesc(const char* name, DX11ProgramImpl* program, DX11RendererImpl* device)
{
    ID3D11ShaderReflectionConstantBuffer* buffer = nullptr;
    D3D11_SHADER_BUFFER_DESC bufferDesc{};
    for (UINT at = 0; (buffer = mReflection->GetConstantBufferByIndex(at)) != nullptr; ++at) {
        buffer->GetDesc(&bufferDesc);
        if (std::strcmp(bufferDesc.Name, name) == 0) {
            break;
        }
    }
    if (buffer == nullptr || device == nullptr || program == nullptr) {
        return nullptr;
    }
    D3D11_SHADER_INPUT_BIND_DESC binding{};
    uint32_t kind = kConstantBuffer;
    D3D11_SHADER_DESC shaderDesc{};
    mReflection->GetDesc(&shaderDesc);
    for (UINT at = 0; at < shaderDesc.BoundResources; ++at) {
        mReflection->GetResourceBindingDesc(at, &binding);
        if (std::strcmp(binding.Name, name) == 0 && binding.Type == D3D_SIT_TBUFFER) {
            kind = kTextureBuffer;
        }
    }
    ZUtils::CSymbolManager symbols;
    const DX11BufferDesc* after = nullptr;
    for (;;) {
        DX11BufferDesc* desc = device->findOrCreateBufferDesc(bufferDesc.Name, bufferDesc.Size, kind, after);
        if (desc == nullptr) {
            return nullptr;
        }
        const bool added = program->addBufferDesc(desc);
        std::vector<BufferDescEntry> gathered;
        std::vector<UserState> userStates;
        bool conflict = false;
        for (UINT at = 0; at < bufferDesc.Variables && !conflict; ++at) {
            ID3D11ShaderReflectionVariable* variable = buffer->GetVariableByIndex(at);
            D3D11_SHADER_VARIABLE_DESC variableDesc{};
            D3D11_SHADER_TYPE_DESC typeDesc{};
            variable->GetDesc(&variableDesc);
            variable->GetType()->GetDesc(&typeDesc);
            if ((variableDesc.uFlags & D3D_SVF_USED) == 0) {
                continue;
            }
            uint32_t type = valueTypeOf(typeDesc);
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
            // Another layout under this name and size: try the next description.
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
