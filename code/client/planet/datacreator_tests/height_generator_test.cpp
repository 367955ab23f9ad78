// The height generator: pure-fault texels as shares of the fault planes, the noise
// mixed in by the displacement and noise reach, the same heights for the same seed
// (with and without the coherent noise), no planes at all, chunks below level 0, and
// the quit message stopping a run at once without an image.
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ChunkRuntimeImpl.h"
#include "CoherentNoiseGeneratorImpl.h"
#include "HeightGenerator.h"
#include "PlanetImpl.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// Runs a task in place, keeping its result.
class InPlaceContext : public HV::TaskContext {
public:
    bool isCancelled() override { return false; }
    // Nothing else runs beside the task here, so there is no handle to wait for and waiting simply
    // fails.
    ZUtils::Result wait(HV::TaskHandle*) override { return ZUtils::kFailure; }
    ZUtils::Result getResult(ZUtils::Unknown** out) override
    {
        if (!result)
            return ZUtils::kFailure;
        *out = result.get();
        // The caller receives a raw pointer with a reference of its own to release; the context
        // keeps its own reference in the member.
        result->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setResult(ZUtils::Unknown* made) override
    {
        result = made;
        return ZUtils::kSuccess;
    }
    bool isWaiting() override { return false; }

    Ptr<ZUtils::Unknown> result;
};

// A noise of constant value that records its calls.
struct NoiseCalls {
    static float constant(const ZMath::Vec4f& position, uint32_t options, uint32_t seed)
    {
        ++count;
        lastPosition = position;
        lastOptions = options;
        lastSeed = seed;
        return 0.9f;
    }
    // Sends the quit message to `hearer` on its first call. The message goes to it alone:
    // the program's task schedulers, hearing it, would stop for good, and the tests run
    // after this one would find their tasks never run.
    static float quitting(const ZMath::Vec4f& position, uint32_t options, uint32_t seed)
    {
        // The count is tested before constant() raises it, so the message goes out on the first
        // call only. A test must therefore set the count to 0 and name the hearer before it runs
        // the generator.
        if (count == 0) {
            ZMessage::CMessage quit;
            quit->setType(ZMessage::kQuitMessageType);
            quit->setInterfaceId(ZMessage::kQuitMessageInterface);
            ZMessage::CMessageManager()->send(nullptr, hearer, quit.get());
        }
        return constant(position, options, seed);
    }
    // The noise is passed as a plain function without any state argument, so its records have to
    // be static. They outlive each test, which is why tests reset the count before using it.
    static inline ZMessage::Receiver* hearer = nullptr;
    static inline uint32_t count = 0;
    static inline ZMath::Vec4f lastPosition;
    static inline uint32_t lastOptions = 0;
    static inline uint32_t lastSeed = 0;
};

class HeightGeneratorTest : public testing::Test {
protected:
    // The defaults of zero for frequency, amplitude and range give a planet whose heights come
    // from the fault planes alone.
    Ptr<HV::PlanetImpl> makePlanet(uint32_t seed, uint32_t iterations, float frequency = 0.0f, float amplitude = 0.0f,
                                   float range = 0.0f)
    {
        auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
        planet->setFractalHeight(true);
        planet->setFractalSeed(seed);
        planet->setFractalIterations(iterations);
        planet->setFractalBaseNoiseFrequency(frequency);
        planet->setFractalBaseNoiseAmplitude(amplitude);
        planet->setFractalBaseNoiseHeightRange(range);
        EXPECT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
        return planet;
    }
    Ptr<HV::HeightGenerator> makeGenerator(HV::PlanetImpl* planet, const ChunkKey& key, HV::CoherentNoise noise,
                                           uint32_t extent = kExtent)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet, key, 0u, nullptr);
        // The generator gets the planet's own planes, so a test can pass the same planes to
        // faultFraction and work out the height to expect.
        return ZUtils::make<HV::HeightGenerator>(planet, planet->getFractalPlanes(), extent, extent, format.get(),
                                                 chunk.get(), noise);
    }
    // Prepares and runs the generator; its image, or none.
    Ptr<ZImageTools::Image> generate(HV::HeightGenerator* generator, ZUtils::Result expected = ZUtils::kSuccess)
    {
        // The context lives only as long as this call. The image is queried out of it into a
        // pointer of its own, which keeps it alive for the caller.
        InPlaceContext context;
        EXPECT_EQ(generator->prepareImage(), ZUtils::kSuccess);
        EXPECT_EQ(generator->run(&context), expected);
        Ptr<ZImageTools::Image> image;
        if (context.result)
            image.query(context.result.get());
        return image;
    }
    std::vector<float> texels(ZImageTools::Image* image)
    {
        std::vector<float> out;
        for (uint32_t y = 0; y < image->getHeight(); ++y)
            for (uint32_t x = 0; x < image->getWidth(); ++x)
                out.push_back(format->readPixel(image, x, y).r);
        return out;
    }

    // 17 texels span 16 steps, so texel 16 lies exactly at coordinate 1.0 and positions are found
    // by dividing by 16.
    static constexpr uint32_t kExtent = 17;
    // One 16-bit channel.
    const Ptr<ZImageTools::PixelFormat> format{ZImageTools::kFormatR16};
};

TEST_F(HeightGeneratorTest, NoiseSettingsNearZeroLeavePureFaultsInSharesOfThePlanes)
{
    constexpr uint32_t kPlanes = 7;
    // In each case one setting is just off zero and the other two are large enough for noise. The
    // negative range shows that its size matters, not just its sign.
    const struct {
        float frequency, amplitude, range;
    } cases[] = {{0.0005f, 1.0f, 1.0f}, {1.0f, 0.0005f, 1.0f}, {1.0f, 1.0f, -0.0005f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " " << c.amplitude << " " << c.range);
        auto planet = makePlanet(3, kPlanes, c.frequency, c.amplitude, c.range);
        // A working noise function is handed over all the same, so a count that stays at 0 proves
        // that the settings kept it from being called.
        NoiseCalls::count = 0;
        const Ptr<ZImageTools::Image> image =
            generate(makeGenerator(planet.get(), {2, 0, 0, 0}, NoiseCalls::constant).get());
        ASSERT_TRUE(image);
        EXPECT_EQ(NoiseCalls::count, 0u) << "no noise";
        const std::vector<float> values = texels(image.get());
        for (float value : values) {
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 1.0f);
            // Each plane adds or takes away one share, and the sum is moved from -1..1 to 0..1.
            // With 5 of 7 planes passed, the fraction is 3/7 and the height 5/7, which times 14
            // gives 10, a whole number. The tolerance is one step of the 16-bit channel on the
            // same scale.
            const float steps = value * 2.0f * kPlanes;
            EXPECT_NEAR(steps, roundf(steps), 2.0f * kPlanes / 65535.0f) << value;
        }
        // Guards against a flat image, which could pass the checks above while the faults had no
        // effect.
        EXPECT_NE(*std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
    }
}

TEST_F(HeightGeneratorTest, NoiseIsMixedByTheDisplacementAndTheNoiseReach)
{
    auto planet = makePlanet(11, 5, 2.0f, 0.5f, 3.0f);
    NoiseCalls::count = 0;
    auto generator = makeGenerator(planet.get(), {4, 0, 0, 0}, NoiseCalls::constant);
    const Ptr<ZImageTools::Image> image = generate(generator.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(NoiseCalls::count, kExtent * kExtent) << "one octave per texel";
    EXPECT_EQ(NoiseCalls::lastOptions, 7u) << "interpolated, smoothed gradient noise";
    EXPECT_EQ(NoiseCalls::lastSeed, planet->getFractalSeed()) << "the first octave's seed";

    float minimum = 0.0f, maximum = 0.0f;
    ASSERT_EQ(planet->getDisplacementRange(&minimum, &maximum), ZUtils::kSuccess);
    // The reach is twice the height range times the amplitude, here 2 * 3 * 0.5 = 3.
    const float displacement = maximum - minimum, reach = 2.0f * 3.0f * 0.5f;
    // The octave: amplitude 0.5 times (0.9 - 0.5), scaled by 0.75.
    const float octave = 0.5f * 0.4f * 0.75f;
    // Two opposite corners and one texel off the diagonal; the last would show x and y being
    // swapped.
    for (const auto& texel : {std::pair{0u, 0u}, std::pair{16u, 16u}, std::pair{5u, 12u}}) {
        ZMath::Vec4f direction;
        generator->getDirection({float(texel.first) / 16.0f, float(texel.second) / 16.0f}, direction);
        const float fault = HV::HeightGenerator::faultFraction(planet->getFractalPlanes(), direction);
        // An average of fault and noise weighted by displacement and reach, then moved from -1..1
        // to 0..1. The noise adds 0.15 * 3 = 0.45 to the sum before the division, whatever the
        // fault.
        const float expected = (fault * displacement + octave * reach) / (displacement + reach) * 0.5f + 0.5f;
        // The tolerance is a little over one step of the 16-bit channel, about 1.5e-5.
        EXPECT_NEAR(format->readPixel(image.get(), texel.first, texel.second).r, expected, 2e-5f);
    }
    // The last texel's noise position is its direction times the frequency.
    ZMath::Vec4f corner;
    generator->getDirection({1.0f, 1.0f}, corner);
    // This relies on the texel at (16, 16) being the last one evaluated, since only the latest
    // call is recorded.
    EXPECT_NEAR(NoiseCalls::lastPosition.y, corner.y * 2.0f, 1e-6f);
}

TEST_F(HeightGeneratorTest, TheSameSeedGivesTheSameHeightsOnEveryRun)
{
    // The faults alone, then with the coherent noise mixed in.
    std::vector<float> faultsAlone;
    // The number also works as a switch: 0 clears all three noise settings, while 1 gives a
    // frequency of 3, an amplitude of 1 and a range of 2000.
    for (const float noise : {0.0f, 1.0f}) {
        SCOPED_TRACE(noise == 0.0f ? "faults" : "faults and noise");
        // Every call builds a new generator, so running the first planet twice shows that a run
        // leaves nothing behind in the planet that changes the next.
        auto heightsOf = [&](HV::PlanetImpl* planet) {
            return texels(
                generate(makeGenerator(planet, {7, 0, 0, 0}, &HV::CoherentNoiseGeneratorImpl::evaluate).get()).get());
        };
        auto first = makePlanet(5, 40, 3.0f * noise, noise, 2000.0f * noise);
        auto again = makePlanet(5, 40, 3.0f * noise, noise, 2000.0f * noise);
        auto other = makePlanet(6, 40, 3.0f * noise, noise, 2000.0f * noise);
        const std::vector<float> heights = heightsOf(first.get());
        EXPECT_EQ(heightsOf(again.get()), heights);
        EXPECT_EQ(heightsOf(first.get()), heights);
        EXPECT_NE(heightsOf(other.get()), heights);
        // The round without noise comes first and stores its heights, so the second round has
        // something to differ from.
        if (noise == 0.0f)
            faultsAlone = heights;
        else
            EXPECT_NE(heights, faultsAlone) << "the noise reaches the texels";
    }
}

TEST_F(HeightGeneratorTest, WithoutPlanesEveryTexelIsHalfway)
{
    auto planet = makePlanet(9, 0);
    ASSERT_TRUE(planet->getFractalPlanes().empty());
    const Ptr<ZImageTools::Image> image = generate(makeGenerator(planet.get(), {0, 0, 0, 0}, nullptr).get());
    ASSERT_TRUE(image);
    // A fraction of 0 becomes 0 * 0.5 + 0.5. Half of 65535 is 32767.5, which 16 bits cannot hold
    // exactly, so one step of error is allowed.
    for (float value : texels(image.get()))
        ASSERT_NEAR(value, 0.5f, 1.0f / 65535.0f) << "a fault fraction of 0";
    // The empty list is checked directly as well: with no planes to share between, the answer must
    // be a plain 0 and not a division by zero.
    EXPECT_EQ(HV::HeightGenerator::faultFraction({}, ZMath::Vec4f(0.0f, 1.0f, 0.0f, 0.0f)), 0.0f);
}

TEST_F(HeightGeneratorTest, ADirectionOnAPlaneCountsAsBehindIt)
{
    // The first three numbers are the plane's normal and the fourth its distance, so these planes
    // are y = 0.5 and x = 0. The first direction lies on both, counts as behind both and gives -1.
    // The second is in front of both and gives 1. The third is in front of one and behind the
    // other, which cancels to 0.
    const std::vector<ZMath::Vec4f> planes = {{0.0f, 1.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    EXPECT_EQ(HV::HeightGenerator::faultFraction(planes, ZMath::Vec4f(0.0f, 0.5f, 0.0f, 0.0f)), -1.0f);
    EXPECT_EQ(HV::HeightGenerator::faultFraction(planes, ZMath::Vec4f(0.6f, 0.8f, 0.0f, 0.0f)), 1.0f);
    EXPECT_EQ(HV::HeightGenerator::faultFraction(planes, ZMath::Vec4f(-0.6f, 0.8f, 0.0f, 0.0f)), 0.0f);
}

TEST_F(HeightGeneratorTest, OnlyLevelZeroChunksAreGenerated)
{
    auto planet = makePlanet(1, 4);
    // The second number of the key is the level, here 1, where the other tests of this file use 0.
    auto generator = makeGenerator(planet.get(), {0, 1, 1, 0}, nullptr);
    EXPECT_EQ(generator->prepareImage(), ZUtils::kFailure);
    InPlaceContext context;
    // Running after a failed preparation must fail as well and set no result, so a caller that
    // ignores the first failure gets no half-made image.
    EXPECT_EQ(generator->run(&context), ZUtils::kFailure) << "no image";
    EXPECT_FALSE(context.result);
}

TEST_F(HeightGeneratorTest, TheQuitMessageStopsTheRunAtOnceWithoutAnImage)
{
    auto planet = makePlanet(2, 6, 1.0f, 1.0f, 1.0f);
    NoiseCalls::count = 0;
    auto generator = makeGenerator(planet.get(), {1, 0, 0, 0}, NoiseCalls::quitting);
    // Set only once the generator exists, and cleared after the run because this raw static
    // pointer would otherwise outlive the generator.
    NoiseCalls::hearer = generator.get();
    // generate() also expects kSuccess from the run, so a stopped run is not reported as a
    // failure; the missing image is the only sign of it.
    EXPECT_FALSE(generate(generator.get()));
    NoiseCalls::hearer = nullptr;
    // A full run would call the noise 17 * 17 = 289 times.
    EXPECT_EQ(NoiseCalls::count, 1u) << "no texel after the one that heard the quit";

    ZMessage::CMessage other;
    // Only the type differs from the quit message; the interface is the same, so the generator has
    // to look at the type too.
    other->setType(2);
    other->setInterfaceId(ZMessage::kQuitMessageInterface);
    auto unstopped = makeGenerator(planet.get(), {1, 0, 0, 0}, nullptr);
    // Sent while the generator already exists but before it runs, so a generator that wrongly took
    // it for a quit would produce no image.
    ZMessage::CMessageManager()->send(nullptr, nullptr, other.get());
    EXPECT_TRUE(generate(unstopped.get())) << "only the quit message stops it";
}

} // namespace
