// Render texture arrays: each element drawn into through its own buffer and read back
// on its own, the refusals, and the null device without texture arrays.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include "zdraw/TextureArrays.h"
#include "zdrawnull/NullRenderer.h"
#include "ztest/LogRecorder.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// The refusal test expects this code both for an array without elements and for one that is too
// wide.
constexpr ZUtils::Result kTooBig = ZUtils::resultCode(0x80040304);

// Fixture that draws into single elements of a render texture array and reads them back.
class TextureArrayTest : public OpenGLDeviceTest {
protected:
    // Arrays are not part of Renderer itself but of an interface queried from it. If the query
    // fails the result is null, so callers assert on it before use.
    ZUtils::Ptr<RenderTextureArray> makeArray(uint32_t width, uint32_t height, uint32_t levels, uint32_t count)
    {
        ZUtils::Ptr<TextureArrayRenderer> arrays;
        EXPECT_EQ(arrays.query(static_cast<Renderer*>(device.get())), ZUtils::kSuccess);
        ZUtils::Ptr<RenderTextureArray> array;
        if (arrays) {
            EXPECT_EQ(arrays->createRenderTextureArray(rgba.get(), width, height, levels, count, array.put()),
                      ZUtils::kSuccess);
        }
        return array;
    }
    // Makes (level, element) the current target and clears it to `color`.
    void clearElement(RenderTextureArray* array, uint32_t level, uint32_t element, const Vec4f& color)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on and fails later at
        // its own checks.
        ZUtils::Ptr<Buffer> buffer;
        ASSERT_EQ(array->getLevelBuffer(level, element, buffer.put()), ZUtils::kSuccess);
        ZUtils::Ptr<RenderTarget> target;
        ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
        ASSERT_EQ(target->attach(kAttachColor, 0, buffer.get()), ZUtils::kSuccess);
        ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
        EXPECT_EQ(gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
        clear(color);
        // The target is still the device's current one when the helper returns, so a reference is
        // kept past its local pointer.
        targets.push_back(target);
    }
    // Every texel of (level, element) read back: the one colour they all hold, or
    // (1, 2, 3, 4) when they differ.
    Rgba uniformTexel(RenderTextureArray* array, uint32_t level, uint32_t element)
    {
        ZUtils::Ptr<Image> image;
        EXPECT_EQ(array->readLevel(level, element, image.put()), ZUtils::kSuccess);
        // The qualification is needed because the member function of the same name hides the free
        // one.
        return OpenGLTest::uniformTexel(image.get());
    }

    ZUtils::Ptr<PixelFormat> rgba{ZImageTools::kFormatRGBA8};
    std::vector<ZUtils::Ptr<RenderTarget>> targets;
};

TEST_F(TextureArrayTest, EachElementIsDrawnIntoAndReadBackOnItsOwn)
{
    // 16 x 8 texels, two levels, three elements; level 1 is therefore 8 x 4.
    ZUtils::Ptr<RenderTextureArray> array = makeArray(16, 8, 2, 3);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->getLevelCount(), 2u);
    uint32_t width = 0, height = 0;
    array->getLevelExtent(1, width, height);
    EXPECT_EQ(width, 8u);
    EXPECT_EQ(height, 4u);

    // A different colour per element, so a clear that reached the wrong one would change a result
    // below.
    const Vec4f colors[3] = {Vec4f(1, 0, 0, 1), Vec4f(0, 1, 0, 1), Vec4f(0, 0, 1, 1)};
    for (uint32_t element = 0; element < 3; ++element)
        clearElement(array.get(), 0, element, colors[element]);
    // White goes into level 1 of the last element only, and its level 0 has to stay blue.
    clearElement(array.get(), 1, 2, Vec4f(1, 1, 1, 1));
    // Clearing one element (or a level of it) leaves the others as they were.
    EXPECT_EQ(uniformTexel(array.get(), 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(uniformTexel(array.get(), 0, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(uniformTexel(array.get(), 0, 2), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(uniformTexel(array.get(), 1, 2), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));

    // A sampler binds the whole array.
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    EXPECT_EQ(sampler->setTexture(array.get()), ZUtils::kSuccess);
    ZUtils::Ptr<TextureBase> bound;
    sampler->getTexture(bound.put());
    // The cast brings both pointers to the same base type before they are compared, as the sampler
    // hands out a TextureBase.
    EXPECT_EQ(bound.get(), static_cast<TextureBase*>(array.get()));
}

TEST_F(TextureArrayTest, ElementsAndLevelsOutOfRangeAndEmptyArraysAreRefused)
{
    ZUtils::Ptr<RenderTextureArray> array = makeArray(4, 4, 1, 2);
    ASSERT_TRUE(array);
    ZTest::LogRecorder log;
    ZUtils::Ptr<Buffer> buffer;
    ZUtils::Ptr<Image> image;
    // With one level and two elements, element 2 and level 1 are each the first past the end. Each
    // pair breaks one limit while the other index stays valid.
    for (const auto& [level, element] : {std::pair{0u, 2u}, {1u, 0u}}) {
        EXPECT_TRUE(ZUtils::failed(array->getLevelBuffer(level, element, buffer.put()))) << level << element;
        // A refusal must leave the output pointer empty, for the image below as well as for the
        // buffer.
        EXPECT_FALSE(buffer);
        EXPECT_TRUE(ZUtils::failed(array->readLevel(level, element, image.put()))) << level << element;
        EXPECT_FALSE(image);
    }
    // Texels come from drawing only.
    EXPECT_TRUE(ZUtils::failed(array->lockLevel(0, 0, image.put())));

    ZUtils::Ptr<TextureArrayRenderer> arrays;
    ASSERT_EQ(arrays.query(static_cast<Renderer*>(device.get())), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTextureArray> none;
    // The element count is the argument before the output, so this asks for none at all.
    EXPECT_EQ(arrays->createRenderTextureArray(rgba.get(), 4, 4, 1, 0, none.put()), kTooBig);
    // 1 << 20 is a width of 1048576 texels, with every other argument acceptable.
    EXPECT_EQ(arrays->createRenderTextureArray(rgba.get(), 1u << 20, 4, 1, 1, none.put()), kTooBig);
    EXPECT_FALSE(none);
}

// A plain TEST without the fixture, since the null renderer is created here and no OpenGL device
// is used.
TEST(TextureArrayNullDevice, TheNullDeviceHasNoTextureArrays)
{
    ZUtils::Ptr<Renderer> device;
    ASSERT_EQ(createNullRenderer(device.put()), ZUtils::kSuccess);
    ZUtils::Ptr<TextureArrayRenderer> arrays;
    // Missing support shows as a failed query, so code can find out before it tries to create an
    // array, as makeArray does.
    EXPECT_TRUE(ZUtils::failed(arrays.query(static_cast<Renderer*>(device.get()))));
}

} // namespace
} // namespace OpenGLTest
