// A planet's texture groups over the icosahedron: the side records of every group,
// points carried across sides and corners, the base face that holds a point, and the
// sphere point of a chunk point (neighbouring texels next to each other); a planet
// refuses every group until its root faces are built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "BaseShape.h"
#include "TextureGroups.h"
#include "planet/Planet.h"
#include "ztest/TestSupport.h"

namespace {

using TexPoint = ZMath::Vec2<float>;

class TextureGroupsTest : public ::testing::Test {
protected:
    void SetUp() override { groups.build(HV::BaseShape::shared()); }

    HV::TextureGroups groups;
};

void expectNear(const ZMath::Vec4f& actual, const ZMath::Vec4f& expected, const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " component " << i;
}

TEST_F(TextureGroupsTest, SideRecordsFollowTheRingOfGroups)
{
    ASSERT_EQ(groups.getGroupCount(), 10u);
    for (uint32_t g = 0; g < 10; ++g) {
        EXPECT_EQ(groups.faces(g), (std::vector<uint32_t>{2 * g, 2 * g + 1})) << g;
        // Even groups meet their neighbours' v = 1 (code 11) and u = 1 (7) sides, odd
        // ones their u = 0 (2) and v = 0 (1) sides.
        const bool even = g % 2 == 0;
        const uint32_t expected[4][2] = {
            {(g + (even ? 1 : 2)) % 10, even ? 11u : 2u},
            {(g + (even ? 2 : 1)) % 10, even ? 11u : 2u},
            {(g + (even ? 8 : 9)) % 10, even ? 7u : 1u},
            {(g + (even ? 9 : 8)) % 10, even ? 7u : 1u},
        };
        for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(groups.sides(g)[side].neighbour, expected[side][0]) << "group " << g << " side " << side;
            EXPECT_EQ(groups.sides(g)[side].code, expected[side][1]) << "group " << g << " side " << side;
        }
    }
}

TEST_F(TextureGroupsTest, PointsOffTheSquareAreCarriedIntoTheGroupThatHoldsThem)
{
    struct Case {
        TexPoint point;
        uint32_t group;
        TexPoint carried;
    };
    const Case cases[] = {
        {{1.2f, 0.3f}, 2, {0.3f, 0.8f}},   // across u = 1
        {{0.3f, 1.25f}, 8, {0.75f, 0.3f}}, // across v = 1
        {{-0.5f, -0.5f}, 1, {0.5f, 0.5f}}, // a corner, by way of group 9
        {{1.5f, 1.5f}, 4, {0.5f, 0.5f}},   // the north pole's corner
        {{0.0f, 0.5f}, 0, {0.0f, 0.5f}},   // on a side: stays
        {{1.0f, 1.0f}, 0, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        uint32_t group = 99;
        TexPoint carried;
        EXPECT_TRUE(groups.wrap(0, c.point, group, carried));
        EXPECT_EQ(group, c.group) << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(carried.x, c.carried.x, 1e-6f) << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(carried.y, c.carried.y, 1e-6f) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(TextureGroupsTest, PointsThatAreNotFiniteOrNeverArriveAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const TexPoint cases[] = {{nan, 0.5f},  {0.5f, nan}, {nan, nan},    {inf, 0.5f},
                              {0.5f, -inf}, {-inf, inf}, {1e30f, 0.5f}, {-1e30f, -1e30f}};
    for (const TexPoint& point : cases) {
        uint32_t group = 99;
        TexPoint carried;
        EXPECT_FALSE(groups.wrap(0, point, group, carried)) << point.x << ", " << point.y;
        uint32_t face = 99;
        EXPECT_EQ(groups.locate(0, point, nullptr, nullptr, nullptr, &face), ZUtils::kInvalidData)
            << point.x << ", " << point.y;
        EXPECT_EQ(face, 99u);
    }
}

TEST_F(TextureGroupsTest, LocatesTheFirstFaceThatHoldsAPoint)
{
    struct Case {
        uint32_t group;
        TexPoint point;
        uint32_t face;
    };
    const Case cases[] = {
        {0, {0.25f, 0.25f}, 1}, {0, {0.75f, 0.75f}, 0}, {0, {0.5f, 0.5f}, 0}, // on the diagonal: the first
        {0, {1.2f, 0.3f}, 4},                                                 // carried into group 2
        {7, {0.0f, 0.0f}, 15},
    };
    for (const Case& c : cases) {
        ZMath::Vec4f positions[3], lines[3];
        TexPoint texCoords[3];
        uint32_t face = 99;
        ASSERT_EQ(groups.locate(c.group, c.point, positions, texCoords, lines, &face), ZUtils::kSuccess) << c.face;
        EXPECT_EQ(face, c.face);
        ZMath::Vec4f a, b, cc;
        HV::BaseShape::shared().getFacePositions(face, a, b, cc);
        expectNear(positions[0], a, "first corner");
        expectNear(positions[2], cc, "third corner");
        for (int k = 0; k < 3; ++k) {
            // Each corner lies on the two lines through it and inside the third.
            const ZMath::Vec4f& line = lines[k];
            EXPECT_NEAR(line.x * texCoords[k].x + line.y * texCoords[k].y + line.z, 0.0f, 1e-6f);
            const TexPoint& opposite = texCoords[(k + 2) % 3];
            EXPECT_LT(line.x * opposite.x + line.y * opposite.y + line.z, 0.0f);
        }
    }
    EXPECT_EQ(groups.locate(0, {0.5f, 0.5f}, nullptr, nullptr, nullptr, nullptr), ZUtils::kSuccess)
        << "every output may be left out";
    ZUtils::clearError();
    EXPECT_EQ(groups.locate(10, {0.5f, 0.5f}, nullptr, nullptr, nullptr, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(ZUtils::lastError(), ZUtils::kInvalidData);
}

TEST_F(TextureGroupsTest, ChunkPointsLieOnTheUnitSphere)
{
    ZMath::Vec4f point;
    ASSERT_EQ(groups.spherePoint({1.0f, 1.0f}, {0, 0, 0, 0}, point), ZUtils::kSuccess);
    expectNear(point, ZMath::Vec4f(0.0f, 1.0f, 0.0f, 0.0f), "north pole");
    ASSERT_EQ(groups.spherePoint({0.0f, 0.0f}, {1, 0, 0, 0}, point), ZUtils::kSuccess);
    expectNear(point, ZMath::Vec4f(0.0f, -1.0f, 0.0f, 0.0f), "south pole");

    // Level 2, x 3, y 0: the chunk's centre is the group point (0.875, 0.125), which
    // face 1 holds, found two midpoint subdivisions deep.
    ASSERT_EQ(groups.spherePoint({0.5f, 0.5f}, {0, 2, 3, 0}, point), ZUtils::kSuccess);
    HV::TextureGroups::Corner corners[3];
    const HV::BaseShape& shape = HV::BaseShape::shared();
    shape.getFacePositions(1, corners[0].position, corners[1].position, corners[2].position);
    shape.getFaceTexCoords(1, corners[0].texCoord, corners[1].texCoord, corners[2].texCoord);
    ZMath::Vec4f expected;
    ASSERT_TRUE(HV::TextureGroups::subdivideToPoint(corners[0], corners[1], corners[2], {0.875f, 0.125f}, 2, expected));
    expected *= ZMath::invSqrtf(ZMath::dot(expected, expected));
    expectNear(point, expected, "level 2");
    EXPECT_NEAR(ZMath::dot(point, point), 1.0f, 1e-5f);

    ZUtils::clearError();
    EXPECT_EQ(groups.spherePoint({0.5f, 0.5f}, {10, 0, 0, 0}, point), ZUtils::kInvalidData);
    EXPECT_EQ(groups.spherePoint({1.5f, 0.5f}, {0, 0, 0, 0}, point), ZUtils::kFailure) << "no wrapping here";
    EXPECT_EQ(ZUtils::lastError(), ZUtils::kFailure);
}

TEST_F(TextureGroupsTest, SubdivisionRefusesAPointOutsideTheTriangle)
{
    HV::TextureGroups::Corner a{{0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    HV::TextureGroups::Corner b{{1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};
    HV::TextureGroups::Corner c{{0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
    ZMath::Vec4f out(7.0f);
    EXPECT_FALSE(HV::TextureGroups::subdivideToPoint(a, b, c, {0.8f, 0.8f}, 3, out));
    expectNear(out, ZMath::Vec4f(7.0f), "untouched");
    ASSERT_TRUE(HV::TextureGroups::subdivideToPoint(a, b, c, {0.25f, 0.5f}, 0, out));
    expectNear(out, ZMath::Vec4f(0.25f, 0.25f, 0.5f, 0.0f), "flat weights");
}

TEST(PlanetTextureGroups, APlanetRefusesEveryGroupUntilItsRootFacesAreBuilt)
{
    ZTest::TempFolder home;
    ZTest::ScopedEnvironment privateHome{"HOME", home.path()};
    ZUtils::Ptr<HV::Planet> planet(HV::kPlanetClass);
    ASSERT_TRUE(planet);
    ZMath::Vec4f point;
    EXPECT_EQ(planet->getSpherePoint({0.5f, 0.5f}, {0, 0, 0, 0}, &point), ZUtils::kInvalidData);
    EXPECT_EQ(planet->locateBaseFace(0, {0.5f, 0.5f}, nullptr, nullptr, nullptr, nullptr), ZUtils::kInvalidData);
}

// The texels of a chunk map (64 across its unit square, as the clip makers sample them)
// at level 3 of an even and an odd group: next to each other along a row, their sphere
// points lie about a texel's angle apart (the chunk spans some 1.1 / 8 radians), also
// on the subdivision's inner edges, where a point may fall a rounding error outside
// the child triangle its weights pick.
TEST_F(TextureGroupsTest, NeighbouringTexelsOfAChunkLieNextToEachOtherOnTheSphere)
{
    constexpr uint32_t kLevel = 3, kTexels = 64;
    constexpr uint32_t n = 1u << kLevel;
    constexpr float kStep = 1.1f / float(n) / float(kTexels - 1);
    for (uint32_t group : {0u, 1u}) {
        uint32_t apart = 0;
        float widest = 0.0f;
        for (uint32_t cy = 0; cy < n; ++cy)
            for (uint32_t cx = 0; cx < n; ++cx)
                for (uint32_t ty = 0; ty < kTexels; ty += 3)
                    for (uint32_t tx = 0; tx + 1 < kTexels; ++tx) {
                        const float u = float(tx) / float(kTexels - 1), v = float(ty) / float(kTexels - 1);
                        ZMath::Vec4f p, q;
                        ASSERT_EQ(groups.spherePoint({u, v}, {group, kLevel, cx, cy}, p), ZUtils::kSuccess);
                        ASSERT_EQ(
                            groups.spherePoint({float(tx + 1) / float(kTexels - 1), v}, {group, kLevel, cx, cy}, q),
                            ZUtils::kSuccess);
                        const ZMath::Vec4f d = p - q;
                        const float gap = sqrtf(ZMath::dot(d, d));
                        widest = std::max(widest, gap);
                        apart += gap > 3.0f * kStep ? 1 : 0;
                    }
        EXPECT_EQ(apart, 0u) << "group " << group << ": texel pairs far apart, the widest " << widest;
    }
}

} // namespace
