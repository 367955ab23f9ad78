// The Direct3D 10 driver's shader program: vertex, pixel and geometry stages (0, 1, 2)
// filled from compiled code or compiled from HLSL at shader model 4.0, with texture
// variables bound to texture entries by name. Drivers make it through
// Renderer::createShader with this interface's id; the render layer's HLSL 4 programs
// fill it. Also the programmable shader that draws with it. Operation order is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zdraw/StateBlock.h"

namespace ZIO {
class MediaObject;
}

namespace ZDraw {

// A macro of a compile: name and definition.
struct DX10Macro {
    const char* name;
    const char* definition;
};

class DX10Program : public Program {
public:
    Z_INTERFACE(DX10Program, Program, "{CF38A06A-381D-11DB-BFDA-0003C923BD89}");
    // Reads the object whole as the stage's compiled code; no object: 0x80040001.
    virtual ZUtils::Result setSourceClip(uint32_t stage, ZIO::MediaObject* code) = 0;
    virtual ZUtils::Result setCompiledProgram(uint32_t stage, const void* code, uint32_t bytes) = 0;
    // Reads the object whole and compiles it as HLSL for the stage.
    virtual ZUtils::Result compileClip(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint,
                                       uint32_t macroCount, const DX10Macro* macros) = 0;
    virtual ZUtils::Result compileString(uint32_t stage, const char* text, const char* entryPoint, uint32_t macroCount,
                                         const DX10Macro* macros) = 0;
    // Binds element `index` of the stages' texture variable `name` to a texture entry.
    virtual ZUtils::Result setGroupValues(const char* name, uint32_t index, uint32_t entry, uint32_t entryIndex) = 0;
};

// The Direct3D 10 programmable shader: draws models with its program, binding its own
// samplers and then its own textures to their entries first. Made by
// Renderer::createShader with the ProgrammableShader id.
class DX10ProgrammableShader : public ProgrammableShader {
public:
    Z_INTERFACE(DX10ProgrammableShader, ProgrammableShader, "{8476ABE0-B2D2-468A-85FF-4C5039BC7866}");
    // A texture of another device raises kInvalidData; none clears the entry.
    virtual ZUtils::Result setTexture(uint32_t entry, uint32_t index, TextureBase* texture) = 0;
    // The texture of the entry; kFailure when it holds none.
    virtual ZUtils::Result getTexture(uint32_t entry, uint32_t index, TextureBase** texture) = 0;
    virtual ZUtils::Result getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries) = 0;
};

} // namespace ZDraw
