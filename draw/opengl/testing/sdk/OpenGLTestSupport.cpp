/*
 * Lets a test draw on a running device and compare the result, pixel by pixel, with a frame it has
 * worked out itself. The fixture starts a device before the test body and shuts it down
 * afterwards; vertex arrays, models, textures and samplers are made through that device, so it has
 * to be started first. Frames come back through glReadPixels, are turned top row first, and go on
 * to expectFrame or into a picture file. Drawing positions count y up from the bottom, while
 * frames and readPixel count it down from the top.
 */
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"

namespace OpenGLTest {

// Reduces an image to one value that a test can check at once: the shared texel when all agree,
// {1, 2, 3, 4} as a marker when one differs, and zeros for a null image. Texels are read as four
// bytes each, so the image has to be in a 32-bit format.
Rgba uniformTexel(ZDraw::Image* image)
{
    if (!image)
        return {};
    const uint8_t* first = image->getData();
    const Rgba texel{first[0], first[1], first[2], first[3]};
    for (uint32_t y = 0; y < image->getHeight(); ++y)
        for (uint32_t x = 0; x < image->getWidth(); ++x) {
            const uint8_t* t = image->getData() + y * image->getPitch() + x * 4;
            if (Rgba{t[0], t[1], t[2], t[3]} != texel)
                return {1, 2, 3, 4};
        }
    return texel;
}

// Counts pixels, not channels, and leaves alpha out. A difference equal to the tolerance still
// passes: with tolerance 2, a channel of 100 matches 102 but not 103. `first` may be null;
// otherwise it receives the text for the first differing pixel in row order, and stays untouched
// when there is none.
size_t countDifferences(const Frame& got, const Frame& expected, int tolerance, std::string* first)
{
    size_t count = 0;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Rgba& g = got.at(x, y);
            const Rgba& e = expected.at(x, y);
            bool differs = false;
            for (int i = 0; i < 3; ++i)
                differs = differs || std::abs(int(g[i]) - int(e[i])) > tolerance;
            if (!differs)
                continue;
            if (count++ == 0 && first) {
                char text[160];
                std::snprintf(text, sizeof text, "pixel (%u, %u): got %d %d %d, expected %d %d %d", x, y, g[0], g[1],
                              g[2], e[0], e[1], e[2]);
                *first = text;
            }
        }
    }
    return count;
}

void expectFrame(const Frame& got, const Frame& expected, int tolerance)
{
    std::string first;
    EXPECT_EQ(countDifferences(got, expected, tolerance, &first), 0u) << first;
}

Frame cleared(const Rgba& color)
{
    Frame frame;
    for (Rgba& pixel : frame.pixels)
        pixel = color;
    return frame;
}

// A failed ASSERT here skips the test body, but GoogleTest still calls TearDown, which therefore
// checks that there is a running device.
void OpenGLDeviceTest::SetUp()
{
    device = ZUtils::make<ZDraw::GLWindowDevice>();
    ASSERT_TRUE(device);
    ASSERT_EQ(device->init(&setup, "OpenGL test", kWidth, kHeight, nullptr, nullptr, false), ZUtils::kSuccess)
        << ZWindow::windowSystem().lastError();
    // The reference frames are rasterised at pixel centres: the multisampled window
    // draws single-sampled here.
    ZDraw::gl.glDisable(GL_MULTISAMPLE);
    // Starting with no error pending means that one found in TearDown came from the test.
    ASSERT_EQ(glError(), GLenum(GL_NO_ERROR));
}

void OpenGLDeviceTest::TearDown()
{
    if (device && device->isRunning()) {
        // A test may have made another device's context current. The error check has to ask this
        // device's context, and before shutdown.
        device->makeCurrent();
        EXPECT_EQ(glError(), GLenum(GL_NO_ERROR)) << "a GL error was left behind";
        device->shutdown();
    }
    device = nullptr;
    // The device's window asked the program to quit: nobody here listens.
    ZWindow::windowSystem().pumpEvents();
}

Frame readFrame(ZDraw::GLWindowDevice& device)
{
    device.makeCurrent();
    std::vector<uint8_t> rows(kWidth * kHeight * 4);
    // With an alignment of 1 the rows follow each other without padding, as the index (y * kWidth
    // + x) * 4 below assumes.
    ZDraw::gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    ZDraw::gl.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    Frame frame;
    // glReadPixels delivers the bottom row first, so row 0 of the buffer lands in row 47 of the
    // 48-row frame.
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            std::memcpy(frame.at(x, kHeight - 1 - y).data(), &rows[(y * kWidth + x) * 4], 4);
    return frame;
}

Frame OpenGLDeviceTest::readFrame()
{
    return OpenGLTest::readFrame(*device);
}

// Reads back the whole frame for one pixel; to check several pixels of one picture, a single
// readFrame() is cheaper.
Rgba OpenGLDeviceTest::readPixel(uint32_t x, uint32_t y)
{
    return readFrame().at(x, y);
}

// Takes positions in window pixels with y up and stores them in clip space. Without withColor the
// array holds positions only and the vertices' colours are ignored. Returns null when no array was
// created.
ZUtils::Ptr<ZDraw::VertexArray> OpenGLDeviceTest::makeVertices(const std::vector<Vertex>& vertices, bool withColor,
                                                               uint32_t usage)
{
    ZUtils::Ptr<ZDraw::VertexArray> array;
    EXPECT_EQ(device->createVertexArray(usage, array.put()), ZUtils::kSuccess);
    if (!array)
        return nullptr;
    array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    if (withColor)
        array->setComponent(ZDraw::kFieldColor4b, ZDraw::kSemanticColor, 0);
    EXPECT_EQ(array->setVertexCount(uint32_t(vertices.size())), ZUtils::kSuccess);
    uint32_t stride = 0;
    auto* position = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, stride));
    EXPECT_NE(position, nullptr);
    uint8_t* color = nullptr;
    if (withColor) {
        uint32_t colorStride = 0;
        color = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticColor, 0, 0, 0, ZDraw::kLockWrite, colorStride));
        EXPECT_NE(color, nullptr);
    }
    for (size_t i = 0; i < vertices.size() && position; ++i) {
        const Vertex& v = vertices[i];
        // In the 64 x 48 window, x of 0, 32 and 64 becomes -1, 0 and 1, and y of 12 becomes -0.5;
        // z is passed through.
        const float clip[3] = {v.x * 2.0f / kWidth - 1.0f, v.y * 2.0f / kHeight - 1.0f, v.z};
        std::memcpy(position + i * stride, clip, sizeof clip);
        if (color) {
            // The colour field is filled blue first: opaque red, {255, 0, 0, 255}, is stored as 0,
            // 0, 255, 255.
            const uint8_t bgra[4] = {v.color[2], v.color[1], v.color[0], v.color[3]};
            std::memcpy(color + i * stride, bgra, 4);
        }
    }
    if (withColor)
        array->unlock(ZDraw::kSemanticColor, 0);
    array->unlock(ZDraw::kSemanticPosition, 0);
    return array;
}

// Each corner is x, y, z, u, v. Unlike makeVertices, this copies positions as given, without
// scaling them from pixels.
ZUtils::Ptr<ZDraw::Model> OpenGLDeviceTest::texturedTriangles(const float (&corners)[6][5])
{
    ZUtils::Ptr<ZDraw::VertexArray> array;
    EXPECT_EQ(device->createVertexArray(ZDraw::kUsageStatic, array.put()), ZUtils::kSuccess);
    array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    array->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 0);
    EXPECT_EQ(array->setVertexCount(6), ZUtils::kSuccess);
    uint32_t stride = 0, uvStride = 0;
    auto* position = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, stride));
    auto* uv = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticTexture, 0, 0, 0, ZDraw::kLockWrite, uvStride));
    for (uint32_t i = 0; i < 6; ++i) {
        std::memcpy(position + i * stride, corners[i], 3 * sizeof(float));
        std::memcpy(uv + i * uvStride, corners[i] + 3, 2 * sizeof(float));
    }
    array->unlock(ZDraw::kSemanticTexture, 0);
    array->unlock(ZDraw::kSemanticPosition, 0);
    return makeModel(array.get(), ZDraw::kPrimitiveTriangles);
}

ZUtils::Ptr<ZDraw::RenderTexture> OpenGLDeviceTest::solidTexture(const Rgba& color)
{
    ZUtils::Ptr<ZDraw::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZDraw::RenderTexture> texture;
    EXPECT_EQ(device->createTexture(format.get(), 0, 1, 1, 1, texture.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Image> image;
    EXPECT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
    std::memcpy(image->getData(), color.data(), 4);
    texture->unlockLevel(0, true);
    return texture;
}

ZUtils::Ptr<ZDraw::Sampler> OpenGLDeviceTest::samplerOf(ZDraw::TextureBase* texture)
{
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    EXPECT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    sampler->setFilter(0, 0);
    sampler->setTexture(texture);
    return sampler;
}

// An empty index list makes a non-indexed model, whose count is then the number of vertices in the
// array. Returns null when no model was created.
ZUtils::Ptr<ZDraw::Model> OpenGLDeviceTest::makeModel(ZDraw::VertexArray* vertices, uint32_t primitiveType,
                                                      const std::vector<uint32_t>& indices, uint32_t bytesPerIndex)
{
    ZUtils::Ptr<ZDraw::Model> model;
    const bool indexed = !indices.empty();
    EXPECT_EQ(device->createModel(ZDraw::kUsageStatic, primitiveType, indexed, vertices, model.put()),
              ZUtils::kSuccess);
    if (!model)
        return nullptr;
    const uint32_t count = indexed ? uint32_t(indices.size()) : vertices->getVertexCount();
    EXPECT_EQ(model->allocateIndices(count, bytesPerIndex), ZUtils::kSuccess);
    if (indexed) {
        auto* data = static_cast<uint8_t*>(model->lockIndices(0, count, ZDraw::kLockWrite));
        EXPECT_NE(data, nullptr);
        for (size_t i = 0; i < indices.size() && data; ++i) {
            const uint32_t index = indices[i];
            // An index must fit the width asked for: 300 in one byte would be stored as 44. Any
            // width other than 1 or 2 is written as 32 bits.
            if (bytesPerIndex == 1)
                data[i] = uint8_t(index);
            else if (bytesPerIndex == 2)
                reinterpret_cast<uint16_t*>(data)[i] = uint16_t(index);
            else
                reinterpret_cast<uint32_t*>(data)[i] = index;
        }
        EXPECT_EQ(model->unlockIndices(), ZUtils::kSuccess);
    }
    return model;
}

// The edges are in window pixels with y up, as makeVertices expects them. A rectangle from bottom
// 0 to top 12 therefore covers the last twelve rows of a frame, 36 to 47.
std::vector<Vertex> OpenGLDeviceTest::rectangle(float left, float bottom, float right, float top, float z,
                                                const Rgba& color)
{
    // Clockwise as GL sees it (y up): the device's front faces.
    return {{left, bottom, z, color}, {left, top, z, color},  {right, top, z, color},
            {left, bottom, z, color}, {right, top, z, color}, {right, bottom, z, color}};
}

// A failing ASSERT leaves only this function; the calling test runs on.
void OpenGLDeviceTest::clear(const ZDraw::Vec4f& color)
{
    ASSERT_EQ(device->setState(ZDraw::StateClearColor, 0, color), ZUtils::kSuccess);
    ASSERT_EQ(device->clear(ZDraw::kClearAll), ZUtils::kSuccess);
}

void writeTestPicture(uint32_t width, uint32_t height, const std::function<Rgba(uint32_t x, uint32_t y)>& pixel,
                      const std::string& name)
{
    // This variable switches the pictures on: without it nothing is written and the test goes on
    // as usual.
    const char* bin = std::getenv("Z_TEST_BIN_DIR");
    if (!bin)
        return;
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ASSERT_TRUE(format);
    ZUtils::Ptr<ZImageTools::Image> image;
    ASSERT_EQ(format->createImage(width, height, image.put()), ZUtils::kSuccess);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const Rgba colour = pixel(x, y);
            std::memcpy(image->getData() + size_t(y) * image->getPitch() + size_t(x) * 4, colour.data(), 4);
        }
    const std::string path = std::string(bin) + "/../tests/" + name;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ASSERT_EQ(uris->resolve(path.c_str(), object.put()), ZUtils::kSuccess) << path;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    ASSERT_EQ(uris->createMediaHandler(object.get(), ZImageTools::Destination::kIID, destination.putVoid()),
              ZUtils::kSuccess);
    EXPECT_EQ(destination->write(image.get()), ZUtils::kSuccess);
}

void OpenGLDeviceTest::writePng(const Frame& frame, const std::string& name)
{
    writeTestPicture(
        kWidth, kHeight, [&](uint32_t x, uint32_t y) { return frame.at(x, y); }, name);
}

} // namespace OpenGLTest
