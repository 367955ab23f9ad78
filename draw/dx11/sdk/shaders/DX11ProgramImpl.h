// The driver's shader program: shader groups by variant number (variant 0 the default),
// each with up to one stage of every kind, filled by compiling HLSL or by setting byte
// code; shaders bind the stages of chosen variants just before a draw or dispatch.
#pragma once

#include <stdint.h>

#include "DX11BufferEntry.h"
#include "DX11Resource.h"
#include "DX11ShaderStage.h"
#include "zdraw/DX11Program.h"
#include "zdrawd3d/D3DProgram.h"

namespace ZDraw {

class DX11RendererImpl;

// One stage of each kind, made on first use.
using DX11ShaderGroup = ShaderGroup<DX11Api>;

// Its groups are its variants (variant 0 the default).
class DX11ProgramImpl : public D3DProgram<DX11Api> {
public:
    using D3DProgram::D3DProgram;
    // The device may still hold stages of the program: they keep no shader once the
    // program is gone.
    ~DX11ProgramImpl() override { mGroups.releaseDeviceObjects(); }

    ZUtils::Result logDisassembly() override;
    ZUtils::Result setCompiledProgramStream(uint32_t stage, ZIO::MediaObject* object) override
    {
        return setCompiledFrom(stage, object);
    }
    ZUtils::Result setCompiledProgram(uint32_t stage, const void* byteCode, uint32_t bytes) override;
    ZUtils::Result compileProgramStream(uint32_t stage, ZIO::MediaObject* object, const char* entryPoint,
                                        uint32_t macroCount, const ShaderMacro* macros) override;
    ZUtils::Result compileProgramText(uint32_t stage, const char* text, const char* entryPoint, uint32_t macroCount,
                                      const ShaderMacro* macros) override;
    ZUtils::Result setTextureEntry(const char* name, uint32_t element, uint32_t entry, uint32_t entryIndex) override
    {
        bindTextureEntry(name, element, entry, entryIndex);
        return ZUtils::kSuccess;
    }

    // Compiles a media object into a variant.
    ZUtils::Result compileProgramVariant(uint32_t stage, ZIO::MediaObject* object, const char* entryPoint,
                                         uint32_t macroCount, const ShaderMacro* macros, uint32_t variant)
    {
        return compileFrom(stage, object, entryPoint, macroCount, macros, variant);
    }
    // The compile step; source may be null (no includes).
    ZUtils::Result setSourceProgram(uint32_t stage, ZIO::MediaObject* source, const char* bytes, size_t count,
                                    const char* entryPoint, uint32_t macroCount, const ShaderMacro* macros,
                                    uint32_t variant);
    // Has the device bind the vertex, geometry and pixel stages of these variants.
    ZUtils::Result bindVariants(uint32_t vertexVariant, uint32_t geometryVariant, uint32_t pixelVariant);
    ZUtils::Result bindComputeVariant(uint32_t variant);
};

} // namespace ZDraw
