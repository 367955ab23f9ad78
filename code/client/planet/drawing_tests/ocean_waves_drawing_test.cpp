// The ocean's wave textures made on the OpenGL device offscreen and read back: ten
// waves a texture in half floats, the last texture repeating the first waves with
// their phase a round later.
#include <gtest/gtest.h>

#include <cmath>

#include "OceanWaves.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Random.h"

namespace {

using OceanWavesDrawing = OpenGLTest::OpenGLDeviceTest;

TEST_F(OceanWavesDrawing, TheLastWaveTextureHoldsTheTablesEndAndItsFirstWavesARoundLater)
{
    ASSERT_TRUE(device && device->isRunning());
    HV::OceanWaves waves;
    ZUtils::CPseudoRandomGenerator()->setSeed(11);
    ASSERT_EQ(waves.update(HV::OceanWaveShape(), device.get()), ZUtils::kSuccess);
    ASSERT_EQ(waves.textures().size(), 7u);
    ZUtils::Ptr<ZImageTools::Image> image;
    ASSERT_EQ(waves.textures()[6].texture->readLevel(0, image.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ASSERT_EQ(image->getPixelFormat(format.put()), ZUtils::kSuccess);
    for (uint32_t i = 0; i < 10; ++i) {
        const ZMath::Vec4f& entry = waves.table()[(60 + i) % 64];
        const float phase = entry.z + (i >= 4 ? 0.3f : 0.0f);
        const ZImageTools::Texel texel = format->readPixel(image.get(), i, 0);
        // Half floats keep 11 significant bits.
        EXPECT_NEAR(texel.r, entry.x, entry.x / 1024) << i;
        EXPECT_NEAR(texel.g, 6.2831855f / entry.y, 6.2831855f / entry.y / 1024) << i;
        EXPECT_NEAR(texel.b, phase, (1.0f + phase) / 1024) << i;
        EXPECT_NEAR(texel.a, entry.w, (1.0f + std::abs(entry.w)) / 1024) << i;
    }
}

} // namespace
