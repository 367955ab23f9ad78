// The base shape: vertices, faces, group frames and the neighbour tables against
// hand-computed cases (poles, edges, corners).
#include <gtest/gtest.h>

#include <math.h>

#include "BaseShape.h"
#include "ztest/LogRecorder.h"

namespace {

using HV::BaseShape;
using Vec2f = ZMath::Vec2<float>;

// These tests only query this shared instance. The rebuild test makes its own BaseShape, so no
// radius change can reach the other tests.
const BaseShape& shape()
{
    return BaseShape::shared();
}

void expectNear(const ZMath::Vec3<float>& actual, float x, float y, float z)
{
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
    EXPECT_NEAR(actual.z, z, 1e-4f);
}

TEST(BaseShape, HasTwelveVerticesTwentyFacesAndTenGroups)
{
    EXPECT_EQ(shape().getVertexCount(), 12u);
    EXPECT_EQ(shape().getFaceCount(), 20u);
    EXPECT_EQ(shape().getGroupCount(), 10u);
    expectNear(shape().getVertex(0).xyz(), 0.0f, 1.0f, 0.0f);
    expectNear(shape().getVertex(1).xyz(), 0.0f, -1.0f, 0.0f);
    // Vertices 2 and 3 lie on rings at y = -0.447214 and y = +0.447214, both of radius 0.894427.
    // Vertex 3 is turned by 36 degrees: x = 0.894427 * sin 36 = 0.525731 and z = 0.894427 * cos 36
    // = 0.723607.
    expectNear(shape().getVertex(2).xyz(), 0.0f, -0.447214f, 0.894427f);
    expectNear(shape().getVertex(3).xyz(), 0.525731f, 0.447214f, 0.723607f);
    for (uint32_t v = 0; v < 12; ++v) {
        EXPECT_NEAR(shape().getVertex(v).xyz().length(), 1.0f, 1e-5f) << v;
        EXPECT_EQ(shape().getVertex(v).w, 0.0f);
    }
}

TEST(BaseShape, FacesCarryTheirVerticesTexCoordsGroupsAndOutwardNormals)
{
    struct Case {
        uint32_t face;
        int32_t a, b, c;
        Vec2f ta, tb, tc;
        uint8_t group;
    };
    // Two faces make one group square, cut along the diagonal u + v = 1. Faces 0 and 1 share
    // vertices 5 and 7, which have the coordinates (1, 0) and (0, 1) in both. Vertex 0 takes the
    // corner (1, 1) and vertex 6 the corner (0, 0). In these cases the group is the face index
    // halved, so face 19 is in group 9.
    const Case cases[] = {
        {0, 0, 5, 7, {1, 1}, {1, 0}, {0, 1}, 0},  {1, 5, 6, 7, {1, 0}, {0, 0}, {0, 1}, 0},
        {3, 1, 6, 4, {0, 0}, {0, 1}, {1, 0}, 1},  {8, 0, 11, 3, {1, 1}, {1, 0}, {0, 1}, 4},
        {19, 1, 8, 6, {0, 0}, {0, 1}, {1, 0}, 9},
    };
    for (const Case& c : cases) {
        int32_t a, b, v;
        ASSERT_TRUE(shape().getFaceVertices(c.face, a, b, v));
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(v, c.c);
        Vec2f ta, tb, tc;
        ASSERT_TRUE(shape().getFaceTexCoords(c.face, ta, tb, tc));
        EXPECT_TRUE(ta == c.ta && tb == c.tb && tc == c.tc) << c.face;
        uint8_t group = 0;
        ASSERT_TRUE(shape().getFaceGroup(c.face, group));
        EXPECT_EQ(group, c.group);
    }
    for (uint32_t face = 0; face < 20; ++face) {
        ZMath::Vec4f a, b, c;
        ZMath::Vec3<float> normal;
        ASSERT_TRUE(shape().getFacePositions(face, a, b, c));
        ASSERT_TRUE(shape().getFaceNormal(face, normal));
        EXPECT_NEAR(normal.length(), 1.0f, 1e-5f);
        // The centre of a face of the unit icosahedron is about 0.795 from the origin. An outward
        // normal gives that value, and an inward one gives -0.795 and fails.
        EXPECT_GT(ZMath::dot(normal, (a.xyz() + b.xyz() + c.xyz()) * (1.0f / 3.0f)), 0.7f) << face;
    }
}

TEST(BaseShape, FaceQueriesRefuseAnIndexOutOfRangeAndWriteNothing)
{
    // The start values are ones the checks can recognise afterwards, so a refused query that still
    // wrote its output would show. Index 20 is the first one past the last face.
    int32_t a = 7, b = 7, c = 7;
    EXPECT_FALSE(shape().getFaceVertices(20, a, b, c));
    EXPECT_EQ(a, 7);
    uint8_t group = 42;
    EXPECT_FALSE(shape().getFaceGroup(20, group));
    EXPECT_EQ(group, 42);
    ZMath::Vec3<float> normal(5.0f, 5.0f, 5.0f);
    EXPECT_FALSE(shape().getFaceNormal(1000, normal));
    expectNear(normal, 5.0f, 5.0f, 5.0f);
    ZMath::Vec4f p;
    EXPECT_FALSE(shape().getFacePositions(20, p, p, p));
    Vec2f t;
    EXPECT_FALSE(shape().getFaceTexCoords(20, t, t, t));
}

// The neighbour group and orientation code of every slot of every group.
struct Slot {
    uint32_t group;
    // Bit 1 flips u, bit 2 flips v, and the SwapUV bit exchanges the axes after the flips.
    uint32_t code;
};
// Columns run through u offsets -1, 0, 1, then through the same v offsets, so slot 4 is the group
// itself. One group may fill several slots with different codes: group 1 takes the whole v = -1
// row of group 0, with codes 6, 0 and 5.
const Slot kNeighbours[10][9] = {
    {{1, 6}, {1, 0}, {1, 5}, {9, 0}, {0, 0}, {2, 5}, {8, 0}, {8, 6}, {6, 3}},
    {{7, 3}, {3, 6}, {3, 0}, {9, 5}, {1, 0}, {2, 0}, {0, 5}, {0, 0}, {0, 6}},
    {{3, 6}, {3, 0}, {3, 5}, {1, 0}, {2, 0}, {4, 5}, {0, 0}, {0, 6}, {8, 3}},
    {{9, 3}, {5, 6}, {5, 0}, {1, 5}, {3, 0}, {4, 0}, {2, 5}, {2, 0}, {2, 6}},
    {{5, 6}, {5, 0}, {5, 5}, {3, 0}, {4, 0}, {6, 5}, {2, 0}, {2, 6}, {8, 3}},
    {{9, 3}, {7, 6}, {7, 0}, {3, 5}, {5, 0}, {6, 0}, {4, 5}, {4, 0}, {4, 6}},
    {{7, 6}, {7, 0}, {7, 5}, {5, 0}, {6, 0}, {8, 5}, {4, 0}, {4, 6}, {2, 3}},
    {{3, 3}, {9, 6}, {9, 0}, {5, 5}, {7, 0}, {8, 0}, {6, 5}, {6, 0}, {6, 6}},
    {{9, 6}, {9, 0}, {9, 5}, {7, 0}, {8, 0}, {0, 5}, {6, 0}, {6, 6}, {4, 3}},
    {{5, 3}, {1, 6}, {1, 0}, {7, 5}, {9, 0}, {0, 0}, {8, 5}, {8, 0}, {8, 6}},
};

TEST(BaseShape, NeighbourTablesMatchTheHandComputedOnes)
{
    for (uint32_t g = 0; g < 10; ++g) {
        for (int slot = 0; slot < 9; ++slot) {
            // Slot 5, for example, gives (5 % 3 - 1, 5 / 3 - 1) = (1, 0), the neighbour across u =
            // 1.
            const ZMath::Vec2<int32_t> offset(slot % 3 - 1, slot / 3 - 1);
            uint32_t neighbour = 99;
            ZMath::Matrix4f flip;
            uint8_t swapped = 99;
            const ZUtils::Result result = shape().getNeighbour(g, offset, neighbour, flip, swapped);
            const Slot& expected = kNeighbours[g][slot];
            // The zero offset has its own result code, but its outputs are still filled: the
            // group's own index, no swap and the matrix of code 0.
            EXPECT_EQ(result, slot == 4 ? HV::kNeighbourIsSelf : ZUtils::kSuccess);
            EXPECT_EQ(neighbour, expected.group) << "group " << g << " slot " << slot;
            EXPECT_EQ(swapped, (expected.code & BaseShape::SwapUV) ? 1 : 0) << "group " << g << " slot " << slot;
            EXPECT_TRUE(flip == BaseShape::flipMatrix(expected.code)) << "group " << g << " slot " << slot;
        }
    }
}

TEST(BaseShape, FlipMatricesMirrorTheFlippedAxes)
{
    // w is 1 so that the matrix's translation takes part: a flipped axis maps u to 1 - u, here
    // 0.25 to 0.75.
    const ZMath::Vec4f point(0.25f, 0.75f, 0.0f, 1.0f);
    struct Case {
        uint32_t code;
        float u, v;
    };
    // Code 4 leaves the point as it is. The matrix never swaps the axes, which is why getNeighbour
    // reports the swap separately.
    for (const Case& c : {Case{0, 0.25f, 0.75f}, Case{1, 0.75f, 0.75f}, Case{2, 0.25f, 0.25f}, Case{3, 0.75f, 0.25f},
                          Case{4, 0.25f, 0.75f}}) {
        const ZMath::Vec4f mapped = point * BaseShape::flipMatrix(c.code);
        EXPECT_FLOAT_EQ(mapped.x, c.u) << c.code;
        EXPECT_FLOAT_EQ(mapped.y, c.v) << c.code;
    }
}

TEST(BaseShape, CrossingTheUOneSideOfGroupZeroLandsNearGroupTwosVOneSide)
{
    uint32_t neighbour;
    ZMath::Matrix4f flip;
    uint8_t swapped;
    ASSERT_EQ(shape().getNeighbour(0, {1, 0}, neighbour, flip, swapped), ZUtils::kSuccess);
    EXPECT_EQ(neighbour, 2u);
    // (1 + a, v) continued past u = 1, minus the offset (1, 0).
    const float a = 0.1f, v = 0.3f;
    // The flip must come before the swap. Code 5 turns (0.1, 0.3) into (0.9, 0.3) and the swap
    // makes it (0.3, 0.9). Swapping first would end at (0.7, 0.1).
    ZMath::Vec4f mapped = ZMath::Vec4f(a, v, 0.0f, 1.0f) * flip;
    if (swapped)
        std::swap(mapped.x, mapped.y);
    EXPECT_FLOAT_EQ(mapped.x, v);
    EXPECT_FLOAT_EQ(mapped.y, 1.0f - a);
}

TEST(BaseShape, NeighbourOffsetsOutsideTheBlockAreRefused)
{
    for (const ZMath::Vec2<int32_t> offset : {ZMath::Vec2<int32_t>(2, 0), ZMath::Vec2<int32_t>(0, -2)}) {
        // A new recorder for each offset makes the count below mean one message per refused call.
        ZTest::LogRecorder log;
        uint32_t neighbour = 77;
        ZMath::Matrix4f flip = ZMath::Matrix4f::identity;
        uint8_t swapped = 77;
        EXPECT_EQ(shape().getNeighbour(3, offset, neighbour, flip, swapped), ZUtils::resultCode(0x80000003));
        EXPECT_EQ(neighbour, 77u);
        EXPECT_EQ(swapped, 77);
        EXPECT_EQ(log.count("neighbour offset out of bounds"), 1u);
    }
}

TEST(BaseShape, GroupFramesLookAtTheGroupCentres)
{
    ZMath::Matrix4f frame;
    ASSERT_EQ(shape().getGroupMatrix(0, frame), ZUtils::kSuccess);
    // The frame looks at the middle of the edge between vertices 5 and 7, the diagonal of group 0.
    // Both have y = 0.447214, and dividing by the midpoint's length 0.850651 gives 0.5257.
    expectNear(frame.direction(), 0.5f, 0.5257f, -0.6882f);
    expectNear(frame.position(), 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(frame[3].w, 1.0f);
    for (uint32_t g = 0; g < 10; ++g) {
        ASSERT_EQ(shape().getGroupMatrix(g, frame), ZUtils::kSuccess);
        EXPECT_NEAR(ZMath::dot(frame.side(), frame.up()), 0.0f, 1e-5f);
        EXPECT_NEAR(ZMath::dot(frame.up(), frame.direction()), 0.0f, 1e-5f);
        EXPECT_NEAR(frame.direction().length(), 1.0f, 1e-5f);
        // Even groups lean north, odd groups south.
        EXPECT_EQ(frame.direction().y > 0.0f, g % 2 == 0) << g;
    }
    ZMath::Matrix4f untouched = ZMath::Matrix4f::identity;
    EXPECT_EQ(shape().getGroupMatrix(10, untouched), ZUtils::resultCode(0x80000003));
    EXPECT_TRUE(untouched == ZMath::Matrix4f::identity);
}

TEST(BaseShape, ChunkEdgesHalveWithEveryLevel)
{
    // 1.1071487 is the angle in radians between adjacent vertices, whose dot product is 0.447214.
    // The length is therefore an arc on the sphere, not the straight edge of about 1.0515.
    EXPECT_NEAR(shape().getChunkEdgeLength(0, 0, 1.0f), 1.1071487f, 1e-5f);
    EXPECT_NEAR(shape().getChunkEdgeLength(7, 0, 6000.0f), 1.1071487f * 6000.0f, 1e-2f);
    EXPECT_NEAR(shape().getChunkEdgeLength(0, 3, 6000.0f), 1.1071487f * 6000.0f / 8.0f, 1e-3f);
    // Halving this many times underflows to exactly zero. A 32-bit shift by such a level would be
    // undefined, so this case guards the extreme end of the range.
    EXPECT_EQ(shape().getChunkEdgeLength(0, 0xFFFFFFFFu, 1.0f), 0.0f);
}

TEST(BaseShape, RebuildingAtAnotherRadiusScalesTheVertices)
{
    BaseShape big;
    big.buildIcosahedron(2.0f);
    EXPECT_EQ(big.getVertexCount(), 12u);
    expectNear(big.getVertex(3).xyz(), 2.0f * 0.525731f, 2.0f * 0.447214f, 2.0f * 0.723607f);
    // A second build has to replace the first. If it appended its faces, the count would be at
    // least 40.
    big.buildIcosahedron(1.0f);
    EXPECT_EQ(big.getFaceCount(), 20u);
}

} // namespace
