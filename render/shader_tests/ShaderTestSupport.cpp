/*
 * Gives each shader test a live OpenGL device and the means to draw with it and look at the
 * result. SetUp fills `device`, which the drawing and reading helpers use, so they work only
 * between SetUp and TearDown. A test draws a model from makeRectangle, perhaps textured by
 * solidSampler, then takes the pixels from readFrame as one flat vector, top row first. writePng
 * expects that same layout and size.
 */
#include "ShaderTestSupport.h"

#include <cstdlib>
#include <cstring>

#include "GLFunctions.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"

namespace ShaderTest {

void OpenGLShaderTest::SetUp()
{
    device = ZUtils::make<ZDraw::GLWindowDevice>();
    ASSERT_TRUE(device);
    ASSERT_EQ(device->init(&setup, "Shader test", kWidth, kHeight, nullptr, nullptr, false), ZUtils::kSuccess)
        << ZWindow::windowSystem().lastError();
}

void OpenGLShaderTest::TearDown()
{
    // The error check calls GL, so the context is made current first and the check runs before
    // shutdown ends the device.
    if (device && device->isRunning()) {
        device->makeCurrent();
        EXPECT_EQ(ZDraw::gl.glGetError(), GLenum(GL_NO_ERROR)) << "a GL error was left behind";
        device->shutdown();
    }
    device = nullptr;
    // The device's window asked the program to quit: nobody here listens.
    ZWindow::windowSystem().pumpEvents();
}

std::vector<Rgba> OpenGLShaderTest::readFrame()
{
    device->makeCurrent();
    std::vector<uint8_t> rows(kWidth * kHeight * 4);
    // Packs rows without padding, so that row y starts at y * kWidth * 4 as the copy below
    // assumes.
    ZDraw::gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    ZDraw::gl.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<Rgba> frame(kWidth * kHeight);
    // GL returns the bottom row first. Row 0 of `rows` lands in row 47 of `frame`, starting at
    // index 47 * 64 = 3008.
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            std::memcpy(frame[(kHeight - 1 - y) * kWidth + x].data(), &rows[(y * kWidth + x) * 4], 4);
    return frame;
}

// Does nothing unless Z_TEST_BIN_DIR is set, so a plain run leaves no images. A failed assertion
// returns from this method only, and the calling test goes on.
void OpenGLShaderTest::writePng(const std::vector<Rgba>& frame, const std::string& name)
{
    const char* bin = std::getenv("Z_TEST_BIN_DIR");
    if (!bin)
        return;
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ASSERT_TRUE(format);
    ZUtils::Ptr<ZImageTools::Image> image;
    ASSERT_EQ(format->createImage(kWidth, kHeight, image.put()), ZUtils::kSuccess);
    // Copies row by row because the image's pitch need not equal the frame's 256 bytes per row.
    for (uint32_t y = 0; y < kHeight; ++y)
        std::memcpy(image->getData() + size_t(y) * image->getPitch(), frame[y * kWidth].data(), kWidth * 4);
    const std::string path = std::string(bin) + "/../tests/" + name;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ASSERT_EQ(uris->resolve(path.c_str(), object.put()), ZUtils::kSuccess) << path;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    ASSERT_EQ(uris->createMediaHandler(object.get(), ZImageTools::Destination::kIID, destination.putVoid()),
              ZUtils::kSuccess);
    EXPECT_EQ(destination->write(image.get()), ZUtils::kSuccess);
}

// Reports failures with EXPECT because gtest's ASSERT macros need a void function. The result can
// be null, so callers check it before drawing.
ZUtils::Ptr<ZDraw::Model> OpenGLShaderTest::makeRectangle(float left, float bottom, float right, float top)
{
    ZUtils::Ptr<ZDraw::VertexArray> array;
    EXPECT_EQ(device->createVertexArray(ZDraw::kUsageStatic, array.put()), ZUtils::kSuccess);
    if (!array)
        return nullptr;
    array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    EXPECT_EQ(array->setVertexCount(6), ZUtils::kSuccess);
    // With y pointing up, both triangles turn clockwise; the tests that draw them switch
    // StateCullBackFacing off.
    const float corners[6][3] = {{left, bottom, 0}, {left, top, 0},     {right, top, 0},
                                 {left, bottom, 0}, {right, top, 0},    {right, bottom, 0}};
    uint32_t stride = 0;
    auto* position =
        static_cast<uint8_t*>(array->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, stride));
    EXPECT_NE(position, nullptr);
    for (uint32_t i = 0; i < 6 && position; ++i)
        std::memcpy(position + i * stride, corners[i], sizeof corners[i]);
    array->unlock(ZDraw::kSemanticPosition, 0);
    ZUtils::Ptr<ZDraw::Model> model;
    EXPECT_EQ(device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, false, array.get(), model.put()),
              ZUtils::kSuccess);
    if (model) {
        EXPECT_EQ(model->allocateIndices(6, 2), ZUtils::kSuccess);
    }
    return model;
}

ZUtils::Ptr<ZDraw::Sampler> OpenGLShaderTest::solidSampler(const Rgba& color)
{
    ZUtils::Ptr<ZDraw::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZDraw::RenderTexture> texture;
    EXPECT_EQ(device->createTexture(format.get(), 0, 1, 1, 1, texture.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Image> image;
    EXPECT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
    // A single texel has no second row, so the pitch plays no part in this copy.
    std::memcpy(image->getData(), color.data(), 4);
    texture->unlockLevel(0, true);
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    EXPECT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    sampler->setFilter(0, 0);
    sampler->setTexture(texture.get());
    return sampler;
}

} // namespace ShaderTest
