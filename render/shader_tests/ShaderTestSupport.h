// A running OpenGL device in a 64 x 48 offscreen window for the shader tests, with
// frames read back top row first and written as PNG files to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

#include "GLWindowDevice.h"
#include "zdraw/States.h"
#include "zutils/Ptr.h"

namespace ShaderTest {

inline constexpr uint32_t kWidth = 64;
inline constexpr uint32_t kHeight = 48;

using Rgba = std::array<uint8_t, 4>;

class OpenGLShaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame, top row first.
    std::vector<Rgba> readFrame();
    void writePng(const std::vector<Rgba>& frame, const std::string& name);
    // Two triangles covering the clip-space rectangle, positions only.
    ZUtils::Ptr<ZDraw::Model> makeRectangle(float left, float bottom, float right, float top);
    // A sampler of a one-texel texture of that colour, nearest filtering.
    ZUtils::Ptr<ZDraw::Sampler> solidSampler(const Rgba& color);

    ZUtils::Ptr<ZDraw::GLWindowDevice> device;
    ZDraw::WindowSetup setup;
};

} // namespace ShaderTest
