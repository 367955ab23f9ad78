// The planet's fractal height maps: the corner chunks recorded for them, requests
// refused outside the level-0 chunks of its groups, one task per group made on the threaded scheduler and handed back until its
// map is taken in, the texels' heights from the planes, the planes freed once every
// group has its map, and the reset.
#include <gtest/gtest.h>

#include <math.h>

#include "ChunkRuntimeImpl.h"
#include "CoherentNoiseGeneratorImpl.h"
#include "HeightGenerator.h"
#include "NoiseBase.h"
#include "PlanetImpl.h"
#include "task/Scheduler.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// Each test gets a planet with fractal heights from seed 1 and 8 planes, its root nodes built.
// Maps are made by tasks on the threaded scheduler, which move on only while it is ticked, so a
// test asks for a map, ticks until the task has ended and asks again to take the map in.
class FractalHeights : public testing::Test {
protected:
    static void SetUpTestSuite() { ZTest::shutDownWorkQueueAtEnd(); }

    FractalHeights()
    {
        planet = ZUtils::make<HV::PlanetImpl>(nullptr);
        // The fractal settings come before buildRootNodes, after which the planes are drawn and
        // the corner chunks recorded.
        planet->setFractalHeight(true);
        planet->setFractalSeed(1);
        planet->setFractalIterations(8);
        EXPECT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
    }
    Ptr<HV::ChunkRuntime> runtime(const ChunkKey& key)
    {
        return ZTest::make<HV::ChunkRuntimeImpl>(nullptr, key, 0, nullptr);
    }
    // Ticks the threaded scheduler (as the engine does) until the task has ended.
    bool tickUntilEnded(HV::TaskHandle* task)
    {
        Ptr<ZMessage::TickListener> ticked;
        ticked.query(Ptr<HV::Scheduler>(HV::kThreadedSchedulerClass).get());
        // Gives false if the scheduler takes no ticks or the wait runs out. An ended task may have
        // failed; the callers find out when they ask for the map.
        return ticked && ZTest::pollUntil([&] {
                   ticked->tick(nullptr, 0, 0.0f);
                   return task->getStatus() != HV::kTaskNotFinished;
               });
    }

    Ptr<HV::PlanetImpl> planet;
};

TEST_F(FractalHeights, TheLevelOneChunksOfEveryGroupAreFirstExtrapolatedInListTwo)
{
    Ptr<HV::PlanetFirstExtrapolatedMap> map;
    ASSERT_EQ(planet->getFirstExtrapolatedMap(map.put()), ZUtils::kSuccess);
    for (uint32_t group = 0; group < 10; ++group) {
        EXPECT_EQ(map->find(2, {group, 1, 1, 0}), ZUtils::kSuccess) << group;
        // At level 5, x = 31 lies under x = 31 >> 4 = 1 at level 1, so the lookup has to climb to
        // the recorded chunk.
        EXPECT_EQ(map->find(2, {group, 5, 31, 0}), ZUtils::kSuccess) << "a descendant";
        EXPECT_EQ(map->find(0, {group, 1, 1, 0}), ZUtils::kFalse) << "only list 2";
    }
    // A planet without fractal heights goes through the same build and records nothing in list 2.
    auto plain = ZUtils::make<HV::PlanetImpl>(nullptr);
    ASSERT_EQ(plain->buildRootNodes(), ZUtils::kSuccess);
    ASSERT_EQ(plain->getFirstExtrapolatedMap(map.put()), ZUtils::kSuccess);
    EXPECT_EQ(map->find(2, {0, 1, 0, 0}), ZUtils::kFalse) << "no fractal height";
}

TEST_F(FractalHeights, PlanesAreUnitNormalsWithOffsetsInHalfARangeAndFollowTheSeed)
{
    // Only seed 1 has its first plane written down; the other seeds are held to the general rules
    // and to being different.
    struct Case {
        uint32_t seed;
        float first[4]; // the first plane, where it is known
        bool known;
    };
    std::vector<std::vector<ZMath::Vec4f>> drawn;
    for (const Case& c :
         {Case{1, {-0.4713f, -0.6227f, -0.6246f, 0.4002f}, true}, Case{2, {}, false}, Case{0xFFFFFFFFu, {}, false}}) {
        SCOPED_TRACE(c.seed);
        // Asks for 6 planes where the planet already holds 8: the new ones replace the old and are
        // not added to them.
        ASSERT_EQ(planet->generateFractalPlanes(6, c.seed), ZUtils::kSuccess);
        // A copy, because the planes are drawn again below and the first draw is needed for
        // comparison.
        std::vector<ZMath::Vec4f> planes = planet->getFractalPlanes();
        ASSERT_EQ(planes.size(), 6u);
        for (const ZMath::Vec4f& plane : planes) {
            EXPECT_NEAR(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z, 1.0f, 1e-5f);
            // The range is half open: -0.5 can occur, 0.5 cannot.
            EXPECT_GE(plane.w, -0.5f);
            EXPECT_LT(plane.w, 0.5f);
        }
        // The known values are given to four decimals, so the tolerance is half a unit of the last
        // one.
        for (int i = 0; c.known && i < 4; ++i)
            EXPECT_NEAR(planes[0][i], c.first[i], 5e-5f) << i;
        planet->generateFractalPlanes(6, c.seed);
        EXPECT_EQ(planet->getFractalPlanes()[5].x, planes[5].x) << "the same seed, the same planes";
        // Each seed is compared with all those before it, not just with the last.
        for (const std::vector<ZMath::Vec4f>& other : drawn)
            EXPECT_NE(other[0].x, planes[0].x) << "another seed, other planes";
        drawn.push_back(planes);
    }
}

TEST_F(FractalHeights, OnlyLevelZeroChunksOfTheGroupsHaveMaps)
{
    struct Case {
        ChunkKey key;
        ZUtils::Result result;
    };
    // The first key is a valid group at level 1, the second a level-0 chunk of group 10, one past
    // the last group, 9. Both leave the map and the task empty.
    for (const Case& c : {Case{{0, 1, 0, 0}, ZUtils::kFailure}, Case{{10, 0, 0, 0}, ZUtils::kFailure}}) {
        Ptr<ZImageTools::Image> map;
        Ptr<HV::TaskHandle> task;
        EXPECT_EQ(planet->getFractalHeightMap(runtime(c.key).get(), map.put(), task.put()), c.result);
        EXPECT_FALSE(map);
        EXPECT_FALSE(task);
    }
}

TEST_F(FractalHeights, TheTaskIsHandedOutUntilItsMapIsTakenInAndTexelsFollowThePlanes)
{
    auto group0 = runtime({0, 0, 0, 0});
    Ptr<ZImageTools::Image> map;
    Ptr<HV::TaskHandle> task, again;
    // The first request succeeds with a task and no map, so success alone does not mean that the
    // map is there.
    ASSERT_EQ(planet->getFractalHeightMap(group0.get(), map.put(), task.put()), ZUtils::kSuccess);
    ASSERT_TRUE(task);
    EXPECT_FALSE(map);
    // Asking again starts no second task: the one under way is handed back, with a result that
    // says it is still unfinished.
    EXPECT_EQ(planet->getFractalHeightMap(group0.get(), map.put(), again.put()), ZUtils::kWorkNotFinished);
    EXPECT_EQ(again.get(), task.get());
    EXPECT_EQ(planet->resetFractalHeight(), ZUtils::kFailure) << "a map is being made";

    ASSERT_TRUE(tickUntilEnded(task.get()));
    // This request is what takes the finished map into the planet; the end of the task alone does
    // not.
    ASSERT_EQ(planet->getFractalHeightMap(group0.get(), map.put(), again.put()), ZUtils::kSuccess);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getWidth(), 512u);
    EXPECT_EQ(map->getHeight(), 512u);

    // Texel (511, 511) of group 0 is the north pole, (0, 0) its opposite corner.
    const std::vector<ZMath::Vec4f>& planes = planet->getFractalPlanes();
    // The planes are still there to compare with, as only one of the ten groups has its map.
    ASSERT_EQ(planes.size(), 8u);
    Ptr<ZImageTools::PixelFormat> format;
    ASSERT_EQ(map->getPixelFormat(format.put()), ZUtils::kSuccess);
    ZMath::Vec4f pole(0.0f, 1.0f, 0.0f, 0.0f), corner;
    ASSERT_EQ(planet->getSpherePoint({0.0f, 0.0f}, {0, 0, 0, 0}, &corner), ZUtils::kSuccess);
    // The fraction is moved from -1..1 to 0..1 for storing: -1 becomes 0, 0 becomes 0.5 and 1
    // becomes 1.
    EXPECT_NEAR(format->readPixel(map.get(), 511, 511).r,
                (HV::HeightGenerator::faultFraction(planes, pole) + 1.0f) / 2.0f, 1e-4f);
    EXPECT_NEAR(format->readPixel(map.get(), 0, 0).r,
                (HV::HeightGenerator::faultFraction(planes, corner) + 1.0f) / 2.0f, 1e-4f);
}

TEST_F(FractalHeights, PlanesGoOnceEveryGroupHasItsMapAndAResetMakesThemAgain)
{
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatR16);
    ASSERT_EQ(planet->getFractalPlanes().size(), 8u);
    // Small 4 x 4 maps are stored directly, without tasks. The planes have to last through group 8
    // and go with group 9, the tenth map.
    for (uint32_t group = 0; group < 10; ++group) {
        Ptr<ZImageTools::Image> stored;
        ASSERT_EQ(format->createImage(4, 4, stored.put()), ZUtils::kSuccess);
        planet->storeFractalHeightMap(group, stored.get());
        EXPECT_EQ(planet->hasFractalPlanes(), group < 9) << group;
    }
    auto group3 = runtime({3, 0, 0, 0});
    Ptr<ZImageTools::Image> map;
    Ptr<HV::TaskHandle> task;
    ASSERT_EQ(planet->getFractalHeightMap(group3.get(), map.put(), task.put()), ZUtils::kSuccess);
    ASSERT_TRUE(map) << "kept";
    // The width of 4 shows that this is the stored map and not one made from the planes.
    EXPECT_EQ(map->getWidth(), 4u);
    EXPECT_FALSE(task);

    // Allowed here because no map is being made; with a task under way the reset is refused.
    ASSERT_EQ(planet->resetFractalHeight(), ZUtils::kSuccess);
    ASSERT_EQ(planet->getFractalHeightMap(group3.get(), map.put(), task.put()), ZUtils::kSuccess);
    EXPECT_FALSE(map) << "made again";
    ASSERT_TRUE(task);
    EXPECT_TRUE(planet->hasFractalPlanes()) << "drawn again from the seed";
    ASSERT_TRUE(tickUntilEnded(task.get()));
    ASSERT_EQ(planet->getFractalHeightMap(group3.get(), map.put(), task.put()), ZUtils::kSuccess);
    ASSERT_TRUE(map);
    // 512 and no longer 4: the map was made anew from the planes.
    EXPECT_EQ(map->getWidth(), 512u);
}

TEST_F(FractalHeights, BaseNoiseSettingsMixTheCoherentNoiseIntoTheFaults)
{
    // Displacement range 500 km and 2 x range x amplitude 500 km: faults and noise weigh half each.
    ASSERT_EQ(planet->setFractalBaseNoiseFrequency(2.3f), ZUtils::kSuccess);
    ASSERT_EQ(planet->setFractalBaseNoiseAmplitude(1.0f), ZUtils::kSuccess);
    ASSERT_EQ(planet->setFractalBaseNoiseHeightRange(250000.0f), ZUtils::kSuccess);
    const ChunkKey key{2, 0, 0, 0};
    auto chunk = runtime(key);
    Ptr<ZImageTools::Image> map;
    Ptr<HV::TaskHandle> task;
    ASSERT_EQ(planet->getFractalHeightMap(chunk.get(), map.put(), task.put()), ZUtils::kSuccess);
    ASSERT_TRUE(tickUntilEnded(task.get()));
    ASSERT_EQ(planet->getFractalHeightMap(chunk.get(), map.put(), task.put()), ZUtils::kSuccess);
    ASSERT_TRUE(map);
    Ptr<ZImageTools::PixelFormat> format;
    ASSERT_EQ(map->getPixelFormat(format.put()), ZUtils::kSuccess);

    // Built after the settings above, from the same planet and chunk, so that it works out the
    // noise that the task mixed in.
    const HV::NoiseBase noise(planet.get(), key, &HV::CoherentNoiseGeneratorImpl::evaluate);
    float largestNoise = 0.0f;
    for (const auto& [x, y] : {std::pair{0u, 0u}, {511u, 511u}, {200u, 300u}, {450u, 17u}}) {
        ZMath::Vec4f direction;
        // Texels 0 to 511 are spread over 0 to 1 with both edges included, hence the division by
        // 511 and not 512.
        noise.getDirection({float(x) / 511.0f, float(y) / 511.0f}, direction);
        const float n = noise.octaveNoise(direction);
        largestNoise = std::max(largestNoise, fabsf(n));
        const float fault = HV::HeightGenerator::faultFraction(planet->getFractalPlanes(), direction);
        // The two halves are added before the move to 0..1: a fault of 0.2 and a noise of 0.1 give
        // (0.1 + 0.05 + 1) / 2 = 0.575.
        EXPECT_NEAR(format->readPixel(map.get(), x, y).r, (fault * 0.5f + n * 0.5f + 1.0f) / 2.0f, 1e-4f)
            << x << ", " << y;
    }
    // If the noise were 0 at all four texels, the comparisons above would pass without showing
    // that it is mixed in.
    EXPECT_GT(largestNoise, 0.01f) << "the noise reaches the texels";
}

} // namespace
