// The base cloud map drawn on the OpenGL device offscreen by the data creators'
// "cloud-generator" program as the build compiles it: fractal gradient noise over the
// texture group's square from the layer's noise states and noise textures, equal to
// the same noise worked out on the processor from the same tables.
#include <gtest/gtest.h>

#include <cmath>

#include "ChunkDouble.h"
#include "CloudDrawing.h"
#include "task/Task.h"
#include "ztest/TestSupport.h"

namespace {

using CloudsTest::ChunkDouble;
using CloudGeneratorDrawTest = CloudsTest::CloudDrawingTest;
using ZUtils::Ptr;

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

    const Ptr<ZImageTools::Image> texels = CloudsTest::readBack(map.get());
    ASSERT_TRUE(texels);
    float lowest = 1.0f;
    float highest = 0.0f;
    int differences = 0;
    for (uint32_t y = 0; y < 512; y += 37) {
        for (uint32_t x = 0; x < 512; x += 41) {
            const float got = CloudsTest::valueAt(texels.get(), x, y);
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
