// The device programs the shader programs ask the draw device for, by interface id.
// Only their ids and the operations the programs call are declared here.
#pragma once

#include <stdint.h>

#include "zdraw/StateBlock.h"

namespace ZIO {
class MediaObject;
class WriteStream;
} // namespace ZIO

namespace ZRender {

// One preprocessor definition as the shader compiler takes it.
struct DeviceMacro {
    const char* name;
    const char* definition;
};

// The OpenGL driver's GLSL program is zdraw/GLSLProgram.h's ZDraw::GLSLProgram.

// The Direct3D 11 driver's program: compiled stage code and texture bindings.
class DeviceDX11Program : public ZDraw::Program {
public:
    Z_INTERFACE(DeviceDX11Program, ZDraw::Program, "{C3AE487D-EE68-11DF-A76F-90FBA6984601}");

    // stage: 0 vertex, 1 pixel, 2 geometry, 3 compute.
    virtual ZUtils::Result setCompiledShader(uint32_t stage, ZIO::MediaObject* code) = 0;
    virtual ZUtils::Result bindTexture(const char* name, uint32_t index, uint32_t samplerEntry, uint32_t slot) = 0;
};

// The HLSL compiler service (an outside component): compiles one stage into a stream.
class ShaderCompiler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShaderCompiler, ZUtils::Unknown, "{E1DD8156-7284-11DC-8658-001BFC65C205}");

    virtual ZUtils::Result compile(ZIO::MediaObject* source, const char* profile, const char* entryPoint,
                                   uint32_t macroCount, const DeviceMacro* macros, uint32_t flags,
                                   ZIO::WriteStream* out) = 0;
};

inline constexpr ZUtils::UUID kShaderCompilerClass = ZUtils::UUID::literal("{E1DD8157-7284-11DC-8658-001BFC65C205}");

} // namespace ZRender
