// The base cloud map drawn on the OpenGL device offscreen by the data creators'
// "cloud-generator" program as the build compiles it: fractal gradient noise over the
// texture group's square from the layer's noise states and noise textures, equal to
// the same noise worked out on the processor from the same tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "ChunkDouble.h"
#include "clouds/CloudRenderer.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "planet/Texture.h"
#include "planettest/NoiseTextures.h"
#include "task/Task.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zimagetools/ImageTools.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using CloudsTest::ChunkDouble;
using ZUtils::Ptr;

constexpr float kMinimum = 0.4f;
constexpr float kFrequency = 3.0f;
constexpr float kAmplitude = 0.5f;
constexpr uint32_t kOctaves = 3;

struct CloudGeneratorDrawTest : OpenGLTest::OpenGLDeviceTest {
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

TEST_F(CloudGeneratorDrawTest, TheBaseMapIsTheLayersFractalNoiseOverTheGroupsSquare)
{
    auto chunk = ZUtils::make<ChunkDouble>(2);
    Ptr<HV::Texture> map;
    Ptr<HV::TaskHandle> task;
    ASSERT_EQ(clouds->getCloudMap(chunk.get(), map.put(), task.put()), HV::kTaskNotFinished);
    ASSERT_TRUE(task);
    ASSERT_TRUE(ZTest::pollUntil([&] { return task->getStatus() != HV::kTaskNotFinished; }));
    Ptr<HV::TaskHandle> none;
    ASSERT_EQ(clouds->getCloudMap(chunk.get(), map.put(), none.put()), ZUtils::kSuccess);
    ASSERT_TRUE(map);

    Ptr<ZImageTools::PixelFormat> r16(ZImageTools::kFormatR16);
    Ptr<ZImageTools::Image> texels;
    ASSERT_EQ(r16->createImage(512, 512, texels.put()), ZUtils::kSuccess);
    ASSERT_EQ(map->readBack(texels.get()), ZUtils::kSuccess);
    auto value = [&](uint32_t x, uint32_t y) {
        uint16_t stored = 0;
        std::memcpy(&stored, texels->getData() + size_t(y) * texels->getPitch() + x * 2, 2);
        return float(stored) / 65535.0f;
    };
    float lowest = 1.0f;
    float highest = 0.0f;
    int differences = 0;
    for (uint32_t y = 0; y < 512; y += 37) {
        for (uint32_t x = 0; x < 512; x += 41) {
            const float got = value(x, y);
            lowest = std::min(lowest, got);
            highest = std::max(highest, got);
            if (std::fabs(got - expected((x + 0.5f) / 512.0f, (y + 0.5f) / 512.0f)) > 0.002f)
                ++differences;
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(highest - lowest, 0.2f) << "the noise varies over the map";
}

} // namespace
