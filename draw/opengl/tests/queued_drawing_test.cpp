// The device's queue of draws: texture arrays and cubes copied whole (every level and
// element or face, the copy keeping its texels when the source is drawn into again),
// the pairs a copy refuses, draws handed on without waiting, and the null device
// without the queue.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include "zdraw/QueuedDrawing.h"
#include "zdraw/TextureArrays.h"
#include "zdrawnull/NullRenderer.h"
#include "ztest/LogRecorder.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// Both interfaces are queried from the one device the base fixture creates, so the queue copies
// textures that the array interface made. The clear helpers fill one level of an element or face
// by drawing into its buffer, and the texel helpers read it back through readLevel; a test thus
// compares what was drawn into the source with what arrived in the copy.
class QueuedDrawingTest : public OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the device is
        // checked again before it is queried. A fatal failure here skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_EQ(queue.query(static_cast<Renderer*>(device.get())), ZUtils::kSuccess);
        ASSERT_EQ(arrays.query(static_cast<Renderer*>(device.get())), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown has returned, so the references to the
        // device's objects are dropped by hand before the base class takes the device down.
        targets.clear();
        queue = nullptr;
        arrays = nullptr;
        OpenGLDeviceTest::TearDown();
    }
    ZUtils::Ptr<RenderTextureArray> makeArray(PixelFormat* format, uint32_t width, uint32_t levels, uint32_t count)
    {
        ZUtils::Ptr<RenderTextureArray> array;
        // The height is half the width: 16 gives 16 x 8, and level 1 of that is 8 x 4. A function
        // that returns a value cannot use ASSERT, so a failure comes back as a null pointer for
        // the caller to check.
        EXPECT_EQ(arrays->createRenderTextureArray(format, width, width / 2, levels, count, array.put()),
                  ZUtils::kSuccess);
        return array;
    }
    ZUtils::Ptr<CubeRenderTexture> makeCube(PixelFormat* format, uint32_t edge)
    {
        ZUtils::Ptr<CubeRenderTexture> cube;
        EXPECT_EQ(device->createCubeRenderTexture(format, edge, 1, cube.put()), ZUtils::kSuccess);
        return cube;
    }
    // Makes the buffer the current target and clears it to `color`.
    void clearBuffer(Buffer* buffer, const Vec4f& color)
    {
        ZUtils::Ptr<RenderTarget> target;
        // A failed ASSERT in this helper ends the helper, not the test that called it.
        ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
        ASSERT_EQ(target->attach(kAttachColor, 0, buffer), ZUtils::kSuccess);
        ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
        clear(color);
        // The target is still the device's current one when this returns, so the fixture keeps a
        // reference to it until TearDown.
        targets.push_back(target);
    }
    void clearElement(RenderTextureArray* array, uint32_t level, uint32_t element, const Vec4f& color)
    {
        ZUtils::Ptr<Buffer> buffer;
        ASSERT_EQ(array->getLevelBuffer(level, element, buffer.put()), ZUtils::kSuccess);
        clearBuffer(buffer.get(), color);
    }
    void clearFace(CubeRenderTexture* cube, uint32_t face, const Vec4f& color)
    {
        ZUtils::Ptr<Buffer> buffer;
        ASSERT_EQ(cube->getLevelBuffer(face, 0, buffer.put()), ZUtils::kSuccess);
        clearBuffer(buffer.get(), color);
    }
    Rgba elementTexel(RenderTextureArray* array, uint32_t level, uint32_t element)
    {
        ZUtils::Ptr<Image> image;
        EXPECT_EQ(array->readLevel(level, element, image.put()), ZUtils::kSuccess);
        // A clear fills the whole level with one colour, so a single texel can stand for the
        // image.
        return uniformTexel(image.get());
    }
    Rgba faceTexel(CubeRenderTexture* cube, uint32_t face)
    {
        ZUtils::Ptr<Image> image;
        EXPECT_EQ(cube->readLevel(face, 0, image.put()), ZUtils::kSuccess);
        return uniformTexel(image.get());
    }

    ZUtils::Ptr<QueuedDrawing> queue;
    ZUtils::Ptr<TextureArrayRenderer> arrays;
    ZUtils::Ptr<PixelFormat> rgba{ZImageTools::kFormatRGBA8};
    std::vector<ZUtils::Ptr<RenderTarget>> targets;
};

TEST_F(QueuedDrawingTest, AnArrayIsCopiedWithEveryLevelAndElementAndKeepsItsTexelsAfterwards)
{
    ZUtils::Ptr<RenderTextureArray> source = makeArray(rgba.get(), 16, 2, 3);
    ZUtils::Ptr<RenderTextureArray> copy = makeArray(rgba.get(), 16, 2, 3);
    ASSERT_TRUE(source && copy);
    const Vec4f colors[3] = {Vec4f(1, 0, 0, 1), Vec4f(0, 1, 0, 1), Vec4f(0, 0, 1, 1)};
    // Level 1 takes the colours in reverse: element 0 is red in level 0 and blue in level 1.
    // Levels swapped by the copy would show in elements 0 and 2; element 1 is green in both.
    for (uint32_t element = 0; element < 3; ++element) {
        clearElement(source.get(), 0, element, colors[element]);
        clearElement(source.get(), 1, element, colors[2 - element]);
    }
    // The clears are handed on but not read back, so the copy that follows has to come after them
    // in the device's order of work.
    EXPECT_EQ(queue->submitQueuedDraws(), ZUtils::kSuccess);
    ASSERT_EQ(queue->copyTexture(source.get(), copy.get()), ZUtils::kSuccess);
    // Drawn into again, the source changes and the copy does not.
    clearElement(source.get(), 0, 1, Vec4f(1, 1, 1, 1));

    const Rgba bytes[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (uint32_t element = 0; element < 3; ++element) {
        EXPECT_EQ(elementTexel(copy.get(), 0, element), bytes[element]) << element;
        EXPECT_EQ(elementTexel(copy.get(), 1, element), bytes[2 - element]) << element;
    }
    // Reading the source proves that the later clear took effect; without it, an unchanged copy
    // would prove nothing.
    EXPECT_EQ(elementTexel(source.get(), 0, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

TEST_F(QueuedDrawingTest, ACubeIsCopiedWithEveryFace)
{
    ZUtils::Ptr<CubeRenderTexture> source = makeCube(rgba.get(), 8);
    ZUtils::Ptr<CubeRenderTexture> copy = makeCube(rgba.get(), 8);
    ASSERT_TRUE(source && copy);
    // Red rises and green falls with the face number, so no two faces match and a swapped pair
    // would show: face 0 is (0, 1, 0), face 2 is (0.4, 0.6, 0) and face 5 is (1, 0, 0).
    for (uint32_t face = 0; face < 6; ++face)
        clearFace(source.get(), face, Vec4f(float(face) / 5.0f, 1.0f - float(face) / 5.0f, 0.0f, 1.0f));
    ASSERT_EQ(queue->copyTexture(source.get(), copy.get()), ZUtils::kSuccess);
    for (uint32_t face = 0; face < 6; ++face)
        EXPECT_EQ(faceTexel(copy.get(), face), faceTexel(source.get(), face)) << face;
    // The loop above would also pass if the clears had left the faces alike; two faces that differ
    // rule that out.
    EXPECT_NE(faceTexel(copy.get(), 0), faceTexel(copy.get(), 5));
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

TEST_F(QueuedDrawingTest, OnlyTexturesOfOneKindFormatAndExtentAreCopied)
{
    ZUtils::Ptr<PixelFormat> halves(ZImageTools::kFormatRGBA16F);
    // The reference is 16 x 8 with one level and two elements. The other arrays each depart from
    // it in one respect, and the 2D texture has its format and extent, so only its kind differs.
    ZUtils::Ptr<RenderTextureArray> array = makeArray(rgba.get(), 16, 1, 2);
    ZUtils::Ptr<RenderTextureArray> wider = makeArray(rgba.get(), 32, 1, 2);
    ZUtils::Ptr<RenderTextureArray> longer = makeArray(rgba.get(), 16, 1, 3);
    ZUtils::Ptr<RenderTextureArray> halfFloats = makeArray(halves.get(), 16, 1, 2);
    ZUtils::Ptr<CubeRenderTexture> cube = makeCube(rgba.get(), 16);
    ZUtils::Ptr<RenderTexture> plain;
    ASSERT_EQ(device->createRenderTexture(rgba.get(), 16, 8, 1, plain.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Renderer> null;
    ASSERT_EQ(createNullRenderer(null.put()), ZUtils::kSuccess);
    ZUtils::Ptr<CubeRenderTexture> foreign;
    null->createCubeRenderTexture(rgba.get(), 16, 1, foreign.put());
    ASSERT_TRUE(array && wider && longer && halfFloats && cube && plain && foreign);

    const std::pair<const char*, TextureBase*> others[] = {
        {"wider", wider.get()}, {"more elements", longer.get()}, {"half floats", halfFloats.get()},
        {"a cube", cube.get()}, {"a 2D texture", plain.get()},   {"another device's", foreign.get()},
        {"none", nullptr},
    };
    ZTest::LogRecorder log;
    // Each partner is tried as destination and as source, null included: 7 partners make 14
    // refusals, and the count below expects one message for each.
    for (const auto& [name, other] : others) {
        EXPECT_EQ(queue->copyTexture(array.get(), other), ZUtils::kInvalidData) << name;
        EXPECT_EQ(queue->copyTexture(other, array.get()), ZUtils::kInvalidData) << name;
    }
    EXPECT_EQ(log.count("QueuedDrawing::copyTexture called with"), 2 * std::size(others));
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

TEST(QueuedDrawingNullDevice, TheNullDeviceHasNoQueueOfDraws)
{
    ZUtils::Ptr<Renderer> device;
    ASSERT_EQ(createNullRenderer(device.put()), ZUtils::kSuccess);
    ZUtils::Ptr<QueuedDrawing> queue;
    // A caller has to be ready for this query to fail before it uses the queue.
    EXPECT_TRUE(ZUtils::failed(queue.query(device.get())));
}

} // namespace
} // namespace OpenGLTest
