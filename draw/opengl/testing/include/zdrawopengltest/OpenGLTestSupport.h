// A running OpenGL device in a 64 x 48 offscreen window, and the helpers its tests
// share: vertex arrays and models made from plain vertices, one-texel textures and
// their samplers, pixels read back with the top row first, and a reference of the same
// scene rasterised on the processor.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "zdraw/Resources.h"
#include "zdrawstates/States.h"
#include "zutils/Ptr.h"

namespace OpenGLTest {

inline constexpr uint32_t kWidth = 64;
inline constexpr uint32_t kHeight = 48;

using Rgba = std::array<uint8_t, 4>;

// A vertex in window coordinates (pixels, origin at the bottom-left corner as GL
// counts them), a depth in clip space (-1 near to 1 far) and a colour.
struct Vertex {
    float x;
    float y;
    float z;
    Rgba color;
};

// A frame of pixels, top row first.
struct Frame {
    std::vector<Rgba> pixels = std::vector<Rgba>(kWidth * kHeight, Rgba{0, 0, 0, 0});
    Rgba& at(uint32_t x, uint32_t y) { return pixels[y * kWidth + x]; }
    const Rgba& at(uint32_t x, uint32_t y) const { return pixels[y * kWidth + x]; }
    // Fills the pixels whose centres lie inside the triangle (given in window
    // coordinates, either winding) with the colour, where `keep` allows it.
    template <typename Keep>
    void fillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Rgba& color, Keep&& keep);
    void fillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Rgba& color)
    {
        fillTriangle(a, b, c, color, [](uint32_t, uint32_t) { return true; });
    }
    // Fills a rectangle given in whole window coordinates (GL's, y up): exactly the
    // pixels inside it, whatever the diagonal GL splits it along.
    template <typename Keep>
    void fillRectangle(uint32_t left, uint32_t bottom, uint32_t right, uint32_t top, const Rgba& color, Keep&& keep)
    {
        for (uint32_t row = kHeight - top; row < kHeight - bottom; ++row)
            for (uint32_t x = left; x < right; ++x)
                if (keep(x, row))
                    at(x, row) = color;
    }
    void fillRectangle(uint32_t left, uint32_t bottom, uint32_t right, uint32_t top, const Rgba& color)
    {
        fillRectangle(left, bottom, right, top, color, [](uint32_t, uint32_t) { return true; });
    }
};

// How many pixels differ by more than `tolerance` in a channel; the first is described.
size_t countDifferences(const Frame& got, const Frame& expected, int tolerance, std::string* first = nullptr);
// Expects no pixel to differ by more than `tolerance`, describing the first that does.
void expectFrame(const Frame& got, const Frame& expected, int tolerance = 0);
// A frame of one colour.
Frame cleared(const Rgba& color);

// The one colour every texel of a 4-byte-a-texel image holds, or (1, 2, 3, 4) when they
// differ; none for no image.
Rgba uniformTexel(ZDraw::Image* image);

// The frame the device's window holds now (a 64 x 48 window).
Frame readFrame(ZDraw::GLWindowDevice& device);

// Writes a picture of `width` x `height` pixels, each the colour `pixel` gives for it
// (top row first), as a PNG in the build's test folder, to be looked at; nothing when
// the test runs outside the build (Z_TEST_BIN_DIR unset).
void writeTestPicture(uint32_t width, uint32_t height, const std::function<Rgba(uint32_t x, uint32_t y)>& pixel,
                      const std::string& name);

class OpenGLDeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame as GL holds it now.
    Frame readFrame();
    Rgba readPixel(uint32_t x, uint32_t y);
    // A vertex array of positions (clip space, from the window coordinates) and, with
    // `withColor`, colours written blue first as the device's colour type takes them.
    ZUtils::Ptr<ZDraw::VertexArray> makeVertices(const std::vector<Vertex>& vertices, bool withColor = true,
                                                 uint32_t usage = ZDraw::kUsageStatic);
    // A model over the vertices: not indexed when `indices` is empty.
    ZUtils::Ptr<ZDraw::Model> makeModel(ZDraw::VertexArray* vertices, uint32_t primitiveType,
                                        const std::vector<uint32_t>& indices = {}, uint32_t bytesPerIndex = 2);
    // Two triangles of positions (clip space) and texture coordinates, a corner each
    // as x, y, z, u, v.
    ZUtils::Ptr<ZDraw::Model> texturedTriangles(const float (&corners)[6][5]);
    // Two triangles covering the rectangle (window coordinates), wound clockwise.
    static std::vector<Vertex> rectangle(float left, float bottom, float right, float top, float z, const Rgba& color);
    // A one-texel RGBA texture of that colour.
    ZUtils::Ptr<ZDraw::RenderTexture> solidTexture(const Rgba& color);
    // A sampler of the texture, nearest filtering.
    ZUtils::Ptr<ZDraw::Sampler> samplerOf(ZDraw::TextureBase* texture);
    // A sampler of a one-texel texture of that colour, nearest filtering.
    ZUtils::Ptr<ZDraw::Sampler> solidSampler(const Rgba& color) { return samplerOf(solidTexture(color).get()); }
    void clear(const ZDraw::Vec4f& color);
    // Writes the frame as a PNG in the build's test folder (to be looked at).
    void writePng(const Frame& frame, const std::string& name);
    GLenum glError() { return ZDraw::gl.glGetError(); }

    ZUtils::Ptr<ZDraw::GLWindowDevice> device;
    ZDraw::WindowSetup setup;
};

template <typename Keep>
void Frame::fillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Rgba& color, Keep&& keep)
{
    auto edge = [](const Vertex& p, const Vertex& q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    for (uint32_t row = 0; row < kHeight; ++row) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            // GL counts rows from the bottom; the frame from the top.
            const float cx = float(x) + 0.5f;
            const float cy = float(kHeight - 1 - row) + 0.5f;
            const float e0 = edge(a, b, cx, cy);
            const float e1 = edge(b, c, cx, cy);
            const float e2 = edge(c, a, cx, cy);
            const bool inside = (e0 > 0 && e1 > 0 && e2 > 0) || (e0 < 0 && e1 < 0 && e2 < 0);
            if (inside && keep(x, row))
                at(x, row) = color;
        }
    }
}

} // namespace OpenGLTest
