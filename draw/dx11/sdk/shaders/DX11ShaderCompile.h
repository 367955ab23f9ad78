// The driver's compile step: the shared one with the Direct3D 11 compiler entry.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/DX11Program.h"
#include "zdrawd3d/D3DShaderCompile.h"

namespace ZDraw {

// Compiles source bytes for a stage into byte code; source may be null (no includes).
inline ZUtils::Result compileShaderSource(uint32_t stage, ZIO::MediaObject* source, const char* bytes, size_t count,
                                          const char* entryPoint, uint32_t macroCount, const ShaderMacro* macros,
                                          std::vector<uint8_t>& code)
{
    std::vector<CompileMacro> list;
    for (uint32_t at = 0; at < macroCount; ++at) {
        list.push_back({macros[at].name, macros[at].value});
    }
    return compileShaderSource(&D3DX11CompileFromMemory, stage, source, bytes, count, entryPoint, macroCount,
                               list.data(), code);
}

} // namespace ZDraw
