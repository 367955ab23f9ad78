// Mesh data: fields and vertices, index widths, the packed tree, ray tests equal to
// brute force, the stored form through both codecs (and refused hostile forms), and
// drawing on the null device through a render context, with a device reset.
#include <gtest/gtest.h>

#include <cfloat>
#include <random>

#include "CodecRoundTrip.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "SteeredTexture.h"
#include "zdrawnull/ForwardingRenderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zmath/Triangle.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderManager.h"
#include "zrender/RenderPhases.h"
#include "zscene/Intersection.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using RenderablesTest::addQuad;
using RenderablesTest::makeMeshData;
using ZMath::Box3f;
using ZMath::Vec3;
using ZScene::MeshDataImpl;
using ZUtils::Ptr;

TEST(MeshDataTest, ANewMeshDataIsRenderableWithAnInvalidBoxAndAutomaticWidth)
{
    auto mesh = makeMeshData();
    EXPECT_TRUE(mesh->isRenderable());
    EXPECT_FALSE(mesh->isIntersectable());
    // A width of 0 means that the mesh picks the width of its indices itself.
    EXPECT_EQ(mesh->getBytesPerIndex(), 0);
    Box3f box;
    mesh->getBoundingBox(box);
    // With no position written there is nothing to enclose, so callers must check valid() before
    // using the box of a new mesh.
    EXPECT_FALSE(box.valid());
    EXPECT_EQ(mesh->getVertexCount(), 0u);
    EXPECT_EQ(mesh->getTriangleCount(), 0u);
}

TEST(MeshDataTest, VertexFieldsGrowTheMeshTheBoxAndCheckTheirTypes)
{
    ZTest::LogRecorder log;
    auto mesh = makeMeshData();
    ASSERT_EQ(mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0), ZUtils::kSuccess);
    ASSERT_EQ(mesh->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 0), ZUtils::kSuccess);
    for (uint32_t v = 0; v < 3; ++v)
        mesh->addVertex();
    // Writing vertex 10 of three first grows the mesh to eleven vertices.
    ASSERT_EQ(mesh->setVertexField(10, ZScene::kSemanticPosition, 0, Vec3<float>(1, 2, 3)), ZUtils::kSuccess);
    EXPECT_EQ(mesh->getVertexCount(), 11u);
    // Only written positions count for the box: vertices 10 and 4 give min (-1, 0, 3) and max (1,
    // 2, 5). A vertex at the origin would have pulled the smallest z down to 0.
    mesh->setVertexField(4, ZScene::kSemanticPosition, 0, Vec3<float>(-1, 0, 5));
    Box3f box;
    mesh->getBoundingBox(box);
    EXPECT_EQ(box, Box3f(-1, 0, 3, 1, 2, 5));
    // An explicit box replaces the grown one, even where it leaves out positions already written,
    // such as vertex 10 at (1, 2, 3).
    mesh->setBoundingBox(Box3f(0, 0, 0, 1, 1, 1));
    mesh->getBoundingBox(box);
    EXPECT_EQ(box, Box3f(0, 0, 0, 1, 1, 1));

    Vec3<float> back;
    ASSERT_EQ(mesh->getVertexField(10, ZScene::kSemanticPosition, 0, back), ZUtils::kSuccess);
    EXPECT_EQ(back, Vec3<float>(1, 2, 3));
    // A Vec3f written into a Vec2f field keeps its first two values.
    ASSERT_EQ(mesh->setVertexField(2, ZScene::kSemanticTexture, 0, Vec3<float>(7, 8, 9)), ZUtils::kSuccess);
    ZMath::Vec2<float> uv;
    ASSERT_EQ(mesh->getVertexField(2, ZScene::kSemanticTexture, 0, uv), ZUtils::kSuccess);
    EXPECT_EQ(uv.x, 7.0f);
    EXPECT_EQ(uv.y, 8.0f);

    EXPECT_EQ(mesh->setVertexField(0, ZScene::kSemanticNormal, 0, Vec3<float>()), ZScene::kNoSuchField);
    EXPECT_EQ(log.count("CMeshData::setVertexField: Could not find field normal[0]"), 1u);
    // A write may bring more components than the field has, but not fewer: one float cannot fill a
    // Vec2f.
    EXPECT_EQ(mesh->setVertexField(0, ZScene::kSemanticTexture, 0, 1.0f), ZScene::kFieldTypeMismatch);
    EXPECT_EQ(log.count("Field texture[0] type is Vec2f, not float"), 1u);
    EXPECT_EQ(mesh->setVertexField(0, ZScene::kSemanticTexture, 0, ZMath::Color4b(1u)), ZScene::kFieldTypeMismatch);
    ZMath::Vec4f wide;
    // Reading does not grow the mesh as writing does. Index 11 is the first past the eleven
    // vertices.
    EXPECT_EQ(mesh->getVertexField(11, ZScene::kSemanticPosition, 0, wide), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("for the vertex at index 11, the mesh only has 11 vertices"), 1u);
    // Reading is the stricter direction: the target must have room for all components of the
    // field, whereas the Vec3f written into the Vec2f field above was merely shortened.
    EXPECT_EQ(mesh->getVertexField(0, ZScene::kSemanticPosition, 0, uv), ZScene::kIncompatibleField)
        << "a Vec3f field does not fit a Vec2f";
    EXPECT_EQ(log.count("Field position[0] type is Vec3f, which is not compatible with Vec2f"), 1u);

    uint8_t type, semantic, index;
    // Fields are numbered from 0, so with two fields number 2 is the first that does not exist.
    EXPECT_EQ(mesh->getField(2, type, semantic, index), ZScene::kNoSuchField);
    EXPECT_EQ(mesh->findField(ZScene::kSemanticNormal, 0, type), ZScene::kNoSuchField);
    // A semantic and index pair names one field. Texture 0 already exists as a Vec2f and cannot be
    // added again as a Vec4f.
    EXPECT_EQ(mesh->addField(ZScene::kElementVec4f, ZScene::kSemanticTexture, 0), ZScene::kIncompatibleField);
    EXPECT_EQ(mesh->removeField(ZScene::kSemanticPosition, 0), ZUtils::kSuccess);
    EXPECT_EQ(mesh->getFieldCount(), 1u);
}

TEST(MeshDataTest, TheAutomaticWidthGrowsAndAFixedWidthRefusesOrDrops)
{
    ZTest::LogRecorder log;
    auto mesh = makeMeshData();
    // addTriangle returns the index of the new triangle, or kNoTriangle when the width in force
    // cannot hold a vertex index.
    EXPECT_EQ(mesh->addTriangle(0, 1, 2), 0u);
    // 70000 is above 65535, the largest value of a 2-byte index.
    EXPECT_EQ(mesh->addTriangle(0, 1, 70000), 1u) << "the 2-byte store widens to 4 bytes";
    uint32_t a, b, c;
    ASSERT_EQ(mesh->getTriangle(1, a, b, c), ZUtils::kSuccess);
    EXPECT_EQ(c, 70000u);
    // The first triangle is read again to show that widening carries the indices already stored
    // across.
    ASSERT_EQ(mesh->getTriangle(0, a, b, c), ZUtils::kSuccess);
    EXPECT_EQ(c, 2u);
    // Widening changes the store only; the setting itself stays automatic.
    EXPECT_EQ(mesh->getBytesPerIndex(), 0);

    // A fixed width of 1 drops what does not fit, once.
    auto fixed = makeMeshData();
    // Index 300 needs two bytes, so the second triangle is the one that a width of 1 cannot keep.
    fixed->addTriangle(0, 1, 2);
    fixed->addTriangle(0, 1, 300);
    // kInvalidData reports the loss of a triangle. The same call made again below finds nothing
    // left to drop and succeeds.
    EXPECT_EQ(fixed->setBytesPerIndex(1), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("1 triangles have been dropped because they used indices which don't fit into 1 bytes."), 1u);
    EXPECT_EQ(fixed->getTriangleCount(), 1u);
    EXPECT_EQ(fixed->setBytesPerIndex(1), ZUtils::kSuccess);
    EXPECT_EQ(fixed->getBytesPerIndex(), 1);
    // One byte ends at 255. Cut to that width, 256 would become 0 and the triangle would silently
    // use another vertex.
    EXPECT_EQ(fixed->addTriangle(0, 1, 256), ZScene::kNoTriangle);
    EXPECT_EQ(log.count("Can't use vertex indices 0, 1 and 256 with 1-byte vertex indices."), 1u);
    EXPECT_EQ(fixed->getTriangleCount(), 1u);
    // setTriangle neither cuts an index to the width nor reaches past the triangles.
    EXPECT_EQ(fixed->setTriangle(0, 0, 1, 256), ZUtils::kInvalidData);
    EXPECT_EQ(fixed->setTriangle(1, 0, 1, 2), ZUtils::kInvalidData);
    // Both refused calls must leave triangle 0 as it was, with 2 as its last index.
    ASSERT_EQ(fixed->getTriangle(0, a, b, c), ZUtils::kSuccess);
    EXPECT_EQ(c, 2u);
    EXPECT_EQ(fixed->setBytesPerIndex(3), ZUtils::kInvalidData);
}

TEST(MeshDataTest, ShaderJointMapAndFlagRules)
{
    ZTest::LogRecorder log;
    auto mesh = makeMeshData();
    EXPECT_EQ(mesh->setShader(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Renderable mesh cannot have a null shader"), 1u);
    // The shader rule depends on the renderable flag: once the mesh is not to be drawn, a null
    // shader is accepted.
    mesh->setRenderable(false);
    EXPECT_EQ(mesh->setShader(nullptr), ZUtils::kSuccess);

    // Writing entry 3 of an empty map creates entries 0 to 3, and the gaps read as joint 0.
    mesh->setJointMapEntry(3, 9);
    EXPECT_EQ(mesh->getJointMapCount(), 4u);
    // Starting from 1 makes the 0 expected below prove that the call wrote the value.
    uint8_t joint = 1;
    ASSERT_EQ(mesh->getJointMapEntry(0, joint), ZUtils::kSuccess);
    EXPECT_EQ(joint, 0);
    // Entry 4 is one past the end; reading the map does not extend it as writing does.
    EXPECT_EQ(mesh->getJointMapEntry(4, joint), ZUtils::kFailure);
    EXPECT_EQ(log.count("index is out of range for the joint mapping"), 1u);

    // kFailure sets a mesh without ray tests apart from a ray that misses, which gives kFalse.
    EXPECT_EQ(mesh->intersect(ZMath::Rayf(Vec3<float>(0, 0, 1), Vec3<float>(0, 0, -1)), true, nullptr,
                              ZMath::Matrix4f::identity, nullptr),
              ZUtils::kFailure)
        << "not intersectable";
}

// The positions of a mesh data's triangles, tested one by one.
bool bruteForce(MeshDataImpl* mesh, const ZMath::Rayf& ray, ZMath::TriangleHit& best, uint32_t& triangle)
{
    bool found = false;
    // The window starts at the ray's full length and shrinks to each hit found, so later triangles
    // count only if they are no farther away.
    float far = ray.length();
    for (uint32_t t = 0; t < mesh->getTriangleCount(); ++t) {
        uint32_t index[3];
        mesh->getTriangle(t, index[0], index[1], index[2]);
        Vec3<float> p[3];
        for (int i = 0; i < 3; ++i)
            mesh->getVertexField(index[i], ZScene::kSemanticPosition, 0, p[i]);
        ZMath::Triangle shape(ZMath::Vec4f(p[0], 1), ZMath::Vec4f(p[1], 1), ZMath::Vec4f(p[2], 1));
        ZMath::TriangleHit hit;
        // Triangle::intersect answers 0 for a hit, so the comparison must not be read as a plain
        // truth value.
        if (shape.intersect(ray, 0.0f, far, hit) == 0) {
            best = hit;
            far = hit.distance;
            triangle = t;
            found = true;
        }
    }
    return found;
}

// Every triangle gets three vertices of its own, 3t to 3t + 2, so 40 triangles make 120 vertices
// and none is shared.
Ptr<MeshDataImpl> randomMeshData(std::mt19937& random, uint32_t triangles, float size)
{
    std::uniform_real_distribution<float> place(0.0f, size);
    std::uniform_real_distribution<float> offset(-1.0f, 1.0f);
    auto mesh = makeMeshData();
    mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    for (uint32_t t = 0; t < triangles; ++t) {
        Vec3<float> a(place(random), place(random), place(random));
        // Writing past the last vertex grows the mesh, so no addVertex call is needed. The
        // vertices are written before the triangle that uses them.
        mesh->setVertexField(3 * t, ZScene::kSemanticPosition, 0, a);
        mesh->setVertexField(3 * t + 1, ZScene::kSemanticPosition, 0,
                             a + Vec3<float>(offset(random), offset(random), offset(random)));
        mesh->setVertexField(3 * t + 2, ZScene::kSemanticPosition, 0,
                             a + Vec3<float>(offset(random), offset(random), offset(random)));
        mesh->addTriangle(3 * t, 3 * t + 1, 3 * t + 2);
    }
    return mesh;
}

TEST(MeshDataTest, RayTestsThroughTheTreeEqualBruteForceOnRandomMeshes)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<float> outside(-5.0f, 25.0f);
    // One triangle fits among the seven that a leaf keeps inline, nine do not, and the larger
    // meshes give the tree something to split.
    for (uint32_t triangles : {1u, 9u, 300u, 3000u}) {
        auto mesh = randomMeshData(random, triangles, 20.0f);
        // Turning ray tests on builds the tree from the triangles present, so it comes after the
        // mesh is filled.
        ASSERT_EQ(mesh->setIntersectable(true), ZUtils::kSuccess);
        int hits = 0;
        for (int i = 0; i < 400; ++i) {
            ZMath::Rayf ray(Vec3<float>(outside(random), outside(random), outside(random)),
                            Vec3<float>(outside(random), outside(random), outside(random)));
            ZMath::TriangleHit expected{};
            uint32_t expectedTriangle = 0;
            bool expectHit = bruteForce(mesh.get(), ray, expected, expectedTriangle);
            Ptr<ZScene::Intersection> nearest;
            ZUtils::Result result = mesh->intersect(ray, true, nullptr, ZMath::Matrix4f::identity, nearest.put());
            // A miss is kFalse, not a failure. The assertion stops the test on a mismatch, before
            // `nearest` is used without a hit behind it.
            ASSERT_EQ(result, expectHit ? ZUtils::kSuccess : ZUtils::kFalse) << triangles << " triangles, ray " << i;
            Ptr<ZScene::Intersection> any;
            // Any-hit mode must agree on hit or miss, but it may stop at another triangle, so its
            // point is not compared.
            EXPECT_EQ(mesh->intersect(ray, false, nullptr, ZMath::Matrix4f::identity, any.put()), result);
            if (!expectHit)
                continue;
            ++hits;
            Vec3<float> point;
            nearest->getCoord(point);
            EXPECT_NEAR(point.x, expected.position.x, 1e-4f);
            EXPECT_NEAR(point.y, expected.position.y, 1e-4f);
            EXPECT_NEAR(point.z, expected.position.z, 1e-4f);
            // The intersection reports the triangle's index in the mesh, not its place in a leaf
            // of the tree.
            EXPECT_EQ(nearest->getIndex(), expectedTriangle);
        }
        // Rays through a mesh of one or nine small triangles may all miss, so hits are demanded
        // only of the dense meshes.
        if (triangles >= 300) {
            EXPECT_GT(hits, 5) << "the rays should meet the mesh";
        }
    }
}

TEST(MeshDataTest, LeavesKeepSevenTrianglesInlineAndMoreInTheOverflowArray)
{
    // Triangles stacked on one spot never separate.
    for (uint32_t count : {0u, 7u, 8u}) {
        ZScene::VertexData vertices;
        vertices.addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        for (int i = 0; i < 3; ++i)
            vertices.addVertex();
        vertices.positionField()->set(1, Vec3<float>(1, 0, 0));
        vertices.positionField()->set(2, Vec3<float>(0, 1, 0));
        auto triangles = ZScene::MeshTriangles::create(2);
        // `index` receives the number of each added triangle; the loop needs the variable but not
        // its value.
        for (uint32_t t = 0, index; t < count; ++t)
            triangles->add(0, 1, 2, index);
        ZScene::MeshTree tree;
        ASSERT_EQ(tree.build(Box3f(0, 0, 0, 1, 1, 0), *triangles, vertices.positionField()), ZUtils::kSuccess);
        if (count == 0) {
            ASSERT_EQ(tree.nodes().size(), 1u);
            EXPECT_EQ(tree.nodes()[0].d[0], 1u) << "one empty leaf";
            continue;
        }
        int leaves = 0;
        for (const ZScene::PackedTreeNode& node : tree.nodes()) {
            // Bit 0 of d[0] marks a leaf. Internal nodes use the same words for the axis and the
            // children, so they are skipped before anything is read as a count.
            if (!(node.d[0] & 1))
                continue;
            ++leaves;
            // Bits 1 to 15 hold the triangle count, 32767 at most. For seven triangles the low
            // half of d[0] is 1 | (7 << 1) = 15.
            ASSERT_EQ((node.d[0] >> 1) & 0x7FFF, count);
            if (count == 7) {
                // Inline triangle indices take 16 bits each: one in the upper half of d[0], two in
                // d[1] and four in extras, which makes seven. Triangles 0 to 6 therefore end with
                // 6 in extras[3].
                EXPECT_EQ(node.d[0] >> 16, 0u);
                EXPECT_EQ(node.d[1], 1u | (2u << 16));
                EXPECT_EQ(node.extras[3], 6u);
            } else {
                // Above seven triangles d[1] is the start of the leaf's run in the overflow array.
                // The run must fit in the array, and for eight triangles its last entry, at start
                // + 7, is triangle 7.
                ASSERT_LE(node.d[1] + 8, tree.overflow().size());
                EXPECT_EQ(tree.overflow()[node.d[1] + 7], 7u);
            }
        }
        EXPECT_GT(leaves, 0);
        // Eight triangles put all their indices in the overflow array, while seven leave it empty.
        EXPECT_EQ(tree.overflow().empty(), count == 7);
        ZMath::Rayf down(Vec3<float>(0.25f, 0.25f, 1.0f), Vec3<float>(0.25f, 0.25f, -1.0f));
        ZMath::TriangleHit hit;
        // 99 is above every count used here, so the check below fails if a hit does not write the
        // triangle's index. The stacked triangles tie, so any index below `count` is right.
        uint32_t found = 99;
        EXPECT_TRUE(tree.intersect(down, true, *triangles, *vertices.positionField(), hit, found));
        EXPECT_LT(found, count);
    }
}

TEST(MeshDataTest, TreesCoverAtMost65536Triangles)
{
    ZTest::LogRecorder log;
    auto mesh = makeMeshData();
    mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    // The bits of v place the corners: 0 at (0, 0), 1 at (1, 0) and 2 at (0, 1).
    for (uint32_t v = 0; v < 3; ++v)
        mesh->setVertexField(v, ZScene::kSemanticPosition, 0, Vec3<float>(static_cast<float>(v & 1), v >> 1, 0));
    for (uint32_t t = 0; t < 65536; ++t)
        mesh->addTriangle(0, 1, 2);
    mesh->setBoundingBox(Box3f(0, 0, -1, 1, 1, 1));
    // 65536 triangles on one spot make one leaf too large for its 15-bit count:
    // refused instead of cut.
    EXPECT_EQ(mesh->setIntersectable(true), ZUtils::kInvalidData);
    // A refused build leaves the flag off, so the mesh does not claim ray tests it has no tree
    // for.
    EXPECT_FALSE(mesh->isIntersectable());
    // Triangle 65537 passes the limit on the whole mesh, a different refusal from the one above.
    // Only this one logs the message, which is why it is counted once after both attempts.
    mesh->addTriangle(0, 1, 2);
    EXPECT_EQ(mesh->setIntersectable(true), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Intersection of Mesh data objects is not currently supported on meshes of more than 65536 "
                        "triangles"),
              1u);
    EXPECT_FALSE(mesh->isIntersectable());

    // Spread out, 65536 triangles build.
    std::mt19937 random(5);
    // Scattered through a cube of side 200 the triangles can be separated, so the same count that
    // failed in one leaf is accepted.
    auto spread = randomMeshData(random, 65536, 200.0f);
    EXPECT_EQ(spread->setIntersectable(true), ZUtils::kSuccess);
}

TEST(MeshDataTest, ARayStartingOnASplitPlaneTakesTheLowerChildFirst)
{
    // Two quads facing the ray on either side of the root's split z = 0 ... the ray
    // starts on the plane: the lower one (z < 0) is found first.
    auto mesh = makeMeshData();
    addQuad(mesh.get(), 0, 0, 1, 1, -0.5f);
    addQuad(mesh.get(), 0, 0, 1, 1, 0.5f);
    // Depth becomes the longest side, -1 to 1 against 1 in x and y, which puts the middle of the
    // box at z = 0 between the quads.
    mesh->setBoundingBox(Box3f(0, 0, -1, 1, 1, 1));
    ASSERT_EQ(mesh->setIntersectable(true), ZUtils::kSuccess);
    // Quads face +z: a ray travelling -z hits them.
    ZMath::Rayf down(Vec3<float>(0.5f, 0.5f, 0.0f), Vec3<float>(0.5f, 0.5f, -2.0f));
    Ptr<ZScene::Intersection> hit;
    // The ray covers z from 0 to -2, so only the quad at -0.5 lies in its path. A walk that
    // entered just the upper child would report a miss.
    ASSERT_EQ(mesh->intersect(down, false, nullptr, ZMath::Matrix4f::identity, hit.put()), ZUtils::kSuccess);
    Vec3<float> point;
    hit->getCoord(point);
    EXPECT_FLOAT_EQ(point.z, -0.5f);
}

// The parameter is the class id of a codec, handed to both writeFields and readFields, so one test
// body covers the XML and the binary form.
class MeshDataCodecTest : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(MeshDataCodecTest, TheStoredFormRoundTripsAndHostileFormsFail)
{
    std::mt19937 random(3);
    // 40 triangles use vertex indices 0 to 119, all within one byte, so the setBytesPerIndex(1)
    // call below drops none of them.
    auto mesh = randomMeshData(random, 40, 5.0f);
    // A field may be added after the vertices exist; vertex 7 then gets a colour that can be
    // recognised after reading.
    mesh->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0);
    mesh->setVertexField(7, ZScene::kSemanticColor, 0, ZMath::Color4b(0xFF112233u));
    // Entry 2 makes a joint map of three entries, the count expected of the copy.
    mesh->setJointMapEntry(2, 5);
    mesh->setBytesPerIndex(1);
    // Ray tests are turned on before writing so that the stored form includes a tree and not just
    // the triangles.
    ASSERT_EQ(mesh->setIntersectable(true), ZUtils::kSuccess);
    // The last argument, 3, is the version of the stored form. The read below passes the same
    // number, and the final check passes 4.
    std::string bytes = RenderablesTest::writeFields(
        GetParam(), [&](ZIO::Codec* codec) { return RenderablesTest::persistGrouped(codec, mesh.get(), 3); });
    ASSERT_FALSE(bytes.empty());
    auto copy = makeMeshData();
    ASSERT_EQ(RenderablesTest::readFields(
                  GetParam(), bytes,
                  [&](ZIO::Codec* codec) { return RenderablesTest::persistGrouped(codec, copy.get(), 3); }),
              ZUtils::kSuccess);
    EXPECT_TRUE(copy->isIntersectable());
    // The fixed width is part of the stored form, so the copy does not fall back to the automatic
    // setting.
    EXPECT_EQ(copy->getBytesPerIndex(), 1);
    EXPECT_EQ(copy->getTriangleCount(), 40u);
    EXPECT_EQ(copy->getVertexCount(), 120u);
    EXPECT_EQ(copy->getJointMapCount(), 3u);
    ZMath::Color4b color;
    ASSERT_EQ(copy->getVertexField(7, ZScene::kSemanticColor, 0, color), ZUtils::kSuccess);
    EXPECT_EQ(color, ZMath::Color4b(0xFF112233u));
    Box3f a, b;
    mesh->getBoundingBox(a);
    copy->getBoundingBox(b);
    EXPECT_EQ(a, b);
    for (uint32_t t = 0; t < 40; ++t) {
        uint32_t x[3], y[3];
        mesh->getTriangle(t, x[0], x[1], x[2]);
        copy->getTriangle(t, y[0], y[1], y[2]);
        EXPECT_EQ(x[2], y[2]);
    }
    // The read tree answers as the built one.
    ZMath::Rayf ray(Vec3<float>(-1, -1, -1), Vec3<float>(6, 6, 6));
    Ptr<ZScene::Intersection> first, second;
    EXPECT_EQ(mesh->intersect(ray, true, nullptr, ZMath::Matrix4f::identity, first.put()),
              copy->intersect(ray, true, nullptr, ZMath::Matrix4f::identity, second.put()));

    // An unknown version reads nothing.
    EXPECT_EQ(RenderablesTest::readFields(
                  GetParam(), bytes,
                  [&](ZIO::Codec* codec) { return RenderablesTest::persistGrouped(codec, copy.get(), 4); }),
              ZUtils::kFailure);
}

INSTANTIATE_TEST_SUITE_P(BothCodecs, MeshDataCodecTest,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

// The stored form of a mesh data whose fields after the box are given by `tail`.
std::string storedMesh(const std::function<ZUtils::Result(ZIO::Codec*)>& tail)
{
    // The fields up to the box are written here by hand, in the order in which the mesh reads
    // them; `tail` then supplies the triangles and the tree. A change to the order or names of the
    // stored fields has to be repeated here.
    return RenderablesTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) {
        codec->beginGroup("object");
        // Only the intersectable flag is set, which suits the null shader written below: a
        // renderable mesh refuses one.
        uint32_t flags = ZScene::kMeshIntersectable;
        ZScene::VertexData vertices;
        vertices.addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        for (int i = 0; i < 3; ++i)
            vertices.addVertex();
        size_t none = 0;
        void* nothing = nullptr;
        Box3f box(0, 0, 0, 1, 1, 1);
        ZUtils::Result result;
        // The || chain writes the fields in order and stops at the first failure, which is then
        // the result returned.
        if (ZUtils::failed(result = codec->codeUInt32("flags", &flags)) ||
            ZUtils::failed(result = vertices.persist(codec, "vertices", 3)) ||
            ZUtils::failed(result = codec->beginGroup("jointmap")) ||
            ZUtils::failed(result = codec->codeSizeT("size", &none)) ||
            ZUtils::failed(result = codec->endGroup("jointmap")) ||
            ZUtils::failed(result = codec->codeObject("shader", nullptr, ZRender::Shader::kIID, &nothing, 4)) ||
            ZUtils::failed(result = codec->codeObject("skeleton", nullptr, ZScene::Skeleton::kIID, &nothing, 4)) ||
            ZUtils::failed(result = codec->codeBox3f("box", &box)) || ZUtils::failed(result = tail(codec)))
            return result;
        return codec->endGroup("object");
    });
}

// `count` is written as it is given, but at most one triangle follows. This lets a case claim 16
// million triangles in a form of a few lines.
ZUtils::Result codeTriangles(ZIO::Codec* codec, uint8_t logical, uint8_t stored, size_t count)
{
    ZUtils::Result result;
    if (ZUtils::failed(result = codec->codeUInt8("logical bytes per index", &logical)) ||
        ZUtils::failed(result = codec->codeUInt8("stored bytes per index", &stored)) ||
        ZUtils::failed(result = codec->beginGroup("triangles")) ||
        ZUtils::failed(result = codec->codeSizeT("size", &count)))
        return result;
    // The indices are written as 16-bit values whatever `stored` says, so a case with another
    // width tests the check of the width itself.
    for (size_t i = 0; i < count && i < 1; ++i) {
        uint16_t index[3] = {0, 1, 2};
        codec->codeUInt16("wIndex[0]", &index[0]);
        codec->codeUInt16("wIndex[1]", &index[1]);
        codec->codeUInt16("wIndex[2]", &index[2]);
    }
    return codec->endGroup("triangles");
}

// The nodes are taken by value because the codec's calls want pointers to values they may change,
// while the test cases are const.
ZUtils::Result codeTree(ZIO::Codec* codec, std::vector<ZScene::PackedTreeNode> nodes, uint32_t overflow)
{
    ZUtils::Result result;
    size_t size = nodes.size();
    if (ZUtils::failed(result = codec->beginGroup("packedTree")) ||
        ZUtils::failed(result = codec->codeSizeT("size", &size)))
        return result;
    for (auto& node : nodes) {
        codec->codeUInt32("d[0]", &node.d[0]);
        codec->codeUInt32("d[1]", &node.d[1]);
        codec->codeUInt16Array("extras", 4, node.extras);
    }
    // All entries are 0, the index of the only triangle written, so the array's length is what a
    // case varies, not its contents.
    std::vector<uint16_t> entries(overflow, 0);
    if (ZUtils::failed(result = codec->endGroup("packedTree")) ||
        ZUtils::failed(result = codec->codeUInt32("overflowCount", &overflow)) ||
        ZUtils::failed(result = codec->beginGroup("overflowData")) ||
        ZUtils::failed(result = codec->codeUInt16Array("overflowTree", overflow, entries.data())))
        return result;
    return codec->endGroup("overflowData");
}

TEST(MeshDataTest, HostileStoredFormsFailInsteadOfCrashing)
{
    ZTest::LogRecorder log;
    // d[0] is 3: the leaf bit plus a count of 1 from bit 1 up. Its upper half is 0, so the leaf
    // holds triangle 0. The 0xFFFF entries are slots that a count of 1 does not reach.
    const ZScene::PackedTreeNode leaf{{1u | (1u << 1), 0}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
    // An internal node at 0 whose children are 1 and 2.
    const ZScene::PackedTreeNode root{{(2u << 1) | (1u << 4) | (2u << 18), 0}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
    // Children pointing back at their parent would loop for ever.
    const ZScene::PackedTreeNode loop{{(2u << 1) | (0u << 4) | (0u << 18), 0}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
    // In an internal node bit 0 is clear, the axis sits in the two bits above it, and the children
    // start at bits 4 and 18. Two bits can hold 3, but the axes end at 2.
    const ZScene::PackedTreeNode axis3{{(3u << 1) | (1u << 4) | (2u << 18), 0}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
    // A leaf of 9 triangles reaching past an overflow array of 8.
    const ZScene::PackedTreeNode longLeaf{{1u | (9u << 1), 0}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
    // The triangles' logical and stored index widths and count, then the tree's nodes
    // and overflow array.
    struct Case {
        const char* what;
        uint8_t logical;
        uint8_t stored;
        size_t triangles;
        std::vector<ZScene::PackedTreeNode> nodes;
        uint32_t overflow;
        ZUtils::Result expected;
    };
    // The first row shows that the handwritten form is accepted when it is sound, so the other
    // rows do not fail through a slip in the helpers. The long leaf starts at overflow entry 0 and
    // needs entries 0 to 8 of an array that ends at 7. The 20000 nodes are more than a 14-bit
    // child link can number.
    const std::vector<Case> cases = {
        {"a sound tree", 0, 2, 1, {root, leaf, leaf}, 0, ZUtils::kSuccess},
        {"a child before its parent", 0, 2, 1, {loop, leaf, leaf}, 0, ZUtils::kInvalidData},
        {"a child past the nodes", 0, 2, 1, {root, leaf}, 0, ZUtils::kInvalidData},
        {"a fourth axis", 0, 2, 1, {axis3, leaf, leaf}, 0, ZUtils::kInvalidData},
        {"a leaf past the overflow array", 0, 2, 1, {longLeaf}, 8, ZUtils::kInvalidData},
        {"a stored width of 3", 0, 3, 1, {leaf}, 0, ZUtils::kInvalidData},
        {"a logical width of 5", 5, 2, 1, {leaf}, 0, ZUtils::kInvalidData},
        {"a huge triangle count", 0, 2, (size_t(1) << 24) + 1, {leaf}, 0, ZUtils::kInvalidData},
        {"a huge node count", 0, 2, 1, std::vector<ZScene::PackedTreeNode>(20000, leaf), 0, ZUtils::kInvalidData},
    };
    for (const Case& test : cases) {
        std::string bytes = storedMesh([&](ZIO::Codec* c) {
            codeTriangles(c, test.logical, test.stored, test.triangles);
            return codeTree(c, test.nodes, test.overflow);
        });
        ASSERT_FALSE(bytes.empty()) << test.what;
        // Each case reads into a new mesh, so a tree accepted in one row cannot answer the ray
        // test of another.
        auto mesh = makeMeshData();
        EXPECT_EQ(RenderablesTest::readFields(
                      ZIO::CXMLCodec::kCLSID, bytes,
                      [&](ZIO::Codec* codec) { return RenderablesTest::persistGrouped(codec, mesh.get(), 3); }),
                  test.expected)
            << test.what;
        // Whatever was read, a ray test ends.
        Ptr<ZScene::Intersection> hit;
        // The result is ignored on purpose: the call has to return, whether it hits, misses or
        // fails. A tree whose links loop would keep it from returning.
        mesh->intersect(ZMath::Rayf(Vec3<float>(0.2f, 0.2f, 1), Vec3<float>(0.2f, 0.2f, -1)), true, nullptr,
                        ZMath::Matrix4f::identity, hit.put());
    }
}

// A vertex array that cannot be sized (the device has no room for it).
class UnsizableArray final : public ZUtils::Implement<ZDraw::VertexArray> {
public:
    // The device is held as a plain pointer and must outlive the array.
    explicit UnsizableArray(ZDraw::Renderer* device) : mDevice(device) {}
    ZUtils::Result getRenderer(ZDraw::Renderer** out) override
    {
        *out = ZUtils::Ptr<ZDraw::Renderer>(mDevice).detach();
        return ZUtils::kSuccess;
    }
    uint32_t getVertexCount() override { return 0; }
    uint32_t getComponentCount() override { return 0; }
    ZUtils::Result getComponent(uint32_t, uint32_t&, uint32_t&, uint32_t&) override { return ZUtils::kFailure; }
    ZUtils::Result setComponent(uint32_t, uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    // This is the step that fails. Creating the array and setting its components succeed, so the
    // mesh gets as far as asking for room.
    ZUtils::Result setVertexCount(uint32_t) override { return ZDraw::kOutOfMemory; }
    void* lock(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t&) override { return nullptr; }
    ZUtils::Result unlock(uint32_t, uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result reservedVertexOperation(uint32_t) override { return ZUtils::kNotImplemented; }

private:
    ZDraw::Renderer* mDevice;
};

// A null device whose vertex arrays cannot be sized.
class NoRoomDevice final : public ZDraw::ForwardingRenderer<ZDraw::Renderer> {
public:
    // Creation reports success and passes the new array's reference to the caller; the lack of
    // room shows only when the array is sized.
    ZUtils::Result createVertexArray(uint32_t, ZDraw::VertexArray** array) override
    {
        *array = ZUtils::make<UnsizableArray>(this).detach();
        return ZUtils::kSuccess;
    }
};

// When the device cannot size the vertex array, the render manager is asked to free
// the vertices' bytes (its least deserving texture goes one level coarser), a warning
// is logged, and the next use tries again.
TEST(MeshDataTest, AVertexArrayThatCannotBeSizedAsksTheRenderManagerForRoom)
{
    ZRender::CRenderManager manager;
    ASSERT_TRUE(manager);
    auto texture = ZUtils::make<RenderTest::SteeredTexture>(256, 9, 0);
    ZRender::TextureEntry* entry = nullptr;
    ASSERT_EQ(manager->addTexture(texture.get(), &entry), ZUtils::kSuccess);
    // The texture is added first, because activating it needs the entry that addTexture returns.
    // It gives the manager something to shrink.
    ASSERT_EQ(manager->setTextureActive(texture.get(), entry, true), ZUtils::kSuccess);
    auto device = ZUtils::make<NoRoomDevice>();
    Ptr<MeshDataImpl> mesh = makeMeshData();
    addQuad(mesh.get(), 0, 0, 1, 1, 0, 0xFF00FF00u);
    ZTest::LogRecorder log;
    Ptr<ZDraw::VertexArray> array;
    // The device's kOutOfMemory is not passed on; the caller sees a plain kFailure.
    EXPECT_EQ(mesh->getDrawVertexArray(device.get(), array.put()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Couldn't create vertex array"), 1u);
    EXPECT_EQ(texture->asked, std::vector<uint32_t>{1}) << "four vertices of 16 bytes: one level coarser";
    // The failure is not remembered: the second call tries again from the start and logs a second
    // warning.
    EXPECT_EQ(mesh->getDrawVertexArray(device.get(), array.put()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Couldn't create vertex array"), 2u);
    // The texture is taken out of the manager while both still exist, with the entry received when
    // it was added.
    manager->removeTexture(texture.get(), entry);
    device->shutdown();
}

struct MeshDrawTest : RenderablesTest::NullDeviceTest {
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function only. The wrapper ends
        // this one as well, so nothing below runs on a half-made fixture.
        ASSERT_NO_FATAL_FAILURE(NullDeviceTest::SetUp());
        meshContext = ZUtils::make<RenderablesTest::RecordingContext>();
        root = ZUtils::make<RenderablesTest::Root>();
        mesh = makeMeshData();
        addQuad(mesh.get(), 0, 0, 1, 1, 0, 0xFF00FF00u);
        mesh->setShader(shader.get());
        root->part = static_cast<ZScene::IndexedMeshData*>(mesh.get());
        root->meshContext = static_cast<ZRender::RenderableContext*>(meshContext.get());
    }
    void TearDown() override
    {
        // The mesh can hold device resources and a subscription to device resets, so the fixture
        // lets go of it before the base class tears down.
        mesh = nullptr;
        NullDeviceTest::TearDown();
    }

    // The device model's indices as 32-bit values.
    std::vector<uint32_t> modelIndices()
    {
        Ptr<ZDraw::Model> model;
        EXPECT_EQ(mesh->getDrawModel(device.get(), model.put()), ZUtils::kSuccess);
        std::vector<uint32_t> indices;
        // A failed getDrawModel leaves no model to lock. The expectation above has recorded the
        // failure, and the empty list makes the caller's comparison fail too.
        if (!model)
            return indices;
        const uint8_t* at = static_cast<const uint8_t*>(model->lockIndices(0, 0, 0));
        for (uint32_t i = 0; i < model->getIndexCount(); ++i) {
            // The value is cleared first because memcpy fills only the model's index width: a
            // 2-byte index 3 sets the two low bytes and leaves the upper ones 0.
            uint32_t value = 0;
            memcpy(&value, at + i * model->getBytesPerIndex(), model->getBytesPerIndex());
            indices.push_back(value);
        }
        model->unlockIndices();
        return indices;
    }

    Ptr<RenderablesTest::RecordingContext> meshContext;
    Ptr<RenderablesTest::Root> root;
    Ptr<MeshDataImpl> mesh;
};

TEST_F(MeshDrawTest, EachPhaseOfTheShaderDrawsTheModelInsideTheMeshContext)
{
    shader->phases = {ZRender::kPhaseBackground, ZRender::kPhaseSimpleLighting};
    // The background phase is queued like the other but has nothing to draw, so the log below
    // still shows its begin and end.
    shader->skipped = {ZRender::kPhaseBackground};
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(root->scheduled, ZUtils::kSuccess);
    EXPECT_EQ(context->getQueuedCount(), 2u);
    // The numbers are the two phases in decimal, 0x30000 and 0x40000.
    const std::vector<std::string> expected = {"begin 196608", "end 196608", "begin 262144", "end 262144"};
    EXPECT_EQ(shader->log, expected) << "a phase with nothing to draw is ended at once";
    // The mesh context is applied and restored once for each phase, the skipped one included, so
    // nothing it sets leaks into the next draw.
    EXPECT_EQ((meshContext->log), (std::vector<std::string>{"apply", "restore", "apply", "restore"}));
    // One state per mesh context, made once and handed back.
    EXPECT_EQ(shader->statesMade, 1);
    ASSERT_EQ(shader->endStates.size(), 2u);
    EXPECT_NE(shader->endStates[0], nullptr);
    // Both phases must end with the same state object, since they were drawn in the same mesh
    // context.
    EXPECT_EQ(shader->endStates[0], shader->endStates[1]);

    // The quad is two triangles that share the diagonal from vertex 0 to vertex 2.
    EXPECT_EQ(modelIndices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    Ptr<ZDraw::VertexArray> array;
    ASSERT_EQ(mesh->getDrawVertexArray(device.get(), array.put()), ZUtils::kSuccess);
    EXPECT_EQ(array->getVertexCount(), 4u);
    EXPECT_EQ(array->getComponentCount(), 2u);
    uint32_t stride = 0;
    const auto* position = static_cast<const float*>(array->lock(ZScene::kSemanticPosition, 0, 0, 0, 0, stride));
    ASSERT_NE(position, nullptr);
    // The stride is in bytes, so the step to the third vertex is taken on a byte pointer. That
    // vertex is the quad's corner at (1, 1).
    const float* third = reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(position) + 2 * stride);
    EXPECT_EQ(third[0], 1.0f);
    EXPECT_EQ(third[1], 1.0f);
    array->unlock(ZScene::kSemanticPosition, 0);
}

TEST_F(MeshDrawTest, NothingIsQueuedWithoutShaderOrWhenNotRenderableAndAContextIsRequired)
{
    ZTest::LogRecorder log;
    mesh->setRenderable(false);
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    // A mesh that is not to be drawn answers kFalse, which is no error; a missing mesh context is
    // a failure and is logged. The render itself succeeds in both cases.
    EXPECT_EQ(root->scheduled, ZUtils::kFalse);
    mesh->setRenderable(true);
    root->meshContext = nullptr;
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(root->scheduled, ZUtils::kFailure);
    EXPECT_EQ(log.count("No MeshContext provided to MeshData::scheduleRender"), 1u);
    EXPECT_TRUE(shader->log.empty());
}

TEST_F(MeshDrawTest, ADeviceResetDropsTheResourcesAndTheNextDrawRebuildsThem)
{
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    // Holding the old array keeps its address from being used again, so the comparison with the
    // new one below cannot match by chance.
    Ptr<ZDraw::VertexArray> before;
    ASSERT_EQ(mesh->getDrawVertexArray(device.get(), before.put()), ZUtils::kSuccess);

    auto* receiver = static_cast<ZMessage::Receiver*>(mesh.get());
    EXPECT_TRUE(RenderablesTest::receivesDeviceResets(receiver));
    ASSERT_EQ(RenderablesTest::sendDeviceReset(device.get()), ZUtils::kSuccess);
    EXPECT_FALSE(RenderablesTest::receivesDeviceResets(receiver)) << "the subscription is withdrawn";

    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    Ptr<ZDraw::VertexArray> after;
    ASSERT_EQ(mesh->getDrawVertexArray(device.get(), after.put()), ZUtils::kSuccess);
    EXPECT_NE(before.get(), after.get());
    // Building the resources again also subscribes the mesh again, so it hears the next reset as
    // well.
    EXPECT_TRUE(RenderablesTest::receivesDeviceResets(receiver));
    EXPECT_EQ(modelIndices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));

    // Closing a geometry edit drops the resources as well.
    mesh->markVerticesChanged();
    // The edit is marked first and applied second. The withdrawn subscription shows that the
    // resources are gone, because the mesh listens for resets only while it has some.
    mesh->applyVertexChanges();
    EXPECT_FALSE(RenderablesTest::receivesDeviceResets(receiver));
}

TEST_F(MeshDrawTest, TheDepthSortPhaseKeysByDepthBetweenTheClipPlanes)
{
    // Keys are not visible from outside the queue: a second mesh data in the same
    // phase shows the order, far before near.
    shader->phases = {ZRender::kPhaseDepthSort};
    // With the planes at 1 and 11, the depths 2 and 9 used below lie one tenth and eight tenths of
    // the way between them.
    context->setNearClip(1.0f);
    context->setFarClip(11.0f);
    auto far = makeMeshData();
    addQuad(far.get(), 0, 0, 1, 1, 0);
    far->setShader(shader.get());
    // World-view matrices are the identity: the quads' z is their depth.
    mesh->setBoundingBox(Box3f(0, 0, 2, 1, 1, 2));
    // The vertices of both quads stay at z = 0. Only the boxes differ in depth, so the order
    // follows from the boxes.
    far->setBoundingBox(Box3f(0, 0, 9, 1, 1, 9));
    class Both final : public ZScene::ScheduleOnlyRenderable<ZUtils::Implement<ZRender::Renderable>> {
    public:
        // The parts get this object's own mesh context instead of the argument, which is left
        // unnamed. Their results are not passed on; the test judges by what the shader recorded.
        ZUtils::Result scheduleRender(ZRender::RenderContext* c, ZDraw::Renderer* d, ZRender::ShaderProfile* p,
                                      ZUtils::Unknown*, uint32_t f) override
        {
            for (ZRender::Renderable* part : parts)
                part->scheduleRender(c, d, p, meshContext, f);
            return ZUtils::kSuccess;
        }
        std::vector<ZRender::Renderable*> parts;
        ZUtils::Unknown* meshContext = nullptr;
    };
    auto both = ZUtils::make<Both>();
    both->parts = {static_cast<ZScene::IndexedMeshData*>(mesh.get()), static_cast<ZScene::IndexedMeshData*>(far.get())};
    both->meshContext = root->meshContext;
    // The shader's states tell the two apart: each mesh data keeps its own.
    ASSERT_EQ(context->render(both.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->endStates.size(), 2u);
    // endStates is filled in drawing order, and different states show that two different meshes
    // were drawn.
    EXPECT_NE(shader->endStates[0], shader->endStates[1]);
    // This is the state of the far mesh. It is kept for that mesh and context, so its address
    // identifies the mesh in the renders that follow.
    ZUtils::Unknown* firstDrawn = shader->endStates[0];
    // Drawn again with the near one nearer than the near plane: it keeps its place.
    shader->endStates.clear();
    // Depths 0 and 20 lie outside the planes, at -0.1 and 1.9 of the way. Keys that wrapped around
    // there could turn the order over.
    mesh->setBoundingBox(Box3f(0, 0, 0, 1, 1, 0));
    far->setBoundingBox(Box3f(0, 0, 20, 1, 1, 20));
    ASSERT_EQ(context->render(both.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->endStates.size(), 2u);
    EXPECT_EQ(shader->endStates[0], firstDrawn);
    // Swapped depths swap the order.
    shader->endStates.clear();
    // `mesh` is now the farther one and has to be drawn first, so the first state must be the
    // other mesh's.
    mesh->setBoundingBox(Box3f(0, 0, 9, 1, 1, 9));
    far->setBoundingBox(Box3f(0, 0, 2, 1, 1, 2));
    ASSERT_EQ(context->render(both.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->endStates.size(), 2u);
    EXPECT_NE(shader->endStates[0], firstDrawn);
}

} // namespace
