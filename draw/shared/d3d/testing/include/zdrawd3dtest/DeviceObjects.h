// Small objects the tests of the Direct3D devices draw with, made through the draw
// interface of any device; a failed step fails the test.
#pragma once

#include <stdint.h>

#include <vector>

#include <gtest/gtest.h>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace ZDrawD3DTest {

// A triangle of three static vertices with these components (colours of four bytes,
// texture coordinates of two floats, the others of three floats) and three indices.
ZUtils::Ptr<ZDraw::Model> triangleOf(ZDraw::Renderer& device, const std::vector<uint32_t>& semantics);
// A 4 x 4 texture of the default colour format, one level, filled from memory.
ZUtils::Ptr<ZDraw::RenderTexture> textureOf(ZDraw::Renderer& device);
// An 8 x 8 render texture of the default colour format, one level.
ZUtils::Ptr<ZDraw::RenderTexture> renderTextureOf(ZDraw::Renderer& device);
// Binds a new render target over level 0 of the texture: the device draws into it.
void drawInto(ZDraw::Renderer& device, ZDraw::RenderTexture& texture);

// A plain or render 2D texture of the format, with no extra flag, as the driver's class.
template <class Concrete>
ZUtils::Ptr<Concrete> texture2DOf(ZDraw::Renderer& device, ZDraw::PixelFormat* format, uint32_t width, uint32_t height,
                                  uint32_t levels, bool render)
{
    ZUtils::Ptr<ZDraw::RenderTexture> texture;
    const ZUtils::Result made = render ? device.createRenderTexture(format, width, height, levels, 0, texture.put())
                                       : device.createTexture(format, 0, width, height, levels, 0, texture.put());
    EXPECT_EQ(made, ZUtils::kSuccess);
    return ZUtils::Ptr<Concrete>(static_cast<Concrete*>(texture.get()));
}

// The shader the device makes for the interface, as the driver's class.
template <class Concrete, class Interface>
ZUtils::Ptr<Concrete> shaderOf(ZDraw::Renderer& device)
{
    void* made = nullptr;
    EXPECT_EQ(device.createShader(Interface::kIID, &made), ZUtils::kSuccess);
    ZUtils::Ptr<Concrete> shader;
    shader.attach(static_cast<Concrete*>(static_cast<Interface*>(made)));
    return shader;
}

} // namespace ZDrawD3DTest
