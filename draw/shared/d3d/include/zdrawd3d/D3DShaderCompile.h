// The compile step of the Direct3D draw devices: HLSL source (with its media object,
// when there is one, so that includes resolve relative to it through the URI manager)
// compiled at shader model 4.0 for a stage by the device's compiler entry; failures are
// logged with the compiler's text and the macros.
#pragma once

#include <stdint.h>

#include <vector>

#include "zd3d11/D3DCompiler.h"
#include "zio/Media.h"
#include "zio/URI.h"
#include "zutils/Result.h"

namespace ZDraw {

// Stage codes: 0 vertex, 1 pixel, 2 geometry; any other stage has the empty profile.
const char* shaderProfile(uint32_t stage);

// D3DX10CompileFromMemory or D3DX11CompileFromMemory.
using D3DCompileEntry = HRESULT (*)(const char* source, SIZE_T length, const char* sourceName,
                                    const D3D_SHADER_MACRO* macros, ID3DInclude* include, const char* entryPoint,
                                    const char* profile, UINT flags1, UINT flags2, void* threadPump, ID3DBlob** code,
                                    ID3DBlob** errors, HRESULT* result);

// Opens the includes of one compile through the URI manager; each opened include
// resolves its own includes relative to itself.
class D3DIncludes final : public ID3DInclude {
public:
    explicit D3DIncludes(const char* sourceUri);
    HRESULT Open(D3D_INCLUDE_TYPE type, const char* fileName, const void* parentData, const void** data,
                 UINT* bytes) override;
    HRESULT Close(const void* data) override;

private:
    std::vector<ZIO::URI> mStack;
};

// A macro of a compile: name and definition (the drivers' macro records are laid out
// alike).
struct CompileMacro {
    const char* name;
    const char* definition;
};

// Compiles source bytes for a stage into byte code; source may be null (no includes).
ZUtils::Result compileShaderSource(D3DCompileEntry compile, uint32_t stage, ZIO::MediaObject* source, const char* bytes,
                                   size_t count, const char* entryPoint, uint32_t macroCount,
                                   const CompileMacro* macros, std::vector<uint8_t>& code);

// Reads a media object whole, in pieces of at most 512 bytes; kFileNotFound without one.
ZUtils::Result readMediaObject(ZIO::MediaObject* object, std::vector<char>& bytes);

} // namespace ZDraw
