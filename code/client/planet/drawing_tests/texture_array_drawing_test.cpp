// The video render texture array on the OpenGL device offscreen: one device array whose
// elements are drawn into through their own render targets and read back slice by
// slice, one sampler for all of them, and the refusals of an element.
#include <gtest/gtest.h>

#include "ScreenDrawingTest.h"
#include "VideoRenderTextureArrayImpl.h"
#include "zdraw/Renderer.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zscene/Screen.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Draws a different colour into each element of a texture array through that element's own render
// target, then reads the device array back to see that each colour landed in its own slice. The
// first test depends on its order: the device array is absent until an element has been fetched,
// and the slices are read only after all the clears. The second test draws nothing and checks what
// an element and the array refuse. Each test makes its own array; they share only the fixture's
// device setup and pixel format.
class TextureArrayDrawing : public PlanetTest::ScreenDrawingTest {
protected:
    Ptr<ZImageTools::PixelFormat> rgba{ZImageTools::kFormatRGBA8};
};

TEST_F(TextureArrayDrawing, ElementsDrawIntoTheirOwnSlicesOfOneDeviceArray)
{
    Ptr<HV::TextureArray> array(HV::kVideoRenderTextureArrayClass);
    ASSERT_TRUE(array);
    ASSERT_EQ(array->initialise(3, 8, 8, rgba.get()), ZUtils::kSuccess);
    EXPECT_EQ(array->getCount(), 3u);
    Ptr<ZDraw::TextureArray> none;
    array->getDrawTexture(none.put());
    EXPECT_FALSE(none) << "the device array is made with the first element";

    // Each colour fills one channel that the others leave at zero, so swapped slices show up at
    // once. Zero and one survive eight-bit storage exactly, so the texels read back can be
    // compared with these values directly.
    const ZDraw::Vec4f colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    Ptr<ZDraw::Sampler> shared;
    for (uint32_t index = 0; index < 3; ++index) {
        Ptr<HV::Texture> element;
        ASSERT_EQ(array->getElement(index, element.put()), ZUtils::kSuccess);
        EXPECT_EQ(element->getSize(), (std::pair<uint32_t, uint32_t>{8, 8}));
        Ptr<HV::VideoRenderTexture> target;
        ASSERT_EQ(target.query(element.get()), ZUtils::kSuccess);
        Ptr<ZDraw::RenderTarget> renderTarget, again;
        ASSERT_EQ(target->getRenderTarget(renderTarget.put()), ZUtils::kSuccess);
        target->getRenderTarget(again.put());
        EXPECT_EQ(renderTarget.get(), again.get()) << "the element keeps its render target";
        // The clear takes only a colour, so the element's target has to be set on the device
        // first.
        ASSERT_EQ(device->setRenderTarget(renderTarget.get()), ZUtils::kSuccess);
        clear(colours[index]);
        Ptr<ZDraw::Sampler> sampler;
        ASSERT_EQ(element->getDrawSampler(sampler.put()), ZUtils::kSuccess);
        // The first sampler is held across the iterations, so the later comparisons are made
        // against an object that is still alive and whose address cannot have been reused.
        if (index == 0)
            shared = sampler;
        EXPECT_EQ(sampler.get(), shared.get()) << "one sampler reads every element";
        uint32_t system = 0, video = 0;
        element->getMemoryUsage(&system, &video);
        // An element reports its own slice only: 8 x 8 texels of 4 bytes are 256 bytes, not the
        // 768 of the whole array.
        EXPECT_EQ(video, 8u * 8u * 4u);
    }

    Ptr<ZDraw::TextureArray> deviceArray;
    ASSERT_EQ(array->getDrawTexture(deviceArray.put()), ZUtils::kSuccess);
    ASSERT_TRUE(deviceArray);
    Ptr<ZDraw::TextureBase> bound;
    shared->getTexture(bound.put());
    // The cast brings both sides to the same base type, so the comparison is of one object's
    // identity.
    EXPECT_EQ(bound.get(), static_cast<ZDraw::TextureBase*>(deviceArray.get()));
    for (uint32_t index = 0; index < 3; ++index) {
        // An element is drawn from the whole array.
        Ptr<HV::Texture> element;
        array->getElement(index, element.put());
        Ptr<ZDraw::TextureBase> drawn;
        ASSERT_EQ(element->getDrawTexture(drawn.put()), ZUtils::kSuccess) << index;
        EXPECT_EQ(drawn.get(), static_cast<ZDraw::TextureBase*>(deviceArray.get())) << index;
    }
    for (uint32_t index = 0; index < 3; ++index) {
        Ptr<ZImageTools::Image> image;
        ASSERT_EQ(deviceArray->readLevel(0, index, image.put()), ZUtils::kSuccess);
        Ptr<ZImageTools::PixelFormat> format;
        image->getPixelFormat(format.put());
        // Opposite corners are read, 7 being the last texel of 8, so a clear that covered only
        // part of the slice would be noticed.
        for (const auto& [x, y] : {std::pair{0u, 0u}, {7u, 7u}}) {
            const ZImageTools::Texel texel = format->readPixel(image.get(), x, y);
            EXPECT_FLOAT_EQ(texel.r, colours[index].x) << index;
            EXPECT_FLOAT_EQ(texel.g, colours[index].y) << index;
            EXPECT_FLOAT_EQ(texel.b, colours[index].z) << index;
        }
    }
    // Video starts at 5 to tell adding from overwriting: three slices of 256 bytes give 768, and
    // the expected total is 773.
    uint32_t system = 0, video = 5;
    array->getMemoryUsage(&system, &video);
    EXPECT_EQ(video, 5u + 3u * 256u) << "added to what the caller held";
}

TEST_F(TextureArrayDrawing, AnElementCannotBeInitialisedFilteredOrReadBackAndAnIndexPastTheCountIsRefused)
{
    Ptr<HV::TextureArray> array(HV::kVideoRenderTextureArrayClass);
    ASSERT_TRUE(array);
    array->initialise(2, 4, 4, rgba.get());
    Ptr<HV::Texture> element;
    // With two elements the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(array->getElement(2, element.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(element);
    ASSERT_EQ(array->getElement(1, element.put()), ZUtils::kSuccess);
    // Size and format match the array's own, so the refusal does not come from mismatched
    // arguments.
    EXPECT_EQ(element->initialise(4, 4, rgba.get()), ZUtils::kNotImplemented);
    EXPECT_EQ(element->setFilterMode(0, 0), ZUtils::kNotImplemented);
    EXPECT_EQ(element->getFilterMode(1), 1);
    EXPECT_EQ(element->readBack(nullptr), ZUtils::kNotImplemented);
    EXPECT_TRUE(element->isVideoMemory());
}

} // namespace
