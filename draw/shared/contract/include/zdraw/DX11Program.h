// The Direct3D 11 driver's shader program: compiled stages (0 vertex, 1 pixel, 2
// geometry, 3 compute) made from HLSL source or from byte code. Source read from a
// media object resolves its includes relative to that object through the URI manager;
// source given as text has no includes. Made by the Direct3D 11 device's createShader
// with this interface's id; the render layer's HLSL 5 programs fill it. Operation order
// is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zdraw/StateBlock.h"

namespace ZIO {
class MediaObject;
}

namespace ZDraw {

// A macro of a compile: name and value.
struct ShaderMacro {
    const char* name;
    const char* value;
};

class DX11Program : public Program {
public:
    Z_INTERFACE(DX11Program, Program, "{C3AE487D-EE68-11DF-A76F-90FBA6984601}");

    // Reads the object whole and sets its bytes as the stage's byte code.
    virtual ZUtils::Result setCompiledProgramStream(uint32_t stage, ZIO::MediaObject* object) = 0;
    virtual ZUtils::Result setCompiledProgram(uint32_t stage, const void* byteCode, uint32_t bytes) = 0;
    // Compiles HLSL into the default variant.
    virtual ZUtils::Result compileProgramStream(uint32_t stage, ZIO::MediaObject* object, const char* entryPoint,
                                                uint32_t macroCount, const ShaderMacro* macros) = 0;
    virtual ZUtils::Result compileProgramText(uint32_t stage, const char* text, const char* entryPoint,
                                              uint32_t macroCount, const ShaderMacro* macros) = 0;
    // Binds element `element` of the stages' texture variable of that name to a
    // texture entry.
    virtual ZUtils::Result setTextureEntry(const char* name, uint32_t element, uint32_t entry, uint32_t entryIndex) = 0;
};

// The Direct3D 11 programmable shader: draws models with its program, binding its own
// samplers and textures to their entries first, and runs compute dispatches.
class DX11ProgrammableShader : public ProgrammableShader {
public:
    Z_INTERFACE(DX11ProgrammableShader, ProgrammableShader, "{C3AE487E-EE68-11DF-A76F-90FBA6984601}");
    virtual ZUtils::Result setTexture(uint32_t entry, uint32_t index, TextureBase* texture) = 0;
    virtual ZUtils::Result getTexture(uint32_t entry, uint32_t index, TextureBase** texture) = 0;
    virtual ZUtils::Result getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries) = 0;
    // Dispatches the compute model's thread groups with compute variant 0; nothing (0)
    // when a group count is 0.
    virtual ZUtils::Result runCompute(ComputeModel* model) = 0;
};

} // namespace ZDraw
