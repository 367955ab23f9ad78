// The noise map maker: its octave settings and stored form, the chunk's quarter of its
// parent, and on the OpenGL device the level-0 map against the same noise worked out
// here, a finer map made from its parent's, the maximum level and the height-noise
// map's range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ChunkMapMade.h"
#include "DataCreatorsDrawing.h"
#include "GPUNoiseMapMaker.h"
#include "MakerStore.h"
#include "NoiseBase.h"
#include "PlanetImpl.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetTextureCache.h"
#include "planettest/NoiseTextures.h"
#include "zio/BinaryCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using PlanetTest::Texel;
using ZMath::Vec4f;
using ZUtils::Ptr;

// Maps made through the fixture are square with this side, so texel (x, y) is entry y * 16 + x of
// what texelsOf returns. A finer map has the same side as its parent's, which is why it shows a
// quarter of it at twice the scale.
constexpr uint32_t kNoiseSide = 16;
// A map name the texture cache keeps.
constexpr uint32_t kNoiseName = 0x1000077;

// Runs the same checks over five setter and getter pairs through pointers to members. The maker is
// fresh, so the first values read are the ones it is constructed with.
TEST(NoiseMapMaker, OctaveSettersTakeOctavesZeroToThreeOnly)
{
    auto maker = ZUtils::make<HV::GPUNoiseMapMakerImpl>();
    using Set = ZUtils::Result (HV::GPUNoiseMapMakerImpl::*)(float, uint32_t);
    using Get = float (HV::GPUNoiseMapMakerImpl::*)(uint32_t);
    // `made` holds the constructed values by octave. Frequencies grow as 25 * (octave + 1) and 330
    // * (octave + 1), while the detail amplitude falls as 0.31 / (octave + 1), so octave 2 has
    // about 0.1033.
    const struct {
        const char* what;
        Set set;
        Get get;
        Vec4f made;
    } cases[] = {
        {"amplitude", &HV::GPUNoiseMapMakerImpl::setAmplitude, &HV::GPUNoiseMapMakerImpl::getAmplitude, {1, 1, 1, 1}},
        {"frequency",
         &HV::GPUNoiseMapMakerImpl::setFrequency,
         &HV::GPUNoiseMapMakerImpl::getFrequency,
         {25, 50, 75, 100}},
        {"detail amplitude",
         &HV::GPUNoiseMapMakerImpl::setDetailAmplitude,
         &HV::GPUNoiseMapMakerImpl::getDetailAmplitude,
         {0.31f, 0.155f, 0.31f / 3.0f, 0.0775f}},
        {"detail frequency",
         &HV::GPUNoiseMapMakerImpl::setDetailFrequency,
         &HV::GPUNoiseMapMakerImpl::getDetailFrequency,
         {330, 660, 990, 1320}},
        {"detail scale",
         &HV::GPUNoiseMapMakerImpl::setDetailScale,
         &HV::GPUNoiseMapMakerImpl::getDetailScale,
         {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The constructed values have to be read before the setter below changes octave 3.
        for (uint32_t octave = 0; octave < 4; ++octave)
            EXPECT_FLOAT_EQ((maker.get()->*c.get)(octave), c.made[int(octave)]) << octave;
        EXPECT_EQ((maker.get()->*c.set)(7.5f, 3), ZUtils::kSuccess);
        EXPECT_EQ((maker.get()->*c.get)(3), 7.5f);
        // Octave 4 is the first one out of range: the setter refuses it with kInvalidData, and the
        // getter answers 0 instead of a stored value.
        EXPECT_EQ((maker.get()->*c.set)(9.0f, 4), ZUtils::kInvalidData);
        EXPECT_EQ((maker.get()->*c.get)(4), 0.0f);
        // Neither the accepted write to octave 3 nor the refused one to octave 4 may have touched
        // the other octaves. Octave 3 is left out because it now holds 7.5.
        for (uint32_t octave = 0; octave < 3; ++octave)
            EXPECT_FLOAT_EQ((maker.get()->*c.get)(octave), c.made[int(octave)]) << "unchanged " << octave;
    }
    EXPECT_EQ(maker->getMaxLevel(), 1024u);
}

// Only the lowest bit of x and of y decides the quarter: an odd x gives an offset of 0.5 across,
// an odd y an offset of 0.5 along the other axis.
TEST(NoiseMapMaker, AChunkLiesInTheQuarterOfItsParentThatItsOddIndicesName)
{
    // Keys are group, level, x, y; rectangles are offset, then size. For {2, 4, 3, 6}, x = 3 is
    // odd and y = 6 is even, which gives offset (0.5, 0) and size (0.5, 0.5).
    const struct {
        ChunkKey key;
        Vec4f rect;
    } cases[] = {{{0, 1, 0, 0}, {0, 0, 0.5f, 0.5f}},
                 {{2, 4, 3, 6}, {0.5f, 0, 0.5f, 0.5f}},
                 {{9, 7, 10, 21}, {0, 0.5f, 0.5f, 0.5f}},
                 {{5, 12, 4095, 4095}, {0.5f, 0.5f, 0.5f, 0.5f}}};
    for (const auto& c : cases)
        EXPECT_EQ(HV::GPUNoiseMapMakerTask::parentRect(c.key), c.rect) << c.key.x << ", " << c.key.y;
}

// Writes one maker in both stored versions and reads each into a new maker, so a difference
// between the copies can come only from the version.
TEST(NoiseMapMaker, TheMaximumLevelIsReadFromVersionTwoOn)
{
    auto maker = ZUtils::make<HV::GPUNoiseMapMakerImpl>();
    ASSERT_EQ(maker->setMaxLevel(10), ZUtils::kSuccess);
    ASSERT_EQ(maker->setFrequency(3.0f, 1), ZUtils::kSuccess);
    // Width and height differ on purpose of the check below: were they swapped in the stored form,
    // 32 by 16 would come back as 16 by 32.
    ASSERT_EQ(maker->setDestination(kNoiseName, HV::kChunkMapsCategory, 32, 16, nullptr), ZUtils::kSuccess);
    for (uint32_t version : {1u, 2u}) {
        SCOPED_TRACE(version);
        // The same persist call serves writing and reading; the codec handed to it decides the
        // direction. The version must match on both sides.
        const std::string bytes = ZIOTest::writeFields(
            ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return maker->persist(codec, version); });
        // A new maker for each version, so a field that the stream lacks shows its constructed
        // value and not one left from the pass before.
        auto copy = ZUtils::make<HV::GPUNoiseMapMakerImpl>();
        ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                      [&](ZIO::Codec* codec) { return copy->persist(codec, version); }),
                  ZUtils::kSuccess);
        // Version 1 carries no maximum level, so the copy stays at 1024 although the maker written
        // had 10.
        EXPECT_EQ(copy->getMaxLevel(), version == 1 ? 1024u : 10u);
        EXPECT_EQ(copy->getFrequency(1), 3.0f);
        EXPECT_EQ(copy->getDestinationName(), kNoiseName);
        EXPECT_EQ(std::make_pair(copy->getGPU().width, copy->getGPU().height), std::make_pair(32u, 16u));
    }
}

// Supplies a planet with its root nodes, a maker with known octaves, and the noise both as
// textures for the device and as tables for working out the expected texels.
class NoiseMapDrawing : public PlanetTest::DataCreatorsDrawing {
protected:
    NoiseMapDrawing()
    {
        EXPECT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
        // The store is given the very maker that the tests configure, not a second one with
        // settings of its own.
        planet->setChunkStore(
            ZUtils::make<PlanetTest::MakerStore>(std::vector<Ptr<HV::AssetMaker>>{Ptr<HV::AssetMaker>(maker.get())})
                .get());
        EXPECT_EQ(maker->setDestination(kNoiseName, HV::kChunkMapsCategory, kNoiseSide, kNoiseSide, rgba.get()),
                  ZUtils::kSuccess);
        const Ptr<ZImageTools::PixelFormat> floats(ZImageTools::kFormatRGBA32F);
        // Tables and textures are filled by one call, so that the values worked out here and those
        // drawn on the device come from the same noise.
        PlanetTest::makeNoiseTextures(tables, floats.get(), noise);
        maker->setNoiseTextures(noise[0].get(), noise[1].get());
        // Replaces the constructed octaves, whose lowest frequency is 25, by a series that starts
        // at 1.5. The frequency doubles and the amplitude halves from one octave to the next; the
        // amplitudes add up to 1.875.
        const float amplitudes[4] = {1.0f, 0.5f, 0.25f, 0.125f}, frequencies[4] = {1.5f, 3.0f, 6.0f, 12.0f};
        for (uint32_t octave = 0; octave < 4; ++octave) {
            maker->setAmplitude(amplitudes[octave], octave);
            maker->setFrequency(frequencies[octave], octave);
        }
    }
    // Runs before the members are destroyed, so the planet lets go of the store while planet and
    // maker still exist.
    ~NoiseMapDrawing() override { planet->setChunkStore(nullptr); }

    // The chunk's noise map made to its end; the result of the making.
    ZUtils::Result make(const ChunkKey& key, Ptr<HV::Texture>& map, uint32_t name = kNoiseName)
    {
        // The name has to be the maker's destination name. A test that sets another destination
        // must pass that name too, as the height-noise test does.
        return PlanetTest::makeChunkMap(planet.get(), maker.get(), key, name, map);
    }

    // These initialisers run before the constructor body, which already uses the planet, the maker
    // and the format.
    Ptr<HV::PlanetImpl> planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    Ptr<HV::GPUNoiseMapMakerImpl> maker = ZUtils::make<HV::GPUNoiseMapMakerImpl>();
    Ptr<ZImageTools::PixelFormat> rgba{ZImageTools::kFormatRGBA8};
    PlanetTest::NoiseTables tables;
    Ptr<ZRender::Texture> noise[2];
};

TEST_F(NoiseMapDrawing, LevelZeroIsTheOctavesOfTheChunksDirectionsInEachChannel)
{
    // A level-0 chunk has no parent, so its map comes from the noise octaves alone and can be
    // worked out texel by texel.
    const ChunkKey key{4, 0, 0, 0};
    Ptr<HV::Texture> map;
    ASSERT_EQ(make(key, map), ZUtils::kSuccess);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getSize(), std::make_pair(kNoiseSide, kNoiseSide));
    const std::vector<Texel> texels = texelsOf(map.get());
    writeSideBySide({texels}, kNoiseSide, 8, "noise-map-level-0.png");

    const HV::NoiseBase placement(planet.get(), key, nullptr);
    // Counts the channels that are off, so that a map wrong throughout reports five of them and
    // not up to 1024.
    int wrong = 0;
    float lowest = 1.0f, highest = 0.0f;
    for (uint32_t y = 0; y < kNoiseSide; ++y)
        for (uint32_t x = 0; x < kNoiseSide; ++x) {
            Vec4f d;
            // Directions are taken at texel centres: x = 0 lies at 0.5 / 16 = 0.03125 across the
            // chunk, not at its edge.
            placement.getDirection({(float(x) + 0.5f) / float(kNoiseSide), (float(y) + 0.5f) / float(kNoiseSide)}, d);
            for (int channel = 0; channel < 4; ++channel) {
                // The channels read the same noise at shifted places. Channel 2, for example, adds
                // 34.62 to all three coordinates before the frequency is applied.
                const float shift = float(channel) * 17.31f;
                float sum = 0.0f;
                for (uint32_t i = 0; i < 4; ++i) {
                    const float f = maker->getFrequency(i);
                    sum +=
                        maker->getAmplitude(i) * tables.noise((d.x + shift) * f, (d.y + shift) * f, (d.z + shift) * f);
                }
                // The sum is centred on 0.5 and scaled by 0.25. With noise between -1 and 1 it
                // would stay within 0.5 plus or minus 0.47; the clamp matches what an 8-bit
                // channel can hold.
                const float expected = std::clamp(0.5f + 0.25f * sum, 0.0f, 1.0f);
                lowest = std::min(lowest, expected);
                highest = std::max(highest, expected);
                const float got = float(texels[y * kNoiseSide + x][size_t(channel)]) / 255.0f;
                // Allows two and a half steps of eight bits. The counter goes up only for a texel
                // outside that, because && stops at the first false operand.
                if (std::fabs(got - expected) > 2.5f / 255.0f && ++wrong <= 5)
                    ADD_FAILURE() << "texel (" << x << ", " << y << ") channel " << channel << ": " << got
                                  << " against " << expected;
            }
        }
    // Guards the comparison itself: a nearly constant expectation would say little about the
    // directions or the octaves.
    EXPECT_GT(highest - lowest, 0.2f) << "the noise varies over the chunk";
}

TEST_F(NoiseMapDrawing, AFinerMapIsItsParentsQuarterEnlargedWithDetailAdded)
{
    const ChunkKey parentKey{4, 0, 0, 0}, key{4, 1, 1, 0};
    Ptr<HV::Texture> parentMap;
    ASSERT_EQ(make(parentKey, parentMap), ZUtils::kSuccess);
    ASSERT_TRUE(parentMap);
    const std::vector<Texel> parent = texelsOf(parentMap.get());
    // How far the texels lie outside the least and the most of the four parent texels
    // around their places in the chunk's quarter: not at all (within rounding) without
    // detail, whatever the parent's filtering; farther off with detail.
    auto outsideParent = [&](const ChunkKey& chunk, const std::vector<Texel>& texels) {
        // The quarter is in fractions of the parent's map, so the places below are found there and
        // then turned into parent texels.
        const Vec4f quarter = HV::GPUNoiseMapMakerTask::parentRect(chunk);
        float farthest = 0.0f;
        for (uint32_t y = 0; y < kNoiseSide; ++y)
            for (uint32_t x = 0; x < kNoiseSide; ++x) {
                // Gives the place in parent texels, with whole numbers at texel centres. For an x
                // offset of 0.5, x = 0 gives (0.5 + 0.5 / 32) * 16 - 0.5 = 7.75, so it lies
                // between parent texels 7 and 8.
                const float u = (quarter.x + (float(x) + 0.5f) / float(2 * kNoiseSide)) * float(kNoiseSide) - 0.5f;
                const float v = (quarter.y + (float(y) + 0.5f) / float(2 * kNoiseSide)) * float(kNoiseSide) - 0.5f;
                // At an offset of 0 the first place is -0.25, whose floor is -1. It is raised to 0
                // before the cast, since converting a negative float to an unsigned integer is
                // undefined.
                const uint32_t x0 = uint32_t(std::max(0.0f, std::floor(u))),
                               y0 = uint32_t(std::max(0.0f, std::floor(v)));
                // At the far edge x = 15 gives 15.25, so the second neighbour would be 16; it is
                // held at 15, the last texel.
                const uint32_t x1 = std::min(x0 + 1, kNoiseSide - 1), y1 = std::min(y0 + 1, kNoiseSide - 1);
                for (size_t c = 0; c < 4; ++c) {
                    const uint8_t corners[4] = {parent[y0 * kNoiseSide + x0][c], parent[y0 * kNoiseSide + x1][c],
                                                parent[y1 * kNoiseSide + x0][c], parent[y1 * kNoiseSide + x1][c]};
                    const float got = texels[y * kNoiseSide + x][c];
                    const float low = *std::min_element(corners, corners + 4);
                    const float high = *std::max_element(corners, corners + 4);
                    // Both differences are negative or zero for a texel within the bounds, so the
                    // result stays 0 unless one lies outside. It is in steps of eight bits.
                    farthest = std::max({farthest, low - got, got - high});
                }
            }
        return farthest;
    };

    Ptr<HV::Texture> detailed;
    ASSERT_EQ(make(key, detailed), ZUtils::kSuccess);
    ASSERT_TRUE(detailed);
    const std::vector<Texel> withDetail = texelsOf(detailed.get());
    // The detail octaves still have their constructed values here, as the fixture sets only the
    // main ones.
    EXPECT_GT(outsideParent(key, withDetail), 10.0f) << "the detail noise is added";

    for (uint32_t octave = 0; octave < 4; ++octave)
        maker->setDetailAmplitude(0.0f, octave);
    // A sibling of the first chunk: both have indices that halve to (0, 0), so `parent` remains
    // the map to compare with, now in the quarter at (0.5, 0.5).
    const ChunkKey other{4, 1, 1, 1};
    Ptr<HV::Texture> enlarged;
    ASSERT_EQ(make(other, enlarged), ZUtils::kSuccess);
    ASSERT_TRUE(enlarged);
    const std::vector<Texel> withoutDetail = texelsOf(enlarged.get());
    EXPECT_LE(outsideParent(other, withoutDetail), 1.0f);
    writeSideBySide({parent, withDetail, withoutDetail}, kNoiseSide, 8, "noise-map-level-1.png");
}

TEST_F(NoiseMapDrawing, TheParentsMapIsTakenFromTheTextureCacheWhenItIsThere)
{
    // Without detail a finer map is nothing but its parent's enlarged, which lets the texels below
    // be compared exactly.
    for (uint32_t octave = 0; octave < 4; ++octave)
        maker->setDetailAmplitude(0.0f, octave);
    // Halving the indices of the level-3 chunk, 3 / 2 = 1 and 5 / 2 = 2, gives the level-2 parent
    // under which the map is stored.
    const ChunkKey parent{8, 2, 1, 2}, key{8, 3, 3, 5};
    // One flat colour comes out unchanged whatever filtering enlarges it, and is easily told from
    // noise.
    Ptr<HV::Texture> cached = makeTexture(kNoiseSide, kNoiseSide, [](uint32_t, uint32_t) {
        return Texel{64, 128, 192, 255};
    });
    Ptr<HV::PlanetManager> manager(HV::kPlanetManagerClass);
    Ptr<HV::PlanetTextureCache> cache;
    ASSERT_EQ(manager->getTextureCache(cache.put()), ZUtils::kSuccess);
    ASSERT_EQ(cache->setBudget(kNoiseName, 1u << 20), ZUtils::kSuccess);
    cached->setFlags(4); // as a map made by a data creator: the cache keeps it
    ASSERT_EQ(cache->store(planet.get(), kNoiseName, parent, cached.get()), ZUtils::kSuccess);
    Ptr<HV::Texture> map;
    ASSERT_EQ(make(key, map), ZUtils::kSuccess);
    ASSERT_TRUE(map);
    for (const Texel& texel : texelsOf(map.get()))
        ASSERT_EQ(texel, (Texel{64, 128, 192, 255})) << "the cached map enlarged, not one made for the parent";
    // Drops what the cache holds for this planet before the fixture releases it.
    cache->forgetPlanet(planet.get());
}

TEST_F(NoiseMapDrawing, ChunksBelowTheMaximumLevelOrWithoutNoiseTexturesFail)
{
    // The limit is inclusive: with 0, a level-1 chunk fails and leaves the map empty, while a
    // level-0 chunk is still made.
    ASSERT_EQ(maker->setMaxLevel(0), ZUtils::kSuccess);
    Ptr<HV::Texture> map;
    EXPECT_EQ(make({6, 1, 1, 1}, map), ZUtils::kFailure);
    EXPECT_FALSE(map);
    EXPECT_EQ(make({6, 0, 0, 0}, map), ZUtils::kSuccess) << "at the maximum level";

    maker->setNoiseTextures(nullptr, nullptr);
    Ptr<HV::Texture> none;
    // Asks for a group not used before in this test, so no map made earlier can answer. Any
    // failure code will do.
    EXPECT_TRUE(ZUtils::failed(make({7, 0, 0, 0}, none)));
    EXPECT_FALSE(none);
}

TEST_F(NoiseMapDrawing, TheHeightNoiseMapSpansTheDisplacementRangeAboutTheRadius)
{
    // The displacement range has to be set before the map is made, since the map's height range is
    // derived from it.
    ASSERT_EQ(planet->setDisplacementRange(1000000.0f, 1009000.0f), ZUtils::kSuccess);
    ASSERT_EQ(maker->setDestination(HV::kHeightNoiseMapKey, HV::kChunkMapsCategory, kNoiseSide, kNoiseSide, rgba.get()),
              ZUtils::kSuccess);
    const double radius = planet->getRadius();
    Ptr<HV::Texture> map;
    ASSERT_EQ(make({1, 0, 0, 0}, map, HV::kHeightNoiseMapKey), ZUtils::kSuccess);
    ASSERT_TRUE(map);
    int64_t low = 0, high = 0;
    ASSERT_EQ(map->getHeightRange(&low, &high), ZUtils::kSuccess);
    // Heights are kept in thousandths of a metre relative to the radius. With a radius of 1004500
    // m, for example, the ends would be -4500000 and 4500000.
    EXPECT_EQ(low, int64_t((1000000.0 - radius) * 1000.0));
    EXPECT_EQ(high, int64_t((1009000.0 - radius) * 1000.0));

    Ptr<HV::Texture> finer;
    ASSERT_EQ(make({1, 1, 0, 1}, finer, HV::kHeightNoiseMapKey), ZUtils::kSuccess);
    ASSERT_TRUE(finer);
    int64_t finerLow = 0, finerHigh = 0;
    ASSERT_EQ(finer->getHeightRange(&finerLow, &finerHigh), ZUtils::kSuccess);
    // The finer map keeps the whole range and does not narrow it to its quarter, so a texel value
    // means the same height at both levels.
    EXPECT_EQ(std::make_pair(finerLow, finerHigh), std::make_pair(low, high)) << "its parent's";
}

} // namespace
