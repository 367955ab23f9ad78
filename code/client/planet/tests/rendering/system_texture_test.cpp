// The system-memory planet texture: its records, filter modes, memory and stored form.
#include <gtest/gtest.h>

#include "StoredTextureFields.h"
#include "SystemTextureImpl.h"
#include "TextureMemory.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

TEST(SystemTexture, ANewTextureRecordsNothing)
{
    Ptr<HV::Texture> texture(HV::kSystemTextureClass);
    ASSERT_TRUE(texture);
    int64_t minimum = 7, maximum = 8;
    EXPECT_EQ(texture->getHeightRange(&minimum, &maximum), ZUtils::kFailure);
    EXPECT_EQ(minimum, 7);
    EXPECT_EQ(maximum, 8);
    EXPECT_EQ(*texture->getChunkKey(), HV::ChunkKey{});
    EXPECT_EQ(texture->getFlags(), 0u);
    EXPECT_FALSE(texture->isVideoMemory());
    Ptr<ZDraw::TextureBase> device;
    EXPECT_EQ(texture->getDrawTexture(device.put()), ZUtils::kNotImplemented);
}

TEST(SystemTexture, HeightRangeAndFlagsAreSetOnce)
{
    auto texture = ZTest::make<HV::SystemTextureImpl>();
    EXPECT_EQ(texture->setHeightRange(0, 0), ZUtils::kSuccess); // (0, 0) records nothing
    EXPECT_EQ(texture->setHeightRange(-5, 10), ZUtils::kSuccess);
    EXPECT_EQ(texture->setHeightRange(-5, 10), ZUtils::kSuccess);
    EXPECT_EQ(texture->setHeightRange(-5, 11), ZUtils::kFailure);
    int64_t minimum = 0, maximum = 0;
    EXPECT_EQ(texture->getHeightRange(&minimum, &maximum), ZUtils::kSuccess);
    EXPECT_EQ(minimum, -5);
    EXPECT_EQ(maximum, 10);

    EXPECT_EQ(texture->setFlags(0), ZUtils::kSuccess);
    EXPECT_EQ(texture->setFlags(6), ZUtils::kSuccess);
    EXPECT_EQ(texture->setFlags(6), ZUtils::kFailure);
    EXPECT_EQ(texture->getFlags(), 6u);
}

TEST(SystemTexture, FilterModesTakeOnlySelectorsAndModesZeroAndOne)
{
    auto texture = ZTest::make<HV::SystemTextureImpl>();
    const struct {
        int32_t selector, mode;
        ZUtils::Result result;
    } cases[] = {{0, 0, ZUtils::kSuccess},      {1, 0, ZUtils::kSuccess},     {2, 0, ZUtils::kInvalidData},
                 {-1, 0, ZUtils::kInvalidData}, {0, 2, ZUtils::kInvalidData}, {0, -1, ZUtils::kInvalidData}};
    for (const auto& c : cases)
        EXPECT_EQ(texture->setFilterMode(c.selector, c.mode), c.result) << c.selector << ", " << c.mode;
    EXPECT_EQ(texture->getFilterMode(0), 0);
    EXPECT_EQ(texture->getFilterMode(5), 0);
}

TEST(SystemTexture, TheFirstLockMakesTheImageAndCountsItsBytesUntilDestruction)
{
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatL8);
    ASSERT_TRUE(format);
    const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
    {
        auto texture = ZTest::make<HV::SystemTextureImpl>();
        Ptr<ZImageTools::Image> image;
        EXPECT_EQ(texture->lock(image.put()), ZUtils::kFailure); // no size or format yet
        EXPECT_FALSE(image);
        texture->initialise(256, 256, format.get());
        uint32_t system = 0, video = 1;
        texture->getMemoryUsage(&system, &video);
        EXPECT_EQ(system, 65536u);
        EXPECT_EQ(video, 0u);
        ASSERT_EQ(texture->lock(image.put()), ZUtils::kSuccess);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getWidth(), 256u);
        Ptr<ZImageTools::Image> again;
        texture->lock(again.put());
        EXPECT_EQ(again.get(), image.get());
        EXPECT_EQ(HV::textureMemoryTotals().systemCount, before.systemCount + 1);
        EXPECT_EQ(HV::textureMemoryTotals().systemBytes, before.systemBytes + 65536);
    }
    EXPECT_EQ(HV::textureMemoryTotals().systemCount, before.systemCount);
    EXPECT_EQ(HV::textureMemoryTotals().systemBytes, before.systemBytes);
}

TEST(SystemTexture, SizeFormatAndFilterModesAreStoredAndNothingElse)
{
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    auto texture = ZTest::make<HV::SystemTextureImpl>();
    texture->initialise(16, 8, format.get());
    texture->setFilterMode(1, 0);
    texture->setHeightRange(1, 2);
    auto copy = ZTest::make<HV::SystemTextureImpl>();
    ASSERT_EQ(PlanetTest::rewriteTexture(texture.get(), copy.get()), ZUtils::kSuccess);
    PlanetTest::expectSizeAndFormat(copy.get(), 16, 8, format.get());
    EXPECT_EQ(copy->getFilterMode(1), 0);
    EXPECT_EQ(copy->getFilterMode(0), 1);
    int64_t minimum = 0, maximum = 0;
    EXPECT_EQ(copy->getHeightRange(&minimum, &maximum), ZUtils::kFailure);
}

} // namespace
