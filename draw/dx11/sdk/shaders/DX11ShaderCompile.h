// The driver's compile step: HLSL source (with its media object, when there is one,
// so that includes resolve relative to it through the URI manager) compiled at
// shader model 4.0 for a stage; failures are logged with the compiler's text and the
// macros.
#pragma once

#include <stdint.h>

#include <vector>

#include "zd3d11/D3DCompiler.h"
#include "zdraw/DX11Program.h"
#include "zio/Media.h"
#include "zio/URI.h"
#include "zutils/Result.h"

namespace ZDraw {

// Stage codes: 0 vertex, 1 pixel, 2 geometry, 3 compute.
const char* shaderProfile(uint32_t stage);

// Opens the includes of one compile through the URI manager; each opened include
// resolves its own includes relative to itself.
class DX11Includes final : public ID3DInclude {
public:
    explicit DX11Includes(const char* sourceUri);
    HRESULT Open(D3D_INCLUDE_TYPE type, const char* fileName, const void* parentData, const void** data,
                 UINT* bytes) override;
    HRESULT Close(const void* data) override;

private:
    std::vector<ZIO::URI> mStack;
};

// Compiles source bytes for a stage into byte code; source may be null (no includes).
ZUtils::Result compileShaderSource(uint32_t stage, ZIO::MediaObject* source, const char* bytes, size_t count,
                                   const char* entryPoint, uint32_t macroCount, const ShaderMacro* macros,
                                   std::vector<uint8_t>& code);

// Reads a media object whole, in pieces of at most 512 bytes.
ZUtils::Result readWhole(ZIO::MediaObject* object, std::vector<char>& bytes);

} // namespace ZDraw
