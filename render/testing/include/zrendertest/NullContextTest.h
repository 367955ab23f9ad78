#pragma once
// The base of tests that draw through a render context on the null device: the null
// device of NullRendererTest and a render context drawing on it. A derived test lets
// go of its own objects in its TearDown before calling this one, which lets go of the
// context and shuts the device down (an initialised device holds its default target,
// which holds the device).
#include <gtest/gtest.h>

#include <stdint.h>

#include "zrender/RenderContext.h"
#include "zrendertest/NullRendererTest.h"
#include "zutils/Ptr.h"

namespace ZRenderTest {

struct NullContextTest : NullRendererTest {
    explicit NullContextTest(uint32_t width = 0, uint32_t height = 0) : NullRendererTest(width, height) {}

    void SetUp() override;
    void TearDown() override;

    ZUtils::Ptr<ZRender::RenderContext> context;
};

} // namespace ZRenderTest
