#pragma once
// The base of tests that draw through a render context on the null device: the device,
// initialised with a window of the given size (or left uninitialised at 0 x 0), and a
// render context drawing on it. A derived test lets go of its own objects in its
// TearDown before calling this one, which lets go of the context and shuts the device
// down (an initialised device holds its default target, which holds the device).
#include <gtest/gtest.h>

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"
#include "zutils/Ptr.h"

namespace ZRenderTest {

struct NullContextTest : ::testing::Test {
    explicit NullContextTest(uint32_t width = 0, uint32_t height = 0) : mWidth(width), mHeight(height) {}

    void SetUp() override;
    void TearDown() override;

    ZUtils::Ptr<ZDraw::Renderer> device;
    ZUtils::Ptr<ZRender::RenderContext> context;

private:
    uint32_t mWidth;
    uint32_t mHeight;
};

} // namespace ZRenderTest
