// The OpenGL driver's program: vertex and fragment shaders in the OpenGL Shading
// Language, linked into one program whose uniforms, samplers and vertex attributes are
// bound to device states, sampler entries and vertex components by their names.
// Drivers with GLSL make it through Renderer::createShader with kGLSLProgramClass.
// Operation order is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zdraw/StateBlock.h"

namespace ZIO {
class MediaObject;
}

namespace ZDraw {

inline constexpr ZUtils::UUID kGLSLProgramClass = ZUtils::UUID::literal("{F3D42B01-07D9-11D9-B416-00A0C9302C7B}");

// A preprocessor definition handed to the compiler before the source.
struct ShaderDefine {
    const char* name;
    const char* value;
};

class GLSLProgram : public Program {
public:
    Z_INTERFACE(GLSLProgram, Program, "{F3D42B01-07D9-11D9-B416-00A0C9302C7B}");
    // The uniform of that name follows a standard device state (id, index).
    virtual ZUtils::Result trackState(const char* uniform, uint32_t id, uint32_t index) = 0;
    // The whole content of the media object as the source.
    virtual ZUtils::Result addVertexShaderFromMedia(ZIO::MediaObject* source, uint32_t defineCount,
                                                    const ShaderDefine* defines) = 0;
    virtual ZUtils::Result addVertexShader(const char* source, uint32_t defineCount, const ShaderDefine* defines) = 0;
    virtual ZUtils::Result addFragmentShaderFromMedia(ZIO::MediaObject* source, uint32_t defineCount,
                                                      const ShaderDefine* defines) = 0;
    virtual ZUtils::Result addFragmentShader(const char* source, uint32_t defineCount, const ShaderDefine* defines) = 0;
    // Links the shaders added so far and binds uniforms, samplers and attributes.
    virtual ZUtils::Result link() = 0;
    // What the GLSL compiler or linker said about the last shader or link of this
    // program that failed ("" when none failed), its line numbers those of the source
    // given; the text stays owned by the program.
    virtual const char* getErrorLog() = 0;
};

} // namespace ZDraw
