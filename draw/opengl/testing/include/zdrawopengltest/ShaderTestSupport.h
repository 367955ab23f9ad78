// The OpenGL device test (a running device in a 64 x 48 offscreen window, frames read
// back top row first and written as PNG files) with what the shader tests add to it.
#pragma once

#include <string>
#include <vector>

#include "zdrawopengltest/OpenGLTestSupport.h"

namespace ShaderTest {

using OpenGLTest::Frame;
using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using OpenGLTest::Rgba;

class OpenGLShaderTest : public OpenGLTest::OpenGLDeviceTest {
protected:
    // The frame's pixels, top row first, and the PNG file written from them.
    std::vector<Rgba> readFrame() { return OpenGLDeviceTest::readFrame().pixels; }
    void writePng(const std::vector<Rgba>& pixels, const std::string& name)
    {
        Frame frame;
        frame.pixels = pixels;
        OpenGLDeviceTest::writePng(frame, name);
    }
    // Two triangles covering the clip-space rectangle, positions only.
    ZUtils::Ptr<ZDraw::Model> makeRectangle(float left, float bottom, float right, float top);
};

} // namespace ShaderTest
