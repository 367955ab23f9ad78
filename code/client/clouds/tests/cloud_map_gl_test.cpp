// The base cloud map of a texture group made on the OpenGL device offscreen: the first
// requests answer with the one task making it, the task draws the data-creators
// profile's "cloud-generator" (a test ramp) over a 512 x 512 map of one 16-bit channel
// with the layer's states, and the layer then answers with the map and its height
// range; a rebuild starts a new task, and a task cancelled before it ran gives no map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "ChunkDouble.h"
#include "clouds/CloudRenderer.h"
#include "planet/Planet.h"
#include "planet/Texture.h"
#include "task/Task.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zimagetools/ImageTools.h"
#include "zrender/ShaderProfile.h"
#include "zrendertoolstest/CompileProfile.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using CloudsTest::ChunkDouble;
using ZUtils::Ptr;

struct CloudMapDrawTest : OpenGLTest::OpenGLDeviceTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_TRUE(screen && shaders && clouds && planet);
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        // The shaders spell the layer's states by their CLOUD names.
        Ptr<ZUtils::SymbolProvider> cloudSymbols(HV::kCLOUDSymbolProviderClass);
        ASSERT_TRUE(cloudSymbols);
        cloudSymbols->addSymbols(ZUtils::CSymbolManager().get());
        ASSERT_TRUE(
            ZRenderToolsTest::compileProfile(CLOUDS_TEST_DATA "/cloud-generator-glsl.profile", shaders.get(), profile));
        clouds->setPlanet(planet.get());
        clouds->setNoiseAmplitude(0.5f);
    }
    void TearDown() override
    {
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    // Asks for the group's map until its task ends: the map, or null when the task
    // ended without one.
    Ptr<HV::Texture> waitForMap(HV::ChunkRuntime* chunk)
    {
        Ptr<HV::Texture> map;
        Ptr<HV::TaskHandle> task;
        if (clouds->getCloudMap(chunk, map.put(), task.put()) == ZUtils::kSuccess)
            return map;
        EXPECT_TRUE(task);
        if (!task)
            return nullptr;
        EXPECT_TRUE(ZTest::pollUntil([&] { return task->getStatus() != HV::kTaskNotFinished; }));
        Ptr<HV::TaskHandle> again;
        if (clouds->getCloudMap(chunk, map.put(), again.put()) == ZUtils::kSuccess)
            return map;
        return nullptr;
    }

    ZScene::CScreen screen;
    Ptr<ZStore::Database> shaders{ZStore::CMemoryDatabase::kCLSID};
    Ptr<ZRender::ShaderProfile> profile;
    Ptr<HV::CloudRenderer> clouds{HV::kCloudRendererClass};
    Ptr<HV::Planet> planet{HV::kPlanetClass};
};

TEST_F(CloudMapDrawTest, TheGroupsMapIsDrawnOnceAndKeptUntilARebuild)
{
    auto chunk = ZUtils::make<ChunkDouble>(1);
    Ptr<HV::Texture> map;
    Ptr<HV::TaskHandle> first, second;
    ASSERT_EQ(clouds->getCloudMap(chunk.get(), map.put(), first.put()), HV::kTaskNotFinished);
    ASSERT_EQ(clouds->getCloudMap(chunk.get(), map.put(), second.put()), HV::kTaskNotFinished);
    EXPECT_FALSE(map);
    EXPECT_EQ(first.get(), second.get()) << "one task per group";

    map = waitForMap(chunk.get());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getSize(), std::make_pair(512u, 512u));
    int64_t low = 0, high = 0;
    ASSERT_EQ(map->getHeightRange(&low, &high), ZUtils::kSuccess);
    EXPECT_EQ(low, 200000000);
    EXPECT_EQ(high, 220000000);
    // The ramp: 0.25 + 0.5 x at the texel's middle, in 16 bits.
    Ptr<ZImageTools::PixelFormat> r16(ZImageTools::kFormatR16);
    Ptr<ZImageTools::Image> texels;
    ASSERT_EQ(r16->createImage(512, 512, texels.put()), ZUtils::kSuccess);
    ASSERT_EQ(map->readBack(texels.get()), ZUtils::kSuccess);
    for (const uint32_t x : {0u, 100u, 511u}) {
        for (const uint32_t y : {0u, 511u}) {
            uint16_t value = 0;
            std::memcpy(&value, texels->getData() + size_t(y) * texels->getPitch() + x * 2, 2);
            const double expected = (0.25 + 0.5 * (x + 0.5) / 512.0) * 65535.0;
            EXPECT_NEAR(value, expected, 70.0) << x << ", " << y;
        }
    }

    Ptr<HV::Texture> kept;
    Ptr<HV::TaskHandle> none;
    ASSERT_EQ(clouds->getCloudMap(chunk.get(), kept.put(), none.put()), ZUtils::kSuccess);
    EXPECT_EQ(kept.get(), map.get()) << "the same map until a rebuild";
    EXPECT_FALSE(none);

    ASSERT_EQ(clouds->rebuildCloudMaps(), ZUtils::kSuccess);
    Ptr<HV::TaskHandle> rebuilt;
    EXPECT_EQ(clouds->getCloudMap(chunk.get(), kept.put(), rebuilt.put()), HV::kTaskNotFinished);
    EXPECT_NE(rebuilt.get(), first.get());
    Ptr<HV::Texture> remade = waitForMap(chunk.get());
    ASSERT_TRUE(remade);
    EXPECT_NE(remade.get(), map.get());
}

TEST_F(CloudMapDrawTest, ATaskCancelledBeforeItRanGivesNoMap)
{
    auto chunk = ZUtils::make<ChunkDouble>(0);
    Ptr<HV::Texture> map;
    Ptr<HV::TaskHandle> cancelled;
    ASSERT_EQ(clouds->getCloudMap(chunk.get(), map.put(), cancelled.put()), HV::kTaskNotFinished);
    ASSERT_EQ(clouds->rebuildCloudMaps(), ZUtils::kSuccess);
    EXPECT_TRUE(ZTest::pollUntil([&] { return cancelled->getStatus() != HV::kTaskNotFinished; }));
    EXPECT_TRUE(ZUtils::failed(cancelled->getStatus()));
    Ptr<HV::TaskHandle> next;
    EXPECT_EQ(clouds->getCloudMap(chunk.get(), map.put(), next.put()), HV::kTaskNotFinished)
        << "the cancelled task delivered nothing";
    EXPECT_FALSE(map);
    EXPECT_TRUE(waitForMap(chunk.get()));
}

} // namespace
