// The device programs the shader programs ask the draw device for, by interface id.
// Only their ids and the operations the programs call are declared here.
#pragma once

#include <stdint.h>

#include "zdraw/StateBlock.h"

namespace ZIO {
class MediaObject;
}

namespace ZRender {

// One preprocessor definition as the GLSL device program takes it.
struct DeviceMacro {
    const char* name;
    const char* definition;
};

// The OpenGL driver's GLSL program.
class DeviceGLSLProgram : public ZDraw::Program {
public:
    Z_INTERFACE(DeviceGLSLProgram, ZDraw::Program, "{F3D42B01-07D9-11D9-B416-00A0C9302C7B}");

    virtual ZUtils::Result addVertexShader(ZIO::MediaObject* source, uint32_t macroCount,
                                           const DeviceMacro* macros) = 0;
    virtual ZUtils::Result addFragmentShader(ZIO::MediaObject* source, uint32_t macroCount,
                                             const DeviceMacro* macros) = 0;
    virtual ZUtils::Result link() = 0;
};

} // namespace ZRender
