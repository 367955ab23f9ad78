// D3DReflect over SPIRV-Cross: constant buffers with their variables (offsets by the
// HLSL packing the compiler applied), texture buffers, textures and samplers with
// their registers.
#include <spirv_cross/spirv_cross_c.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RecordingObjects.h"
#include "SpirvInstructions.h"
#include "zd3d11/D3DCompiler.h"

namespace ZD3D11 {

namespace {

// Answers Direct3D reflection queries from SPIR-V byte code. D3DReflect checks its arguments and
// has reflect fill a Reflection, which scans the raw instructions for members read and samplers
// compared, then asks SPIRV-Cross for the resources and their types. The two sources are joined by
// the variables' SPIR-V ids. Blocks are laid out by packStruct and packMember, which call each
// other for nested structures. The records own their strings and the descriptions point into them,
// so the vectors must be complete before a caller sees the object, and the pointers last no longer
// than it does.
struct TypeRecord : ID3D11ShaderReflectionType {
    D3D11_SHADER_TYPE_DESC desc{};
    HRESULT GetDesc(D3D11_SHADER_TYPE_DESC* out) override
    {
        *out = desc;
        return S_OK;
    }
};

struct VariableRecord final : ID3D11ShaderReflectionVariable {
    std::string name;
    UINT offset = 0;
    UINT size = 0;
    UINT flags = 0;
    TypeRecord type;
    HRESULT GetDesc(D3D11_SHADER_VARIABLE_DESC* desc) override
    {
        *desc = {name.c_str(), offset, size, flags};
        return S_OK;
    }
    // The type is a part of this record, not a separate object: the pointer holds no reference and
    // dies with the reflection.
    ID3D11ShaderReflectionType* GetType() override { return &type; }
};

struct BufferRecord final : ID3D11ShaderReflectionConstantBuffer {
    std::string name;
    UINT size = 0;
    std::vector<VariableRecord> variables;
    HRESULT GetDesc(D3D11_SHADER_BUFFER_DESC* desc) override
    {
        *desc = {name.c_str(), static_cast<UINT>(variables.size()), size};
        return S_OK;
    }
    ID3D11ShaderReflectionVariable* GetVariableByIndex(UINT index) override
    {
        // An index past the end gives null, so a caller must check before it asks the result for
        // its description.
        return index < variables.size() ? &variables[index] : nullptr;
    }
};

struct BindingRecord {
    std::string name;
    D3D_SHADER_INPUT_TYPE type;
    UINT bindPoint;
    UINT bindCount;
    UINT flags;
};

class Reflection : public Counted<ID3D11ShaderReflection> {
public:
    HRESULT GetDesc(D3D11_SHADER_DESC* desc) override
    {
        *desc = {static_cast<UINT>(buffers.size()), static_cast<UINT>(bindings.size())};
        return S_OK;
    }
    ID3D11ShaderReflectionConstantBuffer* GetConstantBufferByIndex(UINT index) override
    {
        return index < buffers.size() ? &buffers[index] : nullptr;
    }
    HRESULT GetResourceBindingDesc(UINT index, D3D11_SHADER_INPUT_BIND_DESC* desc) override
    {
        if (index >= bindings.size()) {
            // On a bad index *desc is left as the caller had it.
            return E_INVALIDARG;
        }
        const BindingRecord& b = bindings[index];
        *desc = {b.name.c_str(), b.type, b.bindPoint, b.bindCount, b.flags};
        return S_OK;
    }

    // Constant buffers come first, then texture buffers. Because reflect handles both kinds before
    // textures and samplers, buffers[i] and bindings[i] describe the same block for every i below
    // buffers.size().
    std::vector<BufferRecord> buffers;
    std::vector<BindingRecord> bindings;

protected:
    bool answers(REFIID iid) override { return iid == IID_ID3D11ShaderReflection; }
};

// The block's name: the type's name as the compiler gave it (the cbuffer's name).
std::string blockName(spvc_compiler compiler, const spvc_reflected_resource& resource)
{
    const char* typeName = spvc_compiler_get_name(compiler, resource.base_type_id);
    // A type without a name may come back as null or as an empty string; both fall through to the
    // resource's own name, and to an empty string if that is null too.
    if (typeName != nullptr && *typeName != '\0') {
        return typeName;
    }
    return resource.name != nullptr ? resource.name : "";
}

// Bytes in one constant register: four 32-bit lanes.
constexpr UINT kRegister = 16;

// Rounds up to a whole number of registers: 20 gives (20 + 15) / 16 * 16 = 32, while 0 and 16 stay
// as they are.
UINT roundToRegister(UINT bytes)
{
    return (bytes + kRegister - 1) / kRegister * kRegister;
}

struct Packed {
    // Bytes up to the end of the last lane used, without tail padding, so that a following member
    // may still share the last register.
    UINT size;
    bool startsRegister; // structures, arrays and matrices begin a new register
};

// Declared ahead because packMember needs it for nested structures, while packStruct needs
// packMember for its members.
Packed packStruct(spvc_compiler compiler, spvc_type_id typeId, std::vector<VariableRecord>* members);

// The type of a member as Direct3D describes it; booleans in constant buffers are
// 32-bit unsigned integers in the compiled code.
D3D11_SHADER_TYPE_DESC describeMember(spvc_compiler compiler, spvc_type_id structId, unsigned index,
                                      spvc_type_id typeId)
{
    spvc_type type = spvc_compiler_get_type_handle(compiler, typeId);
    D3D11_SHADER_TYPE_DESC desc{};
    UINT elements = 1;
    for (unsigned d = 0; d < spvc_type_get_num_array_dimensions(type); ++d) {
        // Dimensions multiply into one flat count, so float a[2][3] has 6 elements. A dimension
        // reported as 0, as for an unsized array, counts as 1 to keep the product from collapsing
        // to zero.
        elements *= std::max(1u, static_cast<UINT>(spvc_type_get_array_dimension(type, d)));
    }
    // Zero elements means "not an array", which keeps float a apart from float a[1].
    desc.Elements = spvc_type_get_num_array_dimensions(type) > 0 ? elements : 0;
    switch (spvc_type_get_basetype(type)) {
    case SPVC_BASETYPE_BOOLEAN:
        desc.Type = D3D_SVT_BOOL;
        break;
    case SPVC_BASETYPE_INT32:
        desc.Type = D3D_SVT_INT;
        break;
    case SPVC_BASETYPE_UINT32:
        desc.Type = D3D_SVT_UINT;
        break;
    case SPVC_BASETYPE_FP32:
        desc.Type = D3D_SVT_FLOAT;
        break;
    default:
        desc.Type = D3D_SVT_VOID;
        break;
    }
    const UINT lanes = spvc_type_get_vector_size(type);
    const UINT columns = spvc_type_get_columns(type);
    if (spvc_type_get_basetype(type) == SPVC_BASETYPE_STRUCT) {
        // Rows and Columns keep the zeros from the initialiser for a structure, and its Type is
        // the void of the default case above.
        desc.Class = D3D_SVC_STRUCT;
    } else if (columns > 1) {
        // The SPIR-V matrix is the transpose of the HLSL one, so RowMajor here marks HLSL
        // column-major storage. A column-major float4x3 arrives as 4 columns of 3 lanes and is
        // described with 4 rows and 3 columns. The decoration sits on the structure's member, not
        // on the matrix type, hence the structId and index parameters.
        const bool rowMajor = spvc_compiler_has_member_decoration(compiler, structId, index, SpvDecorationRowMajor);
        desc.Class = rowMajor ? D3D_SVC_MATRIX_COLUMNS : D3D_SVC_MATRIX_ROWS;
        desc.Rows = rowMajor ? columns : lanes;
        desc.Columns = rowMajor ? lanes : columns;
    } else {
        desc.Class = lanes > 1 ? D3D_SVC_VECTOR : D3D_SVC_SCALAR;
        desc.Rows = 1;
        desc.Columns = lanes;
    }
    return desc;
}

// Size of a member by the HLSL constant-buffer packing rules: every array element and
// matrix column starts a register, and the last one is not padded. The compiler's
// own offsets pad arrays like the std140 rules, so the layout is computed here.
Packed packMember(spvc_compiler compiler, spvc_type_id structId, unsigned index, spvc_type_id typeId)
{
    spvc_type type = spvc_compiler_get_type_handle(compiler, typeId);
    UINT elements = 1;
    for (unsigned d = 0; d < spvc_type_get_num_array_dimensions(type); ++d) {
        elements *= std::max(1u, static_cast<UINT>(spvc_type_get_array_dimension(type, d)));
    }
    Packed element{};
    if (spvc_type_get_basetype(type) == SPVC_BASETYPE_STRUCT) {
        // Null members: only the size is wanted here, and the fields of a nested structure must
        // not be listed among the block's own variables.
        element = packStruct(compiler, typeId, nullptr);
    } else {
        // Anything narrower than 32 bits still takes a 4-byte lane.
        const UINT scalar = std::max(4u, spvc_type_get_bit_width(type) / 8);
        UINT lanes = spvc_type_get_vector_size(type);
        UINT registers = spvc_type_get_columns(type);
        // With RowMajor a register holds one lane from every SPIR-V column, so the counts trade
        // places: 4 columns of 3 lanes fill 3 registers of 4 lanes.
        if (spvc_compiler_has_member_decoration(compiler, structId, index, SpvDecorationRowMajor)) {
            std::swap(lanes, registers);
        }
        // Every register but the last counts in full. A float4x4 gives 3 * 16 + 4 * 4 = 64 bytes
        // and a float3 gives 0 * 16 + 3 * 4 = 12.
        element = {(registers - 1) * kRegister + lanes * scalar, registers > 1};
    }
    const bool array = spvc_type_get_num_array_dimensions(type) > 0;
    // The stride between elements is rounded to a register but the last element is not: float a[2]
    // takes 1 * 16 + 4 = 20 bytes, which lets a following float sit at offset 20.
    return {(elements - 1) * roundToRegister(element.size) + element.size, array || element.startsRegister};
}

// Places the members in declaration order and returns the unrounded end of the last one. When
// members is not null it receives exactly one record per member, in the same order, so that
// positions in it equal SPIR-V member indices; reflectBlock depends on that.
Packed packStruct(spvc_compiler compiler, spvc_type_id typeId, std::vector<VariableRecord>* members)
{
    spvc_type type = spvc_compiler_get_type_handle(compiler, typeId);
    UINT offset = 0;
    const unsigned count = spvc_type_get_num_member_types(type);
    for (unsigned at = 0; at < count; ++at) {
        const Packed member = packMember(compiler, typeId, at, spvc_type_get_member_type(type, at));
        // A member may not straddle registers. After float3 a the offset is 12, so a float2 would
        // end at 12 + 8 = 20 and moves to 16, while a float ends at exactly 16 and stays at 12.
        const bool crosses = offset % kRegister + member.size > kRegister;
        if (member.startsRegister || crosses) {
            offset = roundToRegister(offset);
        }
        if (members != nullptr) {
            VariableRecord variable;
            const char* name = spvc_compiler_get_member_name(compiler, typeId, at);
            variable.name = name != nullptr ? name : "";
            variable.offset = offset;
            variable.size = member.size;
            variable.type.desc = describeMember(compiler, typeId, at, spvc_type_get_member_type(type, at));
            members->push_back(std::move(variable));
        }
        offset += member.size;
    }
    return {offset, true};
}

// The members of each block variable that the code reads (by access chains with a
// constant first index, or all of them when the whole block is loaded).
struct UsedMembers {
    // Keyed by the id of the variable at the base of the access chain; the values are member
    // indices.
    std::map<uint32_t, std::set<uint32_t>> members;
    std::set<uint32_t> whole;
};

// One forward pass is enough, since SPIR-V declares constants ahead of the function bodies whose
// access chains use them.
UsedMembers usedMembers(const void* code, size_t length)
{
    enum : uint32_t { kOpConstant = 43, kOpLoad = 61, kOpAccessChain = 65, kOpInBoundsAccessChain = 66 };
    std::map<uint32_t, uint32_t> constants;
    UsedMembers used;
    forEachInstruction(spirvWords(code, length), [&](uint32_t opcode, const uint32_t* instruction, uint32_t count) {
        if (opcode == kOpConstant && count >= 4) {
            // Word 2 is the result id and word 3 the value's first word. Constants of every type
            // are stored, but a look-up happens only for ids used as an index.
            constants[instruction[2]] = instruction[3];
        } else if ((opcode == kOpAccessChain || opcode == kOpInBoundsAccessChain) && count >= 5) {
            // Word 3 is the base and word 4 the first index. For A[2], where A is member 3 of its
            // block, the chain carries 3 and then 2, and just the 3 matters here.
            if (auto index = constants.find(instruction[4]); index != constants.end()) {
                used.members[instruction[3]].insert(index->second);
            }
        } else if (opcode == kOpLoad && count >= 4) {
            // Loads from any pointer are noted. Those through an access chain carry the chain's id
            // rather than the block's, so they do not mark a block as read whole.
            used.whole.insert(instruction[3]);
        }
        return true;
    });
    return used;
}

BufferRecord reflectBlock(spvc_compiler compiler, const spvc_reflected_resource& resource, const UsedMembers& used)
{
    BufferRecord record;
    record.name = blockName(compiler, resource);
    // The block's size is rounded up although packStruct's is not: float3 a; float2 b; ends at 24
    // and is reported as 32.
    record.size = roundToRegister(packStruct(compiler, resource.base_type_id, &record.variables).size);
    const auto members = used.members.find(resource.id);
    for (size_t at = 0; at < record.variables.size(); ++at) {
        const bool read = used.whole.count(resource.id) != 0 ||
                          (members != used.members.end() && members->second.count(static_cast<uint32_t>(at)) != 0);
        record.variables[at].flags = read ? D3D_SVF_USED : 0u;
    }
    return record;
}

UINT arrayCount(spvc_compiler compiler, spvc_type_id typeId)
{
    spvc_type type = spvc_compiler_get_type_handle(compiler, typeId);
    // A resource that is not an array occupies one register, and a dimension of 0 is also counted
    // as one.
    return spvc_type_get_num_array_dimensions(type) > 0 ? std::max(1u, spvc_type_get_array_dimension(type, 0)) : 1u;
}

// The sampler variables that depth comparisons sample with: loads of a variable feed
// OpSampledImage, whose result feeds a Dref sampling or gather instruction.
std::set<uint32_t> comparisonSamplers(const void* code, size_t length)
{
    enum : uint32_t {
        kOpLoad = 61,
        kOpSampledImage = 86,
        kOpImageSampleDrefImplicitLod = 89,
        kOpImageSampleDrefExplicitLod = 90,
        kOpImageSampleProjDrefImplicitLod = 93,
        kOpImageSampleProjDrefExplicitLod = 94,
        kOpImageDrefGather = 97,
    };
    std::map<uint32_t, uint32_t> loadedFrom; // loaded id -> variable
    std::map<uint32_t, uint32_t> samplerOf;  // sampled image -> loaded sampler id
    std::set<uint32_t> compared;
    // Each result id is defined before the instruction that uses it, so both maps are already
    // filled when a Dref instruction looks back from sampled image to loaded sampler to variable.
    forEachInstruction(spirvWords(code, length), [&](uint32_t opcode, const uint32_t* instruction, uint32_t count) {
        if (opcode == kOpLoad && count >= 4) {
            loadedFrom[instruction[2]] = instruction[3];
        } else if (opcode == kOpSampledImage && count >= 5) {
            samplerOf[instruction[2]] = instruction[4];
        } else if ((opcode == kOpImageSampleDrefImplicitLod || opcode == kOpImageSampleDrefExplicitLod ||
                    opcode == kOpImageSampleProjDrefImplicitLod || opcode == kOpImageSampleProjDrefExplicitLod ||
                    opcode == kOpImageDrefGather) &&
                   count >= 4) {
            if (auto sampler = samplerOf.find(instruction[3]); sampler != samplerOf.end()) {
                if (auto variable = loadedFrom.find(sampler->second); variable != loadedFrom.end()) {
                    compared.insert(variable->second);
                }
            }
        }
        return true;
    });
    return compared;
}

bool reflect(const void* code, size_t length, Reflection& out)
{
    const std::set<uint32_t> comparisons = comparisonSamplers(code, length);
    const UsedMembers used = usedMembers(code, length);
    spvc_context context = nullptr;
    if (spvc_context_create(&context) != SPVC_SUCCESS) {
        return false;
    }
    spvc_parsed_ir ir = nullptr;
    spvc_compiler compiler = nullptr;
    spvc_resources resources = nullptr;
    // The chain stops at the first failure and leaves the later handles null. The compiler takes
    // ownership of the parsed form, so ir must not be used after this.
    bool ok = spvc_context_parse_spirv(context, static_cast<const SpvId*>(code), length / sizeof(SpvId), &ir) ==
                  SPVC_SUCCESS &&
              spvc_context_create_compiler(context, SPVC_BACKEND_NONE, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP,
                                           &compiler) == SPVC_SUCCESS &&
              spvc_compiler_create_shader_resources(compiler, &resources) == SPVC_SUCCESS;
    const struct {
        spvc_resource_type kind;
        D3D_SHADER_INPUT_TYPE type;
    } kinds[] = {{SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, D3D_SIT_CBUFFER},
                 {SPVC_RESOURCE_TYPE_STORAGE_BUFFER, D3D_SIT_TBUFFER},
                 {SPVC_RESOURCE_TYPE_SEPARATE_IMAGE, D3D_SIT_TEXTURE},
                 {SPVC_RESOURCE_TYPE_SEPARATE_SAMPLERS, D3D_SIT_SAMPLER}};
    for (const auto& kind : kinds) {
        const spvc_reflected_resource* list = nullptr;
        size_t count = 0;
        // Testing ok first keeps the null resources from being queried when the set-up above
        // failed.
        if (!ok || spvc_resources_get_resource_list_for_type(resources, kind.kind, &list, &count) != SPVC_SUCCESS) {
            ok = false;
            break;
        }
        for (size_t at = 0; at < count; ++at) {
            const bool block = kind.type == D3D_SIT_CBUFFER || kind.type == D3D_SIT_TBUFFER;
            if (block) {
                out.buffers.push_back(reflectBlock(compiler, list[at], used));
            }
            // Names are copied into strings because the ones SPIRV-Cross returns belong to the
            // context, which is destroyed below.
            out.bindings.push_back({block ? blockName(compiler, list[at]) : std::string(list[at].name), kind.type,
                                    spvc_compiler_get_decoration(compiler, list[at].id, SpvDecorationBinding),
                                    arrayCount(compiler, list[at].type_id),
                                    kind.type == D3D_SIT_SAMPLER && comparisons.count(list[at].id) != 0
                                        ? D3D_SIF_COMPARISON_SAMPLER
                                        : 0u});
        }
    }
    // Reached on success and failure alike; it frees the compiler, the resources and the lists at
    // one stroke. On failure out may be partly filled, and the caller discards it.
    spvc_context_destroy(context);
    return ok;
}

} // namespace

} // namespace ZD3D11

using namespace ZD3D11;

HRESULT D3DReflect(const void* code, SIZE_T length, REFIID iid, void** reflection)
{
    if (reflection == nullptr) {
        return E_INVALIDARG;
    }
    *reflection = nullptr;
    // Twenty bytes is the five-word SPIR-V header, the least that can be parsed, and the code must
    // consist of whole 32-bit words.
    if (iid != IID_ID3D11ShaderReflection || code == nullptr || length < 20 || length % 4 != 0) {
        return E_INVALIDARG;
    }
    auto* made = new Reflection();
    if (!reflect(code, length, *made)) {
        // The half-filled object is dropped here, and *reflection stays null as set above.
        made->Release();
        return E_FAIL;
    }
    *reflection = made;
    return S_OK;
}

HRESULT D3D10ReflectShader(const void* code, SIZE_T length, ID3D10ShaderReflection** reflection)
{
    // One reflection serves both versions.
    return D3DReflect(code, length, IID_ID3D11ShaderReflection, reinterpret_cast<void**>(reflection));
}
