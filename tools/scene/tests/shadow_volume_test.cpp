// Shadow volumes of generated meshes: closed surfaces (every edge run both ways),
// the vertex and triangle counts of a closed cube and of a capped single triangle,
// skinned volumes with their joint maps, and the refusals of the mesh form.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "zrender/Shader.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenetools/MeshCreator.h"
#include "ztest/LogRecorder.h"

namespace {

using ZMath::Vec3;
using ZScene::IndexedMeshData;
using ZUtils::Ptr;

// A cube of side 1, its faces wound consistently outwards.
Ptr<IndexedMeshData> cube(bool skinned = false)
{
    // The mesh data is made through its class ID, and each field is declared before any vertex
    // value is written to it.
    Ptr<IndexedMeshData> meshData(ZScene::CMeshData::kCLSID);
    meshData->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    if (skinned) {
        meshData->addField(ZScene::kElementVec4b, ZScene::kSemanticIndex, 0);
        meshData->addField(ZScene::kElementVec4f, ZScene::kSemanticWeight, 0);
    }
    // The three low bits of the vertex number are its x, y and z. Vertex 6 is binary 110, so it
    // stands at (0, 1, 1).
    for (uint32_t v = 0; v < 8; ++v) {
        meshData->setVertexField(v, ZScene::kSemanticPosition, 0,
                                 Vec3<float>(float(v & 1), float((v >> 1) & 1), float((v >> 2) & 1)));
        if (skinned) {
            // The bottom on joint 4, the top on joint 7.
            meshData->setVertexField(v, ZScene::kSemanticIndex, 0, ZDraw::Vec4b{uint8_t(v < 4 ? 4 : 7), 0, 0, 0});
            meshData->setVertexField(v, ZScene::kSemanticWeight, 0, ZMath::Vec4f(1, 0, 0, 0));
        }
    }
    // Corners run round each face as seen from outside. The first face goes (0, 0, 0), (0, 1, 0),
    // (1, 1, 0), and the cross product of its first two sides points to -z, which the normal check
    // of the closed cube test relies on.
    const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        // Both halves share the diagonal f[0] to f[2] and run it in opposite directions, so the
        // diagonals are closed edges too: 12 cube edges and 6 diagonals make 18.
        meshData->addTriangle(f[0], f[1], f[2]);
        meshData->addTriangle(f[0], f[2], f[3]);
    }
    return meshData;
}

using Point = std::tuple<float, float, float>;

// Directed edges by corner positions that no triangle runs the other way (zero-area
// triangles count: they are the volume's stretchable sides).
size_t unmatchedEdges(IndexedMeshData* meshData)
{
    // Keyed by position, not by vertex number, since triangles of a volume have vertices of their
    // own and would otherwise share no edge.
    std::map<std::pair<Point, Point>, int> edges;
    for (uint32_t t = 0; t < meshData->getTriangleCount(); ++t) {
        uint32_t corners[3] = {};
        meshData->getTriangle(t, corners[0], corners[1], corners[2]);
        Point points[3];
        for (int k = 0; k < 3; ++k) {
            Vec3<float> p;
            meshData->getVertexField(corners[k], ZScene::kSemanticPosition, 0, p);
            points[k] = {p.x, p.y, p.z};
        }
        // An edge between two corners at one position is skipped. A side triangle with corners A,
        // A, B therefore adds A to B and B to A once each and leaves the balance as it was.
        for (int k = 0; k < 3; ++k)
            if (points[k] != points[(k + 1) % 3])
                ++edges[{points[k], points[(k + 1) % 3]}];
    }
    size_t unmatched = 0;
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // The counts have to agree, not just exist: an edge run twice one way and once the other
        // is unmatched, and both of its directions are counted.
        if (reverse == edges.end() || reverse->second != count)
            ++unmatched;
    }
    return unmatched;
}

// GoogleTest makes a new fixture object for each test, so no test sees a creator or shader that
// another one used.
class ShadowVolumes : public ::testing::Test {
protected:
    ZScene::CMeshCreator creator;
    ZRender::CNullShaderClass shader;
};

// Twelve triangles with three vertices of their own give 36 vertices. Each of the 18 edges adds a
// quad of two triangles, so 12 + 36 = 48 triangles are expected.
TEST_F(ShadowVolumes, ClosedCubeGetsAQuadPerEdge)
{
    Ptr<IndexedMeshData> volume(ZScene::CMeshData::kCLSID);
    ZTest::LogRecorder log;
    ASSERT_EQ(creator->buildShadowVolume(cube().get(), volume.get(), shader.get()), ZUtils::kSuccess);
    EXPECT_EQ(volume->getVertexCount(), 36u);
    EXPECT_EQ(volume->getTriangleCount(), 12u + 2 * 18);
    EXPECT_EQ(log.count("unclosed edges"), 0u);
    EXPECT_EQ(unmatchedEdges(volume.get()), 0u);
    // The first triangle's vertices carry its face normal (the bottom face: -z).
    Vec3<float> normal;
    volume->getVertexField(0, ZScene::kSemanticNormal, 0, normal);
    EXPECT_EQ(normal, Vec3<float>(0, 0, -1));
}

// With no neighbour across any of its three edges, the triangle needs a back: 6 vertices and 2
// triangles for front and back, and 2 side triangles for each edge, 8 in all.
TEST_F(ShadowVolumes, SingleTriangleIsCappedAndAppendedAfterWhatTheTargetHeld)
{
    Ptr<IndexedMeshData> source(ZScene::CMeshData::kCLSID);
    source->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    source->setVertexField(0, ZScene::kSemanticPosition, 0, Vec3<float>(0, 0, 0));
    source->setVertexField(1, ZScene::kSemanticPosition, 0, Vec3<float>(1, 0, 0));
    source->setVertexField(2, ZScene::kSemanticPosition, 0, Vec3<float>(0, 1, 0));
    source->addTriangle(0, 1, 2);
    Ptr<IndexedMeshData> volume(ZScene::CMeshData::kCLSID);
    volume->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    // One vertex and no triangle are in the target beforehand. New vertices must then start at 1,
    // and the position (9, 9, 9) appears in no triangle, so the edge check is not disturbed by it.
    volume->setVertexField(0, ZScene::kSemanticPosition, 0, Vec3<float>(9, 9, 9));

    ZTest::LogRecorder log;
    ASSERT_EQ(creator->buildShadowVolume(source.get(), volume.get(), shader.get()), ZUtils::kSuccess);
    EXPECT_EQ(log.count("has 3 unclosed edges."), 1u);
    EXPECT_EQ(volume->getVertexCount(), 1u + 6);
    EXPECT_EQ(volume->getTriangleCount(), 2u + 3 * 2);
    EXPECT_EQ(unmatchedEdges(volume.get()), 0u);
    uint32_t a = 0, b = 0, c = 0;
    volume->getTriangle(0, a, b, c);
    EXPECT_EQ(a, 1u) << "after the vertex the target held";
}

// Only joints 4 and 7 have weight in this cube, so the map is expected to hold just these two, in
// ascending order.
TEST_F(ShadowVolumes, SkinnedCubeCarriesEveryCornersSkinningAndAJointMap)
{
    Ptr<IndexedMeshData> volume(ZScene::CMeshData::kCLSID);
    ASSERT_EQ(creator->buildShadowVolume(cube(true).get(), volume.get(), shader.get()), ZUtils::kSuccess);
    EXPECT_EQ(volume->getVertexCount(), 36u);
    EXPECT_EQ(unmatchedEdges(volume.get()), 0u);
    // Fatal on a mismatch, because the entries 0 and 1 are read next.
    ASSERT_EQ(volume->getJointMapCount(), 2u);
    uint8_t joints[2] = {};
    volume->getJointMapEntry(0, joints[0]);
    volume->getJointMapEntry(1, joints[1]);
    EXPECT_EQ(joints[0], 4);
    EXPECT_EQ(joints[1], 7);
    // Vertex 0 is corner 0 of the bottom face's first triangle (0, 2, 3): its second
    // and third sets hold corners 2 and 3.
    Vec3<float> next, after;
    volume->getVertexField(0, ZScene::kSemanticPosition, 1, next);
    volume->getVertexField(0, ZScene::kSemanticPosition, 2, after);
    // By the bit rule of cube(), corner 2 is (0, 1, 0) and corner 3 is (1, 1, 0).
    EXPECT_EQ(next, Vec3<float>(0, 1, 0));
    EXPECT_EQ(after, Vec3<float>(1, 1, 0));
}

// The last three refusals share one target, so the two zero counts at the end cover each of them.
TEST_F(ShadowVolumes, RefusalsLeaveTheTargetAsItWas)
{
    ZTest::LogRecorder log;
    Ptr<IndexedMeshData> volume(ZScene::CMeshData::kCLSID);
    Ptr<IndexedMeshData> source = cube();
    // A mesh cannot be its own target.
    EXPECT_EQ(creator->buildShadowVolume(source.get(), source.get(), shader.get()), ZUtils::kInvalidData);

    Ptr<ZScene::Mesh> empty(ZScene::CMesh::kCLSID);
    ASSERT_TRUE(empty);
    EXPECT_EQ(creator->buildShadowVolume(empty.get(), volume.get(), shader.get()), ZUtils::kInvalidData);

    Ptr<ZScene::Mesh> mixed(ZScene::CMesh::kCLSID);
    mixed->addMeshData(cube().get());
    mixed->addMeshData(cube(true).get());
    // One static and one skinned part in a mesh give kFailure, where the other refusals here give
    // kInvalidData.
    EXPECT_EQ(creator->buildShadowVolume(mixed.get(), volume.get(), shader.get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("either skinned or all static"), 1u);

    Ptr<IndexedMeshData> broken = cube();
    // The cube has vertices 0 to 7 and triangles 0 to 11, so this is triangle 12 and its corner 8
    // is the first number out of range.
    broken->addTriangle(0, 1, 8);
    EXPECT_EQ(creator->buildShadowVolume(broken.get(), volume.get(), shader.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Triangle 12 names vertex 8 of a mesh with 8 vertices"), 1u);
    EXPECT_EQ(volume->getVertexCount(), 0u);
    EXPECT_EQ(volume->getTriangleCount(), 0u);
}

// Both cubes stand in the same place, so their edges coincide and each is counted double in both
// directions. That still balances, and the vertices add up to 2 * 36 = 72.
TEST_F(ShadowVolumes, MeshOfTwoMeshDataMakesOneVolume)
{
    Ptr<ZScene::Mesh> mesh(ZScene::CMesh::kCLSID);
    mesh->addMeshData(cube().get());
    mesh->addMeshData(cube().get());
    Ptr<IndexedMeshData> volume(ZScene::CMeshData::kCLSID);
    ASSERT_EQ(creator->buildShadowVolume(mesh.get(), volume.get(), shader.get()), ZUtils::kSuccess);
    EXPECT_EQ(volume->getVertexCount(), 72u);
    EXPECT_EQ(unmatchedEdges(volume.get()), 0u);
}

} // namespace
