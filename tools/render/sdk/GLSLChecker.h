// Compiles the GLSL sources of a profile's programs on an OpenGL device of its own (a
// small window, offscreen where the window system runs without a display), so that a
// profile's GLSL errors show when the profile is compiled, with their source lines.
// Without an OpenGL device nothing is checked.
#pragma once

#include <string>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace ZRender {

class GLSLShaderProgram;

class GLSLChecker {
public:
    ~GLSLChecker();

    // "" when the program's sources compile and link (or nothing could be checked);
    // otherwise the compiler's messages, each "<source>:<line>: <text>".
    std::string check(GLSLShaderProgram* program);
    // Shuts the device down (made again when needed).
    void release();

private:
    bool ready();

    ZUtils::Ptr<ZDraw::Renderer> mDevice;
    bool mTried = false;
};

} // namespace ZRender
