// The stand-in's HLSL compiler and reflection: real compile errors, macros, includes
// through the caller's handler, and constant-buffer offsets by the HLSL packing rules.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "zd3d11/D3DCompiler.h"

namespace {

// Compiles small HLSL sources and checks the byte code, the error texts and what reflection
// reports about them. Each test fills a Compiled through compile, directly or by way of
// reflectPixelShader, which goes on to D3DReflect. The Compiled frees its blob when it leaves
// scope, while a reflection must be released by the test itself. Expected layouts, types and flags
// are written out as tables, and the loops compare them with the reflection entry by entry.
struct Compiled {
    HRESULT result = E_FAIL;
    ID3DBlob* code = nullptr;
    std::string errors;
    ~Compiled()
    {
        if (code != nullptr) {
            code->Release();
        }
    }
};

// Use a fresh Compiled for each call: out.code is written over without releasing a blob it already
// holds. The entry point is "main" unless the caller says otherwise.
void compile(Compiled& out, const std::string& source, const char* profile, const D3D_SHADER_MACRO* macros = nullptr,
             ID3DInclude* include = nullptr, const char* entry = "main")
{
    ID3DBlob* errors = nullptr;
    out.result = D3DX11CompileFromMemory(source.c_str(), source.size(), "test.hlsl", macros, include, entry, profile, 0,
                                         0, nullptr, &out.code, &errors, nullptr);
    // The messages are copied out before the blob is released, and are read as text ending in a
    // zero byte. This happens whatever the result was, so warnings on a success would be kept too.
    if (errors != nullptr) {
        out.errors = static_cast<const char*>(errors->GetBufferPointer());
        errors->Release();
    }
}

// Compiles the pixel shader into `compiled` and stores its reflection in *reflection
// (released by the caller); a failure says which source it was.
void reflectPixelShader(Compiled& compiled, const std::string& source, ID3D11ShaderReflection** reflection)
{
    compile(compiled, source, "ps_4_0");
    // A failed ASSERT returns from this helper alone, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a null reflection.
    ASSERT_EQ(compiled.result, S_OK) << source << compiled.errors;
    ASSERT_EQ(D3DReflect(compiled.code->GetBufferPointer(), compiled.code->GetBufferSize(), IID_ID3D11ShaderReflection,
                         reinterpret_cast<void**>(reflection)),
              S_OK)
        << source;
}

// Includes from a table; records the names asked for.
class TableIncludes : public ID3DInclude {
public:
    explicit TableIncludes(std::map<std::string, std::string> files) : mFiles(std::move(files)) {}
    HRESULT Open(D3D_INCLUDE_TYPE, const char* name, const void*, const void** data, UINT* bytes) override
    {
        // The name is recorded before the look-up, so requests that fail are listed as well.
        asked.push_back(name);
        auto found = mFiles.find(name);
        if (found == mFiles.end()) {
            return E_FAIL;
        }
        *data = found->second.data();
        *bytes = static_cast<UINT>(found->second.size());
        // Counts the files handed out and not yet closed. The data points straight into mFiles,
        // which does not change after construction, so Close has nothing to free and just counts
        // down.
        ++open;
        return S_OK;
    }
    HRESULT Close(const void*) override
    {
        --open;
        return S_OK;
    }
    std::vector<std::string> asked;
    int open = 0;

private:
    std::map<std::string, std::string> mFiles;
};

// COLOUR is deliberately left undefined here: each test must supply it by a macro or an include,
// and a compile without it has to fail.
const char* const kPixelShader = "float4 main() : SV_Target { return COLOUR; }\n";

TEST(D3DCompiler, CompilesWithMacrosAndReportsTheCompilersErrors)
{
    // The pair of nulls ends the list; no count is passed along.
    const D3D_SHADER_MACRO macros[] = {{"COLOUR", "float4(1, 0, 0, 1)"}, {nullptr, nullptr}};
    Compiled good;
    compile(good, kPixelShader, "ps_4_0", macros);
    EXPECT_EQ(good.result, S_OK) << good.errors;
    ASSERT_NE(good.code, nullptr);
    // Twenty bytes is the bare SPIR-V header, so more than that means there are instructions.
    EXPECT_GT(good.code->GetBufferSize(), 20u);

    Compiled bad;
    compile(bad, kPixelShader, "ps_4_0");
    EXPECT_TRUE(FAILED(bad.result));
    EXPECT_EQ(bad.code, nullptr);
    // The message must name the undefined identifier, which shows that the compiler's own text
    // reaches the caller.
    EXPECT_NE(bad.errors.find("COLOUR"), std::string::npos) << bad.errors;

    // Pixel profiles of every shader model compile the same source; unknown ones are refused.
    for (const char* profile : {"ps_2_0", "ps_3_0", "ps_5_0"}) {
        Compiled other;
        compile(other, kPixelShader, profile, macros);
        EXPECT_EQ(other.result, S_OK) << profile << ": " << other.errors;
    }
    // Source and macros are the ones that just compiled, so the profile is the sole difference. A
    // refusal must also come with a message, not only a failing result.
    for (const char* profile : {"", "ps_1_1", "vs_6_0", "hs_5_0"}) {
        Compiled refused;
        compile(refused, kPixelShader, profile, macros);
        EXPECT_TRUE(FAILED(refused.result)) << profile;
        EXPECT_FALSE(refused.errors.empty()) << profile;
    }
}

// COLOUR expands to INNER, which is defined in the nested file alone, so a successful compile
// shows that both files were read.
TEST(D3DCompiler, IncludesGoThroughTheHandlerAndNestAsWritten)
{
    TableIncludes includes({{"lib\\colour.hlsli", "#include \"inner.hlsli\"\n#define COLOUR INNER\n"},
                            {"inner.hlsli", "#define INNER float4(0, 1, 0, 1)\n"}});
    std::string source = "#include \"lib\\colour.hlsli\"\n";
    source += kPixelShader;
    Compiled compiled;
    compile(compiled, source, "ps_4_0", nullptr, &includes);
    EXPECT_EQ(compiled.result, S_OK) << compiled.errors;
    // The nested file is asked for as "inner.hlsli", just as the directive spells it, and not with
    // the "lib" folder of the file that includes it.
    EXPECT_EQ(includes.asked, (std::vector<std::string>{"lib\\colour.hlsli", "inner.hlsli"}));
    // Zero means that every Open that succeeded was matched by a Close.
    EXPECT_EQ(includes.open, 0);

    // With an empty table every Open fails, and the error has to carry the name of the file that
    // could not be opened.
    TableIncludes none({});
    std::string absent = "#include \"absent.hlsli\"\n";
    absent += kPixelShader;
    Compiled missing;
    compile(missing, absent, "ps_4_0", nullptr, &none);
    EXPECT_TRUE(FAILED(missing.result));
    EXPECT_NE(missing.errors.find("absent.hlsli"), std::string::npos) << missing.errors;
}

struct Layout {
    const char* declaration;
    // Names with their byte offsets, in declaration order. The last entry also serves as the
    // variable the generated shader reads.
    std::vector<std::pair<std::string, UINT>> offsets;
    // The buffer's size in whole registers: in float a[2]; float b; the last member ends at 24,
    // which gives 32.
    UINT size;
};

TEST(D3DReflect, ConstantBufferOffsetsFollowTheHlslPackingRules)
{
    const Layout layouts[] = {
        // A float3 and a float share one register.
        {"float3 a; float b;", {{"a", 0}, {"b", 12}}, 16},
        // A float2 that would straddle a register starts the next one.
        {"float3 a; float2 b;", {{"a", 0}, {"b", 16}}, 32},
        {"float a; float2 b; float c;", {{"a", 0}, {"b", 4}, {"c", 12}}, 16},
        // Array elements each start a register; a scalar may follow the last one.
        {"float a[2]; float b;", {{"a", 0}, {"b", 20}}, 32},
        {"float4x4 m; float3 v; float s;", {{"m", 0}, {"v", 64}, {"s", 76}}, 80},
    };
    for (const Layout& layout : layouts) {
        // The shader reads the last member, so the buffer is in use. dot takes scalars and vectors
        // alike and yields one number, which lets the same text serve every row of the table.
        const std::string source = std::string("cbuffer Values_G : register(b2) { ") + layout.declaration +
                                   " };\nfloat4 main() : SV_Target { return dot(" + layout.offsets.back().first + ", " +
                                   layout.offsets.back().first + ").xxxx; }\n";
        Compiled compiled;
        ID3D11ShaderReflection* reflection = nullptr;
        ASSERT_NO_FATAL_FAILURE(reflectPixelShader(compiled, source, &reflection));
        D3D11_SHADER_DESC shader{};
        reflection->GetDesc(&shader);
        // This must stop the test on a mismatch, because GetConstantBufferByIndex gives null past
        // the end and the result is used unchecked below.
        ASSERT_EQ(shader.ConstantBuffers, 1u) << layout.declaration;
        D3D11_SHADER_BUFFER_DESC buffer{};
        reflection->GetConstantBufferByIndex(0)->GetDesc(&buffer);
        EXPECT_STREQ(buffer.Name, "Values_G");
        EXPECT_EQ(buffer.Size, layout.size) << layout.declaration;
        // The loop below indexes the expected offsets by the reported count, so the two must agree
        // before it starts.
        ASSERT_EQ(buffer.Variables, layout.offsets.size()) << layout.declaration;
        for (UINT at = 0; at < buffer.Variables; ++at) {
            D3D11_SHADER_VARIABLE_DESC variable{};
            reflection->GetConstantBufferByIndex(0)->GetVariableByIndex(at)->GetDesc(&variable);
            // Name is a C string, but the other side is a std::string, so the texts are compared
            // and not the pointers.
            EXPECT_EQ(variable.Name, layout.offsets[at].first) << layout.declaration;
            EXPECT_EQ(variable.StartOffset, layout.offsets[at].second) << layout.declaration << " " << variable.Name;
        }
        D3D11_SHADER_INPUT_BIND_DESC binding{};
        ASSERT_EQ(reflection->GetResourceBindingDesc(0, &binding), S_OK);
        EXPECT_EQ(binding.Type, D3D_SIT_CBUFFER);
        // The bind point is the number in register(b2).
        EXPECT_EQ(binding.BindPoint, 2u);
        reflection->Release();
    }
}

TEST(D3DReflect, TexturesAndSamplersAreBoundAtTheirRegisters)
{
    const char* source =
        "Texture2D Diffuse : register(t3); SamplerState DiffuseSampler : register(s1);\n"
        "float4 main(float2 uv : TEXCOORD0) : SV_Target { return Diffuse.Sample(DiffuseSampler, uv); }\n";
    Compiled compiled;
    ID3D11ShaderReflection* reflection = nullptr;
    ASSERT_NO_FATAL_FAILURE(reflectPixelShader(compiled, source, &reflection));
    D3D11_SHADER_DESC shader{};
    reflection->GetDesc(&shader);
    ASSERT_EQ(shader.BoundResources, 2u);
    // Looked up by name, so the test does not depend on the order in which the resources are
    // listed.
    std::map<std::string, std::pair<D3D_SHADER_INPUT_TYPE, UINT>> bound;
    for (UINT at = 0; at < shader.BoundResources; ++at) {
        D3D11_SHADER_INPUT_BIND_DESC binding{};
        reflection->GetResourceBindingDesc(at, &binding);
        bound[binding.Name] = {binding.Type, binding.BindPoint};
    }
    EXPECT_EQ(bound["Diffuse"], std::make_pair(D3D_SIT_TEXTURE, 3u));
    EXPECT_EQ(bound["DiffuseSampler"], std::make_pair(D3D_SIT_SAMPLER, 1u));
    reflection->Release();
    // Byte code that is not the compiler's is refused.
    const uint32_t junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The junk is 32 bytes long and so passes the length checks; it is the parser that must refuse
    // it. The instruction scans before that stop at once, since word 5 holds 6 and its upper half,
    // the word count, is 0.
    EXPECT_TRUE(
        FAILED(D3DReflect(junk, sizeof(junk), IID_ID3D11ShaderReflection, reinterpret_cast<void**>(&reflection))));
    // The variable still held the released object's address before the call, so null here shows
    // that a failed D3DReflect clears the output.
    EXPECT_EQ(reflection, nullptr);
}

// Both samplers are used in one shader, one for a comparison and one for plain sampling, so the
// flag has to follow the variable and not the shader as a whole.
TEST(D3DReflect, SamplersOfDepthComparisonsCarryTheComparisonFlag)
{
    const char* source = "Texture2D Shadow : register(t0); Texture2D Colour : register(t1);\n"
                         "SamplerComparisonState ShadowSampler : register(s0); SamplerState Plain : register(s1);\n"
                         "float4 main(float2 uv : TEXCOORD0) : SV_Target {\n"
                         "    return Shadow.SampleCmp(ShadowSampler, uv, 0.5) * Colour.Sample(Plain, uv);\n"
                         "}\n";
    Compiled compiled;
    ID3D11ShaderReflection* reflection = nullptr;
    ASSERT_NO_FATAL_FAILURE(reflectPixelShader(compiled, source, &reflection));
    std::map<std::string, UINT> flags;
    D3D11_SHADER_DESC shader{};
    reflection->GetDesc(&shader);
    for (UINT at = 0; at < shader.BoundResources; ++at) {
        D3D11_SHADER_INPUT_BIND_DESC binding{};
        reflection->GetResourceBindingDesc(at, &binding);
        flags[binding.Name] = binding.uFlags;
    }
    EXPECT_EQ(flags["ShadowSampler"], D3D_SIF_COMPARISON_SAMPLER);
    EXPECT_EQ(flags["Plain"], 0u);
    reflection->Release();

    // The disassembly names the stage's entry point, one instruction a line.
    ID3DBlob* text = nullptr;
    // The byte code belongs to compiled, so it can still be read after the reflection has been
    // released.
    ASSERT_EQ(D3DDisassemble(compiled.code->GetBufferPointer(), compiled.code->GetBufferSize(), 0, nullptr, &text),
              S_OK);
    EXPECT_NE(std::string(static_cast<const char*>(text->GetBufferPointer())).find("OpEntryPoint Fragment"),
              std::string::npos);
    text->Release();
}

// Every member but Unread is used in the expression. A is read at a constant index, and the whole
// array then counts as used.
TEST(D3DReflect, VariablesTellTheirTypeAndWhetherTheShaderReadsThem)
{
    const char* source =
        "cbuffer Values : register(b0) { float4x4 M; float4 V; int2 I; float A[3]; bool B; float Unread; };\n"
        "float4 main() : SV_Target { return mul(M, V) + I.x + A[2] + (B ? 1 : 0); }\n";
    Compiled compiled;
    ID3D11ShaderReflection* reflection = nullptr;
    ASSERT_NO_FATAL_FAILURE(reflectPixelShader(compiled, source, &reflection));
    ID3D11ShaderReflectionConstantBuffer* buffer = reflection->GetConstantBufferByIndex(0);
    ASSERT_NE(buffer, nullptr);
    struct Expected {
        const char* name;
        D3D_SHADER_VARIABLE_CLASS kind;
        D3D_SHADER_VARIABLE_TYPE type;
        UINT columns;
        // Zero for anything that is not an array; A[3] gives 3 while its columns stay at 1, as
        // they describe a single element.
        UINT elements;
        UINT flags;
    };
    const Expected expected[] = {
        {"M", D3D_SVC_MATRIX_COLUMNS, D3D_SVT_FLOAT, 4, 0, D3D_SVF_USED},
        {"V", D3D_SVC_VECTOR, D3D_SVT_FLOAT, 4, 0, D3D_SVF_USED},
        {"I", D3D_SVC_VECTOR, D3D_SVT_INT, 2, 0, D3D_SVF_USED},
        {"A", D3D_SVC_SCALAR, D3D_SVT_FLOAT, 1, 3, D3D_SVF_USED},
        // Booleans in constant buffers are 32-bit unsigned integers in the code.
        {"B", D3D_SVC_SCALAR, D3D_SVT_UINT, 1, 0, D3D_SVF_USED},
        {"Unread", D3D_SVC_SCALAR, D3D_SVT_FLOAT, 1, 0, 0},
    };
    for (UINT at = 0; at < std::size(expected); ++at) {
        ID3D11ShaderReflectionVariable* variable = buffer->GetVariableByIndex(at);
        // Stops before the null that an index past the last variable would give is used.
        ASSERT_NE(variable, nullptr) << at;
        D3D11_SHADER_VARIABLE_DESC desc{};
        variable->GetDesc(&desc);
        D3D11_SHADER_TYPE_DESC type{};
        variable->GetType()->GetDesc(&type);
        EXPECT_STREQ(desc.Name, expected[at].name);
        EXPECT_EQ(desc.uFlags, expected[at].flags) << desc.Name;
        EXPECT_EQ(type.Type, expected[at].type) << desc.Name;
        EXPECT_EQ(type.Columns, expected[at].columns) << desc.Name;
        EXPECT_EQ(type.Elements, expected[at].elements) << desc.Name;
        // The class is not compared when a matrix is reported as stored by rows, so either storage
        // order of M is accepted; its 4 columns are the same both ways.
        if (type.Class != D3D_SVC_MATRIX_ROWS) {
            EXPECT_EQ(type.Class, expected[at].kind) << desc.Name;
        }
    }
    reflection->Release();
}

} // namespace
