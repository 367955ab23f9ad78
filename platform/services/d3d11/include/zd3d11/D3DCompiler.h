// The shader compiler and reflection of the stand-in: HLSL is compiled for real (to
// SPIR-V, which is this stand-in's byte code) and reflected, so compile errors,
// constant-buffer layouts (HLSL packing) and bound resources are true. Includes are
// read through the caller's include handler, as with Direct3D.
#pragma once

#include "zd3d11/D3D11.h"

class ID3DBlob : public IUnknown {
public:
    virtual void* GetBufferPointer() = 0;
    virtual SIZE_T GetBufferSize() = 0;
};

struct D3D_SHADER_MACRO {
    const char* Name;
    const char* Definition;
};

enum D3D_INCLUDE_TYPE : uint32_t { D3D_INCLUDE_LOCAL = 0, D3D_INCLUDE_SYSTEM = 1 };

// Opens an include for the compiler; the data stays valid until Close.
class ID3DInclude {
public:
    virtual HRESULT Open(D3D_INCLUDE_TYPE type, const char* fileName, const void* parentData, const void** data,
                         UINT* bytes) = 0;
    virtual HRESULT Close(const void* data) = 0;

protected:
    ~ID3DInclude() = default;
};

// Compiles HLSL source for a profile (vertex "vs_2_0", "vs_2_a", "vs_3_0", pixel
// "ps_2_0", "ps_2_a", "ps_2_b", "ps_3_0", and "vs_", "ps_", "gs_", "cs_" followed by
// "4_0", "4_1" or "5_0"; any other fails); the macro list ends with a pair of nulls.
// Errors come back as text.
HRESULT D3DX11CompileFromMemory(const char* source, SIZE_T length, const char* sourceName,
                                const D3D_SHADER_MACRO* macros, ID3DInclude* include, const char* entryPoint,
                                const char* profile, UINT flags1, UINT flags2, void* threadPump, ID3DBlob** code,
                                ID3DBlob** errors, HRESULT* result);
// The same compiler under its Direct3D 10 name; Direct3D 10 takes the same include
// handler.
using ID3D10Include = ID3DInclude;
HRESULT D3DX10CompileFromMemory(const char* source, SIZE_T length, const char* sourceName,
                                const D3D_SHADER_MACRO* macros, ID3D10Include* include, const char* entryPoint,
                                const char* profile, UINT flags1, UINT flags2, void* threadPump, ID3DBlob** code,
                                ID3DBlob** errors, HRESULT* result);

// The byte code as text, one instruction a line; flags and comments are not used.
HRESULT D3DDisassemble(const void* code, SIZE_T length, UINT flags, const char* comments, ID3DBlob** text);

// --- Reflection.

enum D3D_SHADER_INPUT_TYPE : uint32_t {
    D3D_SIT_CBUFFER = 0,
    D3D_SIT_TBUFFER = 1,
    D3D_SIT_TEXTURE = 2,
    D3D_SIT_SAMPLER = 3,
};

struct D3D11_SHADER_DESC {
    UINT ConstantBuffers;
    UINT BoundResources;
};

struct D3D11_SHADER_BUFFER_DESC {
    const char* Name;
    UINT Variables;
    UINT Size; // bytes, a multiple of 16
};

inline constexpr UINT D3D_SVF_USED = 2;

struct D3D11_SHADER_VARIABLE_DESC {
    const char* Name;
    UINT StartOffset;
    UINT Size;
    UINT uFlags; // D3D_SVF_USED when the shader reads the variable
};

enum D3D_SHADER_VARIABLE_CLASS : uint32_t {
    D3D_SVC_SCALAR = 0,
    D3D_SVC_VECTOR = 1,
    D3D_SVC_MATRIX_ROWS = 2,
    D3D_SVC_MATRIX_COLUMNS = 3,
    D3D_SVC_OBJECT = 4,
    D3D_SVC_STRUCT = 5,
};

enum D3D_SHADER_VARIABLE_TYPE : uint32_t {
    D3D_SVT_VOID = 0,
    D3D_SVT_BOOL = 1,
    D3D_SVT_INT = 2,
    D3D_SVT_FLOAT = 3,
    D3D_SVT_UINT = 19,
};

struct D3D11_SHADER_TYPE_DESC {
    D3D_SHADER_VARIABLE_CLASS Class;
    D3D_SHADER_VARIABLE_TYPE Type;
    UINT Rows;
    UINT Columns;
    UINT Elements; // 0 when not an array
};

// Owned by its variable.
class ID3D11ShaderReflectionType {
public:
    virtual HRESULT GetDesc(D3D11_SHADER_TYPE_DESC* desc) = 0;

protected:
    ~ID3D11ShaderReflectionType() = default;
};

inline constexpr UINT D3D_SIF_COMPARISON_SAMPLER = 2;

struct D3D11_SHADER_INPUT_BIND_DESC {
    const char* Name;
    D3D_SHADER_INPUT_TYPE Type;
    UINT BindPoint;
    UINT BindCount;
    UINT uFlags; // D3D_SIF_COMPARISON_SAMPLER for samplers used in comparisons
};

// Owned by its constant buffer.
class ID3D11ShaderReflectionVariable {
public:
    virtual HRESULT GetDesc(D3D11_SHADER_VARIABLE_DESC* desc) = 0;
    virtual ID3D11ShaderReflectionType* GetType() = 0;

protected:
    ~ID3D11ShaderReflectionVariable() = default;
};

// Owned by its reflection.
class ID3D11ShaderReflectionConstantBuffer {
public:
    virtual HRESULT GetDesc(D3D11_SHADER_BUFFER_DESC* desc) = 0;
    // Null beyond the variables.
    virtual ID3D11ShaderReflectionVariable* GetVariableByIndex(UINT index) = 0;

protected:
    ~ID3D11ShaderReflectionConstantBuffer() = default;
};

class ID3D11ShaderReflection : public IUnknown {
public:
    virtual HRESULT GetDesc(D3D11_SHADER_DESC* desc) = 0;
    // Null beyond the constant buffers.
    virtual ID3D11ShaderReflectionConstantBuffer* GetConstantBufferByIndex(UINT index) = 0;
    virtual HRESULT GetResourceBindingDesc(UINT index, D3D11_SHADER_INPUT_BIND_DESC* desc) = 0;
};

inline constexpr IID IID_ID3D11ShaderReflection{
    0x0A233719, 0x3960, 0x4578, {0x9D, 0x7C, 0x20, 0x3B, 0x8B, 0x1D, 0x9C, 0xC1}};

// Reflects byte code made by D3DX11CompileFromMemory.
HRESULT D3DReflect(const void* code, SIZE_T length, REFIID iid, void** reflection);

// The same reflection under its Direct3D 10 names.
using ID3D10ShaderReflection = ID3D11ShaderReflection;
using ID3D10ShaderReflectionConstantBuffer = ID3D11ShaderReflectionConstantBuffer;
using ID3D10ShaderReflectionVariable = ID3D11ShaderReflectionVariable;
using ID3D10ShaderReflectionType = ID3D11ShaderReflectionType;
using D3D10_SHADER_DESC = D3D11_SHADER_DESC;
using D3D10_SHADER_BUFFER_DESC = D3D11_SHADER_BUFFER_DESC;
using D3D10_SHADER_VARIABLE_DESC = D3D11_SHADER_VARIABLE_DESC;
using D3D10_SHADER_TYPE_DESC = D3D11_SHADER_TYPE_DESC;
using D3D10_SHADER_INPUT_BIND_DESC = D3D11_SHADER_INPUT_BIND_DESC;
// Reflects byte code made by D3DX10CompileFromMemory.
HRESULT D3D10ReflectShader(const void* code, SIZE_T length, ID3D10ShaderReflection** reflection);
using ID3D10Blob = ID3DBlob;
// The byte code as text, as D3DDisassemble gives it; colour codes and comments are not
// used.
HRESULT D3D10DisassembleShader(const void* code, SIZE_T length, BOOL colorCode, const char* comments,
                               ID3D10Blob** text);
