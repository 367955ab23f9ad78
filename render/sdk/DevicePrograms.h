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

// The drivers' programs are their own interfaces: zdraw/GLSLProgram.h's
// ZDraw::GLSLProgram (OpenGL) and zdraw/DX11Program.h's ZDraw::DX11Program (Direct3D 11).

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
