// The cloud layer drawing on the OpenGL device offscreen with the data creators' profile
// as the build compiles it: a running device handed to the Screen, the CLOUD and fixed
// symbols mapped, the layer on a planet with noise textures from known tables and noise
// states, and the map value the layer's fractal noise gives worked out on the processor.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "clouds/CloudRenderer.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "planet/Texture.h"
#include "planettest/NoiseTextures.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zimagetools/ImageTools.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Symbol.h"

namespace CloudsTest {

using ZUtils::Ptr;

constexpr float kMinimum = 0.4f;
constexpr float kFrequency = 3.0f;
constexpr float kAmplitude = 0.5f;
constexpr uint32_t kOctaves = 3;

struct CloudDrawingTest : OpenGLTest::OpenGLDeviceTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_TRUE(screen && shaders && clouds && planet && symbols);
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        // The program spells the layer's states by their CLOUD names and the chunk's
        // matrix by its fixed name.
        Ptr<ZUtils::SymbolProvider> cloudSymbols(HV::kCLOUDSymbolProviderClass);
        ASSERT_TRUE(cloudSymbols);
        cloudSymbols->addSymbols(symbols.get());
        for (const HV::FixedSymbol& symbol : HV::kFixedSymbols)
            symbols->map(symbol.name, symbol.id);
        Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        ASSERT_TRUE(rgba);
        Ptr<ZRender::Texture> noise[2];
        for (int t = 0; t < 2; ++t) {
            Ptr<HV::Texture> table(HV::kVideoRenderTextureClass);
            ASSERT_EQ(table->initialise(256, 1, rgba.get()), ZUtils::kSuccess);
            Ptr<ZImageTools::Image> texels;
            ASSERT_EQ(table->lock(texels.put()), ZUtils::kSuccess);
            for (uint32_t i = 0; i < 256; ++i)
                rgba->writePixel(texels.get(), i, 0,
                                 t == 0 ? ZImageTools::Texel{float(tables.permutation[i]) / 255.0f, 0, 0, 1}
                                        : ZImageTools::Texel{tables.gradient[i][0] * 0.5f + 0.5f,
                                                             tables.gradient[i][1] * 0.5f + 0.5f, 0, 1});
            ASSERT_EQ(table->unlock(texels.get()), ZUtils::kSuccess);
            noise[t] = ZUtils::make<PlanetTest::NoiseTexture>(table);
        }
        ASSERT_EQ(clouds->setNoiseTextures(noise[0].get(), noise[1].get()), ZUtils::kSuccess);
        clouds->setPlanet(planet.get());
        clouds->setNoiseMinimum(kMinimum);
        clouds->setNoiseFrequency(kFrequency);
        clouds->setNoiseAmplitude(kAmplitude);
        clouds->setNoiseOctaves(kOctaves);
    }
    void TearDown() override
    {
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    // The map value the program gives at a point of the group's square.
    float expected(float x, float y) const
    {
        float sum = 0.0f;
        float strength = 1.0f;
        float frequency = kFrequency;
        for (uint32_t octave = 0; octave < kOctaves; ++octave) {
            sum += strength * tables.noise(x * frequency, y * frequency);
            strength *= 0.5f;
            frequency *= 2.0f;
        }
        return std::clamp(kMinimum + kAmplitude * sum, 0.0f, 1.0f);
    }

    ZScene::CScreen screen;
    ZStore::CDatabase shaders{"file://" CLOUDS_DATACREATORS_PROFILE, ZStore::ReadOnly};
    ZUtils::CSymbolManager symbols;
    Ptr<HV::CloudRenderer> clouds{HV::kCloudRendererClass};
    Ptr<HV::Planet> planet{HV::kPlanetClass};
    const PlanetTest::NoiseTables tables;
};

// The value of a 16-bit one-channel map at a texel, 0..1.
inline float valueAt(ZImageTools::Image* texels, uint32_t x, uint32_t y)
{
    uint16_t stored = 0;
    std::memcpy(&stored, texels->getData() + size_t(y) * texels->getPitch() + x * 2, 2);
    return float(stored) / 65535.0f;
}

// The map read back as a 16-bit one-channel image.
inline Ptr<ZImageTools::Image> readBack(HV::Texture* map)
{
    const auto [width, height] = map->getSize();
    Ptr<ZImageTools::PixelFormat> r16(ZImageTools::kFormatR16);
    Ptr<ZImageTools::Image> texels;
    EXPECT_EQ(r16->createImage(width, height, texels.put()), ZUtils::kSuccess);
    EXPECT_EQ(map->readBack(texels.get()), ZUtils::kSuccess);
    return texels;
}

} // namespace CloudsTest
