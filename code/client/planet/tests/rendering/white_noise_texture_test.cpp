// The white-noise texture without a draw device, its bounds and its factory; its
// drawing is tested on the OpenGL device with the planet's drawing.
#include <gtest/gtest.h>

#include "WhiteNoiseTextureImpl.h"
#include "zdraw/Resources.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Checks what the white-noise texture does with no draw device: asking for the sampler fails,
// hands out nothing and logs why, while its settings can still be changed and read. The other
// tests give it values out of bounds and try to create it inside an outer object.
TEST(WhiteNoiseTexture, WithoutADrawDeviceTheFirstDemandFailsAndMakesNothing)
{
    Ptr<HV::WhiteNoiseTexture> texture(HV::kWhiteNoiseTextureClass);
    ASSERT_TRUE(texture);
    ZTest::LogRecorder log;
    Ptr<ZDraw::Sampler> sampler;
    EXPECT_EQ(texture->getSampler(sampler.put()), ZUtils::kFailure);
    EXPECT_FALSE(sampler);
    EXPECT_EQ(log.matching("no renderer"), "planet|Cannot create the sampler as there is no renderer");
    // Sampler settings are kept for the sampler to come.
    EXPECT_EQ(texture->setWrap(0, 1), ZUtils::kSuccess);
    // Both start at 9, so getWrap has to write each of them, and the differing 0 and 1 would show
    // a swap.
    uint32_t x = 9, y = 9;
    texture->getWrap(x, y);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 1u);
}

TEST(WhiteNoiseTexture, DimensionsAboveThreeAndUnknownFormatsAreRefused)
{
    auto texture = ZTest::make<HV::WhiteNoiseTextureImpl>();
    EXPECT_EQ(texture->setDimension(4), ZUtils::kInvalidData);
    EXPECT_EQ(texture->setFormat(ZUtils::UUID::literal("{00000001-0002-0003-0405-060708090A0B}")),
              ZUtils::kInvalidData);
    Ptr<ZImageTools::PixelFormat> format;
    ASSERT_EQ(texture->getFormat(format.put()), ZUtils::kSuccess);
    // The refused format leaves the default in place. Comparing pointers works because creating a
    // format by its identifier yields the same shared object.
    EXPECT_EQ(format.get(), Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatRGBA8).get());
    EXPECT_EQ(texture->setUnorderedAccess(true), ZUtils::kNotImplemented);
    EXPECT_FALSE(texture->getUnorderedAccess());
}

TEST(WhiteNoiseTexture, RefusesAnOuterObject)
{
    auto outer = ZTest::make<HV::WhiteNoiseTextureImpl>();
    Ptr<ZUtils::Unknown> inner;
    EXPECT_EQ(ZUtils::PtrBase::createInstance(HV::kWhiteNoiseTextureClass, outer.get(), ZUtils::Unknown::kIID,
                                              inner.putVoid()),
              ZUtils::kNoAggregation);
    // The pointer must stay empty after the refusal.
    EXPECT_FALSE(inner);
}

} // namespace
