// The video render texture array without a draw device, and on the null device, which
// has no texture arrays: every element is then a video render texture of its own.
#include <gtest/gtest.h>

#include "planet/Texture.h"
#include "zdraw/Resources.h"
#include "zscenetest/NullDevice.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

Ptr<HV::TextureArray> makeArray(uint32_t count)
{
    Ptr<HV::TextureArray> array(HV::kVideoRenderTextureArrayClass);
    EXPECT_TRUE(array);
    if (array)
        array->initialise(count, 16, 8, Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatRGBA8).get());
    return array;
}

TEST(TextureArrayWithoutDevice, MakesNoElement)
{
    Ptr<HV::TextureArray> array = makeArray(2);
    ASSERT_TRUE(array);
    Ptr<HV::Texture> element;
    EXPECT_EQ(array->getElement(0, element.put()), ZUtils::kFailure);
    EXPECT_FALSE(element);
    // Resizing keeps exactly the count of slots.
    array->initialise(5, 16, 8, nullptr);
    EXPECT_EQ(array->getCount(), 5u);
    array->initialise(1, 16, 8, nullptr);
    EXPECT_EQ(array->getCount(), 1u);
}

TEST(TextureArrayOnTheNullDevice, EachElementIsAnIndependentVideoRenderTexture)
{
    ZSceneTest::RunningScreen screen(64, 48);
    Ptr<HV::TextureArray> array = makeArray(2);
    ASSERT_TRUE(array);
    Ptr<HV::Texture> first, second, again;
    ASSERT_EQ(array->getElement(0, first.put()), ZUtils::kSuccess);
    ASSERT_EQ(array->getElement(1, second.put()), ZUtils::kSuccess);
    array->getElement(0, again.put());
    EXPECT_EQ(first.get(), again.get());
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->getSize(), (std::pair<uint32_t, uint32_t>{16, 8}));
    Ptr<HV::VideoRenderTexture> renderable;
    EXPECT_EQ(renderable.query(first.get()), ZUtils::kSuccess);
    Ptr<ZDraw::TextureArray> deviceArray;
    EXPECT_EQ(array->getDrawTexture(deviceArray.put()), ZUtils::kSuccess);
    EXPECT_FALSE(deviceArray) << "no device array on a device without texture arrays";
    // Each element's own sampler reads its own texture.
    Ptr<ZDraw::Sampler> a, b;
    ASSERT_EQ(first->getDrawSampler(a.put()), ZUtils::kSuccess);
    ASSERT_EQ(second->getDrawSampler(b.put()), ZUtils::kSuccess);
    EXPECT_NE(a.get(), b.get());
}

} // namespace
