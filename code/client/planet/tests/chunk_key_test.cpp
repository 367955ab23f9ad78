// Chunk keys: order, family, and mapping into an ancestor's square as points,
// rectangles and matrices.
#include <gtest/gtest.h>

#include "planet/ChunkKey.h"

namespace {

using HV::ChunkKey;

TEST(ChunkKey, UnsetKeySortsLastAndFamilyFollowsTheIndices)
{
    const ChunkKey unset;
    EXPECT_FALSE(unset.isSet());
    EXPECT_TRUE((ChunkKey{9, 30, 5, 5}) < unset);
    EXPECT_TRUE((ChunkKey{1, 2, 3, 3}) < (ChunkKey{1, 2, 3, 4}));
    EXPECT_TRUE((ChunkKey{1, 9, 0, 0}) < (ChunkKey{2, 0, 0, 0}));
    const ChunkKey key{4, 3, 5, 2};
    EXPECT_EQ(key.parent(), (ChunkKey{4, 2, 2, 1}));
    EXPECT_EQ(key.child(1, 0), (ChunkKey{4, 4, 11, 4}));
    EXPECT_EQ(key.child(1, 1).parent(), key);
}

TEST(ChunkKey, PointsMapIntoTheAncestorsSquare)
{
    struct Case {
        uint32_t x, y, levels;
        float u, v;
        float expectedU, expectedV;
    };
    const Case cases[] = {
        {1, 0, 1, 0.0f, 0.0f, 0.5f, 0.0f},
        {3, 2, 2, 0.0f, 0.0f, 0.75f, 0.5f},
        {3, 2, 0, 0.3f, 0.7f, 0.3f, 0.7f},
        {0, 1, 1, 1.0f, 1.0f, 0.5f, 1.0f},
        {5, 2, 3, 0.0f, 0.0f, 0.625f, 0.25f},
        {5, 2, 1, 0.5f, 0.5f, 0.75f, 0.25f},
        {0xFFFFFFFFu, 0, 32, 1.0f, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const ChunkKey key{0, c.levels, c.x, c.y};
        const float in[2] = {c.u, c.v};
        float out[2];
        ChunkKey::mapPointToAncestor(key, c.levels, in, out);
        EXPECT_FLOAT_EQ(out[0], c.expectedU) << c.x << "," << c.y << " up " << c.levels;
        EXPECT_FLOAT_EQ(out[1], c.expectedV) << c.x << "," << c.y << " up " << c.levels;

        ZMath::Matrix3f m;
        ChunkKey::ancestorMatrix(key, c.levels, m);
        const float mu = c.u * m[0].x + c.v * m[1].x + m[2].x;
        const float mv = c.u * m[0].y + c.v * m[1].y + m[2].y;
        EXPECT_FLOAT_EQ(mu, c.expectedU);
        EXPECT_FLOAT_EQ(mv, c.expectedV);
    }
}

TEST(ChunkKey, RectanglesMapBothCornersAndLevelZeroIsTheIdentity)
{
    const ChunkKey key{2, 2, 3, 1};
    const float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float out[4];
    ChunkKey::mapRectToAncestor(key, 2, rect, out);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    EXPECT_FLOAT_EQ(out[3], 0.5f);

    ZMath::Matrix3f m;
    ChunkKey::ancestorMatrix(key, 0, m);
    EXPECT_TRUE(m == ZMath::Matrix3f::identity);
}

} // namespace
