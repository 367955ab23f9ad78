// The jovian's generated surface ramp: texel for texel the colour walk of its seed (the
// first texel from the first three draws, a step wherever a draw falls below 0.1),
// opaque everywhere, the same for the same seed and another for another seed.
#include <gtest/gtest.h>

#include <cstring>

#include "RampReference.h"
#include "SurfaceRamp.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Ptr.h"

namespace {

using ZUtils::Ptr;

Ptr<ZImageTools::Image> rampImage(uint32_t seed)
{
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    Ptr<ZImageTools::Image> image;
    if (!format || ZUtils::failed(format->createImage(HV::kSurfaceRampWidth, 1, image.put())))
        return nullptr;
    EXPECT_EQ(HV::fillSurfaceRamp(image.get(), seed), ZUtils::kSuccess);
    return image;
}

TEST(SurfaceRamp, FollowsTheColourWalkOfItsSeed)
{
    for (uint32_t seed : {1u, 0xC0FFEEu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        Ptr<ZImageTools::Image> image = rampImage(seed);
        ASSERT_TRUE(image);
        const std::vector<JovianTest::Rgba> expected = JovianTest::referenceRamp(seed, HV::kSurfaceRampWidth);
        EXPECT_EQ(JovianTest::countDifferences(image->getData(), expected), 0u);

        // The first texel: red, green and blue from the third, second and first draw.
        JovianTest::ReferenceRandom random(seed);
        const float r1 = random.next();
        const float r2 = random.next();
        const float r3 = random.next();
        const uint8_t* first = image->getData();
        EXPECT_NEAR(first[0], r3 * 255.0f, 1.0f);
        EXPECT_NEAR(first[1], r2 * 255.0f, 1.0f);
        EXPECT_NEAR(first[2], r1 * 255.0f, 1.0f);

        size_t changes = 0;
        for (uint32_t x = 0; x < HV::kSurfaceRampWidth; ++x) {
            EXPECT_EQ(image->getData()[x * 4 + 3], 255) << "texel " << x;
            if (x > 0 && memcmp(image->getData() + x * 4, image->getData() + (x - 1) * 4, 3) != 0)
                ++changes;
        }
        // About one texel in ten starts a new band.
        EXPECT_GT(changes, 100u);
        EXPECT_LT(changes, 300u);
    }
}

TEST(SurfaceRamp, TheSameSeedGivesTheSameRampAndAnotherSeedAnother)
{
    Ptr<ZImageTools::Image> first = rampImage(1234);
    Ptr<ZImageTools::Image> second = rampImage(1234);
    Ptr<ZImageTools::Image> other = rampImage(1235);
    ASSERT_TRUE(first && second && other);
    const size_t bytes = HV::kSurfaceRampWidth * 4;
    EXPECT_EQ(memcmp(first->getData(), second->getData(), bytes), 0);
    EXPECT_NE(memcmp(first->getData(), other->getData(), bytes), 0);
}

} // namespace
