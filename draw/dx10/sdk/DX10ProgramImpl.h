// The driver's shader program: shader groups by number (group 0 the one every
// driver-neutral operation uses), each with up to one vertex, pixel and geometry stage,
// filled by compiling HLSL at shader model 4.0 (includes resolved relative to the
// compiled file) or by setting compiled code. A stage keeps its code, what its
// reflection revealed and the Direct3D shader made from it; a new device makes the
// shader again from the code. Shaders apply the stages of chosen groups just before a
// draw, after the program's buffers were refilled from the device's states.
#pragma once

#include <stdint.h>

#include "DX10BufferEntry.h"
#include "DX10Resource.h"
#include "zd3d11/D3D10.h"
#include "zdraw/DX10Program.h"
#include "zdrawd3d/D3DProgram.h"

namespace ZDraw {

class DX10RendererImpl;

// One vertex, pixel and geometry stage, made on first use.
using DX10ShaderGroup = ShaderGroup<DX10Api>;

class DX10ProgramImpl : public D3DProgram<DX10Api> {
public:
    using D3DProgram::D3DProgram;

    ZUtils::Result logDisassembly() override;
    ZUtils::Result setSourceClip(uint32_t stage, ZIO::MediaObject* code) override
    {
        return setCompiledFrom(stage, code);
    }
    ZUtils::Result setCompiledProgram(uint32_t stage, const void* code, uint32_t bytes) override;
    ZUtils::Result compileClip(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint, uint32_t macroCount,
                               const DX10Macro* macros) override;
    ZUtils::Result compileString(uint32_t stage, const char* text, const char* entryPoint, uint32_t macroCount,
                                 const DX10Macro* macros) override;
    ZUtils::Result setGroupValues(const char* name, uint32_t element, uint32_t entry, uint32_t entryIndex) override
    {
        bindTextureEntry(name, element, entry, entryIndex);
        return ZUtils::kSuccess;
    }

    // As compileClip, into the given group.
    ZUtils::Result compileClipForGroup(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint,
                                       uint32_t macroCount, const DX10Macro* macros, uint32_t group)
    {
        return compileFrom(stage, source, entryPoint, macroCount, macros, group);
    }
    // The name the shaders both devices share compile their variants by.
    ZUtils::Result compileProgramVariant(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint,
                                         uint32_t macroCount, const DX10Macro* macros, uint32_t group)
    {
        return compileClipForGroup(stage, source, entryPoint, macroCount, macros, group);
    }
    // The compile step; source may be null (no includes).
    ZUtils::Result setSourceProgram(uint32_t stage, ZIO::MediaObject* source, const char* bytes, size_t count,
                                    const char* entryPoint, uint32_t macroCount, const DX10Macro* macros,
                                    uint32_t group);

    // Refills the program's buffers from the device's states, then has the device apply
    // the vertex, geometry and pixel stages of these groups; the first failure.
    ZUtils::Result bindVariants(uint32_t vertexGroup, uint32_t geometryGroup, uint32_t pixelGroup);
};

} // namespace ZDraw
