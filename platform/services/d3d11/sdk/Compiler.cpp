// D3DX11CompileFromMemory over shaderc's HLSL front end: the profile picks the stage,
// macros become definitions, includes go through the caller's handler, and constant
// buffers are laid out by the HLSL packing rules.
#include <shaderc/shaderc.h>
#include <spirv-tools/libspirv.h>

#include <cstring>
#include <string>
#include <vector>

#include "RecordingObjects.h"
#include "zd3d11/D3DCompiler.h"

namespace ZD3D11 {

namespace {

// Holds its own copy of the bytes. Nothing resizes the vector after construction, so the pointer
// from GetBufferPointer stays good for as long as the blob lives.
class Blob : public Counted<ID3DBlob> {
public:
    explicit Blob(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}
    void* GetBufferPointer() override { return mBytes.data(); }
    SIZE_T GetBufferSize() override { return mBytes.size(); }

private:
    std::vector<uint8_t> mBytes;
};

// Copies the range, so the source can be released right after the call, which both the compiler
// and the disassembler below do. Text callers pass size() + 1 to take the terminator along: "ab"
// becomes a blob of 3 bytes.
ID3DBlob* blobOf(const void* data, size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    return new Blob(std::vector<uint8_t>(bytes, bytes + length));
}

// The profiles compiled, by stage: shader models 2.0 to 5.0 (the model itself changes
// nothing in the code made here).
struct ProfileStage {
    const char* profile;
    shaderc_shader_kind kind;
};
constexpr ProfileStage kProfiles[] = {
    {"vs_2_0", shaderc_vertex_shader},   {"vs_2_a", shaderc_vertex_shader},   {"vs_3_0", shaderc_vertex_shader},
    {"vs_4_0", shaderc_vertex_shader},   {"vs_4_1", shaderc_vertex_shader},   {"vs_5_0", shaderc_vertex_shader},
    {"ps_2_0", shaderc_fragment_shader}, {"ps_2_a", shaderc_fragment_shader}, {"ps_2_b", shaderc_fragment_shader},
    {"ps_3_0", shaderc_fragment_shader}, {"ps_4_0", shaderc_fragment_shader}, {"ps_4_1", shaderc_fragment_shader},
    {"ps_5_0", shaderc_fragment_shader}, {"gs_4_0", shaderc_geometry_shader}, {"gs_4_1", shaderc_geometry_shader},
    {"gs_5_0", shaderc_geometry_shader}, {"cs_4_0", shaderc_compute_shader},  {"cs_4_1", shaderc_compute_shader},
    {"cs_5_0", shaderc_compute_shader},
};

// Matches the whole name, case included. A null profile is treated as "", which matches no entry;
// on false, kind is left as it was.
bool stageOf(const char* profile, shaderc_shader_kind& kind)
{
    const std::string name = profile != nullptr ? profile : "";
    for (const ProfileStage& known : kProfiles) {
        if (name == known.profile) {
            kind = known.kind;
            return true;
        }
    }
    return false;
}

// An include opened through the caller's handler; the name is the one asked for, so
// that nested includes reach the handler as written.
struct OpenedInclude {
    // The compiler is handed a pointer to this member, and its pointers lead into name, error and
    // data beside it, so the whole object must stay on the heap until closeInclude.
    shaderc_include_result result;
    std::string name;
    // Null when the open failed; closeInclude then knows there is nothing to give back to the
    // handler.
    const void* data;
    std::string error;
};

// Passed to both callbacks as their user pointer. The handler may be null, and each callback
// checks for that.
struct IncludeContext {
    ID3DInclude* handler;
};

shaderc_include_result* openInclude(void* user, const char* requested, int type, const char*, size_t)
{
    auto* context = static_cast<IncludeContext*>(user);
    auto* opened = new OpenedInclude{};
    opened->name = requested;
    const void* data = nullptr;
    UINT bytes = 0;
    // Without a handler each include ends as an open failure. The handler always gets null as
    // parent data, so it cannot tell which file asked.
    const HRESULT result =
        context->handler != nullptr
            ? context->handler->Open(type == shaderc_include_type_standard ? D3D_INCLUDE_SYSTEM : D3D_INCLUDE_LOCAL,
                                     requested, nullptr, &data, &bytes)
            : E_FAIL;
    // A handler that reports success but gives no data counts as failed too, even for an empty
    // file.
    if (FAILED(result) || data == nullptr) {
        // An empty source name tells the compiler that the include failed.
        opened->error = std::string("Cannot open include file: ") + requested;
        opened->result.source_name = "";
        opened->result.source_name_length = 0;
        opened->result.content = opened->error.c_str();
        opened->result.content_length = opened->error.size();
        opened->data = nullptr;
    } else {
        opened->data = data;
        opened->result.source_name = opened->name.c_str();
        opened->result.source_name_length = opened->name.size();
        opened->result.content = static_cast<const char*>(data);
        opened->result.content_length = bytes;
    }
    // The way back from the result to its OpenedInclude when closeInclude gets only the result.
    opened->result.user_data = opened;
    return &opened->result;
}

void closeInclude(void* user, shaderc_include_result* result)
{
    auto* context = static_cast<IncludeContext*>(user);
    auto* opened = static_cast<OpenedInclude*>(result->user_data);
    // Pairs one Close with each successful Open; failed opens are not closed.
    if (opened->data != nullptr && context->handler != nullptr) {
        context->handler->Close(opened->data);
    }
    // Frees the result as well, since it is a member of this object, so neither may be touched
    // afterwards.
    delete opened;
}

} // namespace

} // namespace ZD3D11

using namespace ZD3D11;

HRESULT D3DX11CompileFromMemory(const char* source, SIZE_T length, const char* sourceName,
                                const D3D_SHADER_MACRO* macros, ID3DInclude* include, const char* entryPoint,
                                const char* profile, UINT, UINT, void*, ID3DBlob** code, ID3DBlob** errors,
                                HRESULT* resultOut)
{
    // Both outputs are cleared before any check, so a caller never sees a stale pointer after a
    // failure.
    if (code != nullptr) {
        *code = nullptr;
    }
    if (errors != nullptr) {
        *errors = nullptr;
    }
    // Every return goes through here, so the returned value and *resultOut always agree. Text is
    // handed out only on failure; a successful compile leaves *errors null.
    auto finish = [&](HRESULT result, const std::string& message) {
        if (FAILED(result) && errors != nullptr && !message.empty()) {
            *errors = blobOf(message.c_str(), message.size() + 1);
        }
        if (resultOut != nullptr) {
            *resultOut = result;
        }
        return result;
    };
    shaderc_shader_kind kind{};
    // No message is given here, so *errors stays null although the call fails.
    if (source == nullptr || code == nullptr || entryPoint == nullptr) {
        return finish(E_INVALIDARG, "");
    }
    if (!stageOf(profile, kind)) {
        return finish(E_FAIL,
                      std::string("error X3501: invalid profile '") + (profile != nullptr ? profile : "") + "'\n");
    }
    shaderc_compiler_t compiler = shaderc_compiler_initialize();
    shaderc_compile_options_t options = shaderc_compile_options_initialize();
    shaderc_compile_options_set_source_language(options, shaderc_source_language_hlsl);
    // Without this, blocks follow the GLSL rules: for "float a; float3 b;" b would start at byte
    // 16, where HLSL packing puts it at byte 4.
    shaderc_compile_options_set_hlsl_offsets(options, true);
    // Lets the registers written in the HLSL source decide the bindings.
    shaderc_compile_options_set_hlsl_io_mapping(options, true);
    // SPIR-V needs a location on stage inputs and outputs; this assigns one where the source gives
    // none.
    shaderc_compile_options_set_auto_map_locations(options, true);
    // A null Name ends the list. A null Definition alone does not: that macro is defined as empty
    // text.
    for (const D3D_SHADER_MACRO* macro = macros; macro != nullptr && macro->Name != nullptr; ++macro) {
        const char* value = macro->Definition != nullptr ? macro->Definition : "";
        shaderc_compile_options_add_macro_definition(options, macro->Name, std::strlen(macro->Name), value,
                                                     std::strlen(value));
    }
    // The options keep only a pointer to this local, so it has to outlive the compile call below.
    IncludeContext includes{include};
    shaderc_compile_options_set_include_callbacks(options, openInclude, closeInclude, &includes);
    // Names the source in error messages, with "memory" for a null or empty name.
    const std::string name = sourceName != nullptr && *sourceName != '\0' ? sourceName : "memory";
    shaderc_compilation_result_t compiled =
        shaderc_compile_into_spv(compiler, source, length, kind, name.c_str(), entryPoint, options);
    HRESULT result = S_OK;
    std::string message;
    if (shaderc_result_get_compilation_status(compiled) != shaderc_compilation_status_success) {
        result = E_FAIL;
        // Copied into a string because the text belongs to the result, which is released before
        // finish uses it.
        message = shaderc_result_get_error_message(compiled);
    } else {
        *code = blobOf(shaderc_result_get_bytes(compiled), shaderc_result_get_length(compiled));
    }
    shaderc_result_release(compiled);
    shaderc_compile_options_release(options);
    shaderc_compiler_release(compiler);
    return finish(result, message);
}

HRESULT D3D10DisassembleShader(const void* code, SIZE_T length, BOOL, const char* comments, ID3D10Blob** text)
{
    return D3DDisassemble(code, length, 0, comments, text);
}

HRESULT D3DDisassemble(const void* code, SIZE_T length, UINT, const char*, ID3DBlob** text)
{
    if (text == nullptr) {
        return E_INVALIDARG;
    }
    *text = nullptr;
    // SPIR-V is a stream of 4-byte words: 12 bytes are read as 3 words, while 10 bytes are
    // refused.
    if (code == nullptr || length == 0 || length % 4 != 0) {
        return E_INVALIDARG;
    }
    spv_context context = spvContextCreate(SPV_ENV_UNIVERSAL_1_0);
    spv_text disassembly = nullptr;
    spv_diagnostic diagnostic = nullptr;
    const spv_result_t result = spvBinaryToText(
        context, static_cast<const uint32_t*>(code), length / 4,
        SPV_BINARY_TO_TEXT_OPTION_FRIENDLY_NAMES | SPV_BINARY_TO_TEXT_OPTION_NO_HEADER, &disassembly, &diagnostic);
    HRESULT answer = E_FAIL;
    if (result == SPV_SUCCESS && disassembly != nullptr) {
        // Copied by length, then stored with a terminator, before the library's text is destroyed
        // below.
        const std::string lines(disassembly->str, disassembly->length);
        *text = blobOf(lines.c_str(), lines.size() + 1);
        answer = S_OK;
    }
    // Reached on success and failure alike; text and diagnostic may still be null here, which
    // these calls accept.
    spvTextDestroy(disassembly);
    spvDiagnosticDestroy(diagnostic);
    spvContextDestroy(context);
    return answer;
}

HRESULT D3DX10CompileFromMemory(const char* source, SIZE_T length, const char* sourceName,
                                const D3D_SHADER_MACRO* macros, ID3D10Include* include, const char* entryPoint,
                                const char* profile, UINT flags1, UINT flags2, void* threadPump, ID3DBlob** code,
                                ID3DBlob** errors, HRESULT* result)
{
    return D3DX11CompileFromMemory(source, length, sourceName, macros, include, entryPoint, profile, flags1, flags2,
                                   threadPump, code, errors, result);
}
