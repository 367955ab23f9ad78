#pragma once
// The base of tests that work on the null device: the device, initialised with a window
// of the given size (or left uninitialised at 0 x 0), and shut down after the test. A
// derived test lets go of its own device objects in its TearDown before calling this one.
#include <gtest/gtest.h>

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace ZRenderTest {

struct NullRendererTest : ::testing::Test {
    explicit NullRendererTest(uint32_t width = 0, uint32_t height = 0) : mWidth(width), mHeight(height) {}

    void SetUp() override;
    void TearDown() override;

    ZUtils::Ptr<ZDraw::Renderer> device;

private:
    uint32_t mWidth;
    uint32_t mHeight;
};

} // namespace ZRenderTest
