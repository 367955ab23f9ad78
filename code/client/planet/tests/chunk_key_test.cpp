// Chunk keys: order, family, and mapping into an ancestor's square as points,
// rectangles and matrices.
#include <gtest/gtest.h>

#include <functional>

#include "planet/ChunkKey.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"

namespace {

using HV::ChunkKey;

TEST(ChunkKey, UnsetKeySortsLastAndFamilyFollowsTheIndices)
{
    const ChunkKey unset;
    EXPECT_FALSE(unset.isSet());
    EXPECT_TRUE((ChunkKey{9, 30, 5, 5}) < unset);
    // The order compares the group first, then the level, then the indices: the next case puts
    // group 1 at level 9 before group 2 at level 0.
    EXPECT_TRUE((ChunkKey{1, 2, 3, 3}) < (ChunkKey{1, 2, 3, 4}));
    EXPECT_TRUE((ChunkKey{1, 9, 0, 0}) < (ChunkKey{2, 0, 0, 0}));
    const ChunkKey key{4, 3, 5, 2};
    // The parent halves both indices, rounding down: (5, 2) becomes (2, 1). A child doubles them
    // and adds its own offset, so child (1, 0) is at (11, 4).
    EXPECT_EQ(key.parent(), (ChunkKey{4, 2, 2, 1}));
    EXPECT_EQ(key.child(1, 0), (ChunkKey{4, 4, 11, 4}));
    EXPECT_EQ(key.child(1, 1).parent(), key);
}

// The key's fields inside a group of the test's own, as a stored object holds them.
ZUtils::Result inGroup(ZIO::Codec* codec, const std::function<ZUtils::Result()>& code)
{
    ZUtils::Result result = codec->beginGroup("object");
    if (ZUtils::succeeded(result))
        result = code();
    // The group is closed only when writing, and only if the fields succeeded. A failure inside it
    // is returned unchanged.
    if (ZUtils::succeeded(result) && !codec->isReading())
        result = codec->endGroup("object");
    return result;
}

TEST(ChunkKey, PersistsItsFourValuesInBothCodecs)
{
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        // Each value differs from the zeros in the key read back, so a field that was skipped
        // shows. The last one needs all 32 bits.
        ChunkKey written{7, 12, 4095, 0xFFFFFFFFu};
        ChunkKey read{0, 0, 0, 0};
        EXPECT_EQ(ZIOTest::rewrite(
                      codec, [&](ZIO::Codec* c) { return inGroup(c, [&] { return written.persist(c); }); },
                      [&](ZIO::Codec* c) { return inGroup(c, [&] { return read.persist(c); }); }),
                  ZUtils::kSuccess);
        EXPECT_EQ(read, written);
    }
}

TEST(ChunkKey, AMissingValueEndsTheReading)
{
    // Only "group" and "level" stored: x fails and y is not read.
    const std::string bytes = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [](ZIO::Codec* c) {
        return inGroup(c, [c] {
            uint32_t group = 3, level = 2;
            ZUtils::Result result = c->codeUInt32("group", &group);
            return ZUtils::succeeded(result) ? c->codeUInt32("level", &level) : result;
        });
    });
    ASSERT_FALSE(bytes.empty());
    // The nines mark fields that must stay untouched. Reading is not undone on failure: the group
    // and level already read remain in the key.
    ChunkKey read{0, 0, 9, 9};
    EXPECT_TRUE(ZUtils::failed(ZIOTest::readFields(
        ZIO::CXMLCodec::kCLSID, bytes, [&](ZIO::Codec* c) { return inGroup(c, [&] { return read.persist(c); }); })));
    EXPECT_EQ(read.group, 3u);
    EXPECT_EQ(read.level, 2u);
    EXPECT_EQ(read.x, 9u);
    EXPECT_EQ(read.y, 9u);
}

TEST(ChunkKey, PointsMapIntoTheAncestorsSquare)
{
    struct Case {
        uint32_t x, y, levels;
        float u, v;
        float expectedU, expectedV;
    };
    // Each coordinate becomes (x mod 2^levels + u) / 2^levels. For x = 5 one level up with u = 0.5
    // that is (1 + 0.5) / 2 = 0.75. The last case goes up 32 levels, where a shift of a 32-bit
    // value by the level count would be undefined.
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
        // The point is a row vector with an implied third component of 1, so m[2] holds the
        // offset. The matrix must agree with mapPointToAncestor.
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
    // The rectangle is stored as two corners, u and v of each. Two levels up they become (3 / 4, 1
    // / 4) and (4 / 4, 2 / 4).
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
