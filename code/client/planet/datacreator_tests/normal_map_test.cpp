// The normal map maker on the OpenGL device: normal maps of known height fields (a
// slope, a bump) drawn from a chunk's height map, read back and compared with the
// normals worked out here, in texture space and in the texture group's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ChunkMapMade.h"
#include "ChunkRuntimeImpl.h"
#include "DataCreatorsDrawing.h"
#include "MakerStore.h"
#include "NoiseBase.h"
#include "NormalMapMaker.h"
#include "PlanetImpl.h"
#include "planet/DataCreators.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using PlanetTest::Texel;
using ZMath::Vec4f;
using ZUtils::Ptr;

// Height maps and normal maps share this side, so a normal's texel and its height neighbours have
// the same indices.
constexpr uint32_t kNormalSide = 16;

// Height fields as 8-bit fractions of the map's range.
using HeightField = std::function<uint8_t(uint32_t, uint32_t)>;

// Rises by 16 a texel along x, from 0 to 240, so it stays within eight bits, and does not change
// with y.
uint8_t slope(uint32_t x, uint32_t)
{
    return uint8_t(x * 16);
}
uint8_t bump(uint32_t x, uint32_t y)
{
    // The peak lies midway in x but off the middle in y, so a map upside down would not match. At
    // (7, 5) the squares add up to 0.5, which gives 255 * exp(-0.5 / 18) = 248.
    const float dx = float(x) - 7.5f, dy = float(y) - 5.5f;
    return uint8_t(255.0f * std::exp(-(dx * dx + dy * dy) / 18.0f) + 0.5f);
}

// Files a known height map with a chunk, lets the maker draw the normals from it and compares them
// with normals computed from the same field.
class NormalMapDrawing : public PlanetTest::DataCreatorsDrawing {
protected:
    NormalMapDrawing()
    {
        planet = ZUtils::make<HV::PlanetImpl>(nullptr);
        EXPECT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
        // No makers are passed to the store; the height maps are filed by `draw` itself.
        planet->setChunkStore(ZUtils::make<PlanetTest::MakerStore>().get());
    }
    // Detaches the store while the planet member still exists.
    ~NormalMapDrawing() override { planet->setChunkStore(nullptr); }

    // The normal map the maker draws for the chunk from the height field, the map
    // holding `low` to `high` (thousandths of a metre about the radius; none when both
    // are 0).
    std::vector<Texel> draw(const ChunkKey& key, const HeightField& heights, int64_t low, int64_t high)
    {
        Ptr<HV::Texture> source = makeTexture(kNormalSide, kNormalSide, [&](uint32_t x, uint32_t y) {
            const uint8_t h = heights(x, y);
            return Texel{h, h, h, 255};
        });
        // With both ends 0 the texture gets no range, and the heights are then expected to span
        // the planet's displacement range.
        if (low != 0 || high != 0) {
            EXPECT_EQ(source->setHeightRange(low, high), ZUtils::kSuccess);
        }
        // The chunk is held in a local until the function returns, so it and its height map
        // outlast the drawing.
        const Ptr<HV::ChunkRuntime> chunk =
            PlanetTest::fileChunkMap(planet.get(), key, HV::kHeightMapKey, source.get());
        // Never configured: the maker's own source, destination and format.
        Ptr<HV::NormalMapMakerAsset> maker(HV::kNormalMapMakerAssetClass);
        Ptr<HV::Texture> normals;
        EXPECT_EQ(PlanetTest::makeChunkMap(planet.get(), maker.get(), key, HV::kNormalMapKey, normals),
                  ZUtils::kSuccess);
        // An empty result makes the size check in `expectNormals` stop there, before a texel is
        // indexed.
        if (!normals)
            return {};
        EXPECT_EQ(normals->getSize(), std::make_pair(kNormalSide, kNormalSide));
        EXPECT_EQ(*normals->getChunkKey(), key);
        return texelsOf(normals.get());
    }

    // The radius in metres of a texel of the field under the range.
    static float radiusOf(const HeightField& heights, int32_t x, int32_t y, float lowest, float highest)
    {
        // Value 0 gives the lowest end and 255 the highest. From -1000 to 3000, the slope at x = 8
        // has 128 and gives about 1007.8. Offsets from the radius serve as well as radii where
        // only differences are used.
        return lowest + (highest - lowest) * float(heights(uint32_t(x), uint32_t(y))) / 255.0f;
    }

    // Every texel of the map against 0.5 n + 0.5 of the expected normal, within two
    // steps of eight bits.
    static void expectNormals(const std::vector<Texel>& map, const std::function<Vec4f(int32_t, int32_t)>& normal)
    {
        // Has to come before the loops, which index the map without further checks.
        ASSERT_EQ(map.size(), size_t(kNormalSide * kNormalSide));
        int wrong = 0;
        for (int32_t y = 0; y < int32_t(kNormalSide); ++y)
            for (int32_t x = 0; x < int32_t(kNormalSide); ++x) {
                const Vec4f n = normal(x, y);
                const Texel& got = map[size_t(y) * kNormalSide + size_t(x)];
                for (int c = 0; c < 3; ++c) {
                    // Maps -1 to 1 onto 0 to 255: a normal straight along z is expected as (127.5,
                    // 127.5, 255), hence a tolerance and no exact match.
                    const float expected = (n[c] * 0.5f + 0.5f) * 255.0f;
                    if (std::fabs(float(got[size_t(c)]) - expected) > 2.0f && ++wrong <= 5)
                        ADD_FAILURE() << "texel (" << x << ", " << y << ") channel " << c << ": " << int(got[size_t(c)])
                                      << " against " << expected;
                }
                EXPECT_EQ(got[3], 255);
            }
    }

    Ptr<HV::PlanetImpl> planet;
};

// Needs no drawing, only the shader name a task picks for its chunk. Levels 8 and 9 lie on either
// side of the switch.
TEST(NormalMapMaker, ChunksFromTheTextureSpaceLevelOnGetTheTextureSpacePhase)
{
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    auto maker = ZUtils::make<HV::NormalMapMakerImpl>();
    const struct {
        uint32_t level;
        const char* phase;
    } cases[] = {
        {0, "up-normalmap"}, {8, "up-normalmap"}, {9, "up-normalmap-texturespace"}, {20, "up-normalmap-texturespace"}};
    for (const auto& c : cases) {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), ChunkKey{0, c.level, 0, 0}, 0u, nullptr);
        EXPECT_STREQ(ZUtils::make<HV::NormalMapTask>(maker.get(), chunk.get())->getShaderName(), c.phase) << c.level;
    }
}

TEST_F(NormalMapDrawing, TextureSpaceNormalsFollowTheSlopesOverTheChunksEdgeLength)
{
    // Level 9 is the first one whose normals are in texture space.
    const ChunkKey key{3, 9, 100, 37};
    // 0 to 4 km: a slope of 16/255 x 4 km a texel.
    constexpr int64_t kLow = -1000000, kHigh = 3000000;
    // Metres between neighbouring texels, from the chunk's edge length shared out over its 16
    // texels.
    const float spacing = planet->getChunkEdgeLength(key.group, key.level) / float(kNormalSide);
    ASSERT_GT(spacing, 0.0f);
    for (const auto& [what, field] : {std::pair<const char*, HeightField>{"slope", slope}, {"bump", bump}}) {
        SCOPED_TRACE(what);
        const std::vector<Texel> map = draw(key, field, kLow, kHigh);
        // The field is captured by an initialiser because C++17 does not let a lambda capture a
        // structured binding directly.
        expectNormals(map, [&, &field = field](int32_t x, int32_t y) {
            // Neighbours are held inside the map, so the divisor must follow the real distance: x
            // = 7 uses 6 and 8, two spacings apart, while x = 0 uses 0 and 1, only one apart.
            const int32_t left = std::max(x - 1, 0), right = std::min(x + 1, int32_t(kNormalSide) - 1);
            const int32_t below = std::max(y - 1, 0), above = std::min(y + 1, int32_t(kNormalSide) - 1);
            const float dx =
                (radiusOf(field, right, y, -1000.0f, 3000.0f) - radiusOf(field, left, y, -1000.0f, 3000.0f)) /
                (float(right - left) * spacing);
            const float dy =
                (radiusOf(field, x, above, -1000.0f, 3000.0f) - radiusOf(field, x, below, -1000.0f, 3000.0f)) /
                (float(above - below) * spacing);
            const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
            // The normal of a height field is (-dx, -dy, 1) made unit length. A rise of one
            // spacing a texel along x gives (-0.707, 0, 0.707), or about (37, 127.5, 218) in the
            // map.
            return Vec4f(-dx / length, -dy / length, 1.0f / length, 0.0f);
        });
    }
}

// Here the curvature counts: the expected normal comes from points on the displaced sphere, not
// from slopes over a flat chunk.
TEST_F(NormalMapDrawing, NormalsAboveThatLevelAreTheSurfacesInTheGroupsFrame)
{
    float lowest = 0.0f, highest = 0.0f;
    ASSERT_EQ(planet->getDisplacementRange(&lowest, &highest), ZUtils::kSuccess);
    const double radius = planet->getRadius();
    const struct {
        const char* what;
        ChunkKey key;
        HeightField field;
        int64_t low, high; // 0, 0: none, the displacement range instead
    } cases[] = {
        {"a bump on a level-4 chunk", {2, 4, 5, 9}, bump, -20000000, 60000000},
        {"a slope across a level-0 chunk", {7, 0, 0, 0}, slope, -100000000, 400000000},
        {"a bump without a range of its own", {0, 3, 1, 6}, bump, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Turns thousandths of a metre about the radius into a radius in metres: -20000000 is 20
        // km below it. The sum is done in double and narrowed last.
        const float low = c.low || c.high ? float(double(c.low) / 1000.0 + radius) : lowest;
        const float high = c.low || c.high ? float(double(c.high) / 1000.0 + radius) : highest;
        const std::vector<Texel> map = draw(c.key, c.field, c.low, c.high);
        const HV::NoiseBase placement(planet.get(), c.key, nullptr);
        ZMath::Matrix4f frame = ZMath::Matrix4f::identity, inverse;
        ASSERT_EQ(planet->getGroupMatrix(c.key.group, &frame), ZUtils::kSuccess);
        // The group matrix is inverted because the normals are worked out in the planet's space
        // and have to be taken into the group's frame.
        inverse.invert(frame);
        auto direction = [&](int32_t x, int32_t y) {
            Vec4f d;
            placement.getDirection({(float(x) + 0.5f) / float(kNormalSide), (float(y) + 0.5f) / float(kNormalSide)}, d);
            return ZMath::Vec3<float>(d.x, d.y, d.z);
        };
        // The surface point of a texel is the direction through its centre times its radius.
        auto point = [&](int32_t x, int32_t y) { return direction(x, y) * radiusOf(c.field, x, y, low, high); };
        expectNormals(map, [&](int32_t x, int32_t y) {
            const int32_t left = std::max(x - 1, 0), right = std::min(x + 1, int32_t(kNormalSide) - 1);
            const int32_t below = std::max(y - 1, 0), above = std::min(y + 1, int32_t(kNormalSide) - 1);
            // The cross product of the two differences is perpendicular to the surface. Their
            // lengths do not matter, so the one-sided differences at the edges need no correction.
            ZMath::Vec3<float> n = ZMath::cross(point(right, y) - point(left, y), point(x, above) - point(x, below));
            // The order of the cross product may give the inward normal, depending on how the
            // group's axes lie, so it is turned to the side of the outward direction.
            if (ZMath::dot(n, direction(x, y)) < 0.0f)
                n = n * -1.0f;
            // With w = 0 only the rotation part acts on the normal, not a translation. The length
            // is divided out afterwards, as the cross product is not of unit length.
            Vec4f inGroup = Vec4f(n, 0.0f) * inverse;
            const float length = std::sqrt(inGroup.x * inGroup.x + inGroup.y * inGroup.y + inGroup.z * inGroup.z);
            return Vec4f(inGroup.x / length, inGroup.y / length, inGroup.z / length, 0.0f);
        });
    }
}

} // namespace
