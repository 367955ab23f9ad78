// The device program of the Direct3D 9 style HLSL programs. No draw device of this
// system makes it: only its id and the operation the programs call are declared here.
// Its id is also that of ZDraw::CubeRenderTexture, which no device makes through
// createShader, so asking for it there fails on every driver.
#pragma once

#include <stdint.h>

#include "zdraw/StateBlock.h"

namespace ZIO {
class MediaObject;
}

namespace ZDraw {

class HLSLProgram : public Program {
public:
    Z_INTERFACE(HLSLProgram, Program, "{B205CF9F-FC20-11D8-B851-0050DADF7A2A}");
    // Reads the object whole as the stage's compiled code (0 vertex, 1 pixel).
    virtual ZUtils::Result setCompiledShader(uint32_t stage, ZIO::MediaObject* code) = 0;
};

} // namespace ZDraw
