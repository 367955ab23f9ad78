// The mesh creator on small generated mesh data: field checks, vertex copies and
// appends, comparisons (the zero-sign and infinity rules of each element type),
// vertex-cache ordering and tangent frames.
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <array>
#include <vector>

#include "SceneToolsTestSupport.h"
#include "VertexCacheModel.h"
#include "zmath/Color.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderInstances.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/MeshData.h"
#include "zscenetools/MeshCreator.h"
#include "ztest/LogRecorder.h"

namespace {

using ZMath::Vec2;
using ZMath::Vec3;
using ZScene::IndexedMeshData;
using ZUtils::Ptr;

Ptr<IndexedMeshData> newMeshData()
{
    Ptr<IndexedMeshData> meshData(ZScene::CMeshData::kCLSID);
    // gtest's ASSERT macros return without a value, so they can't be used in a function that
    // returns one. A failed creation is only recorded here, and the caller still gets the null
    // pointer.
    EXPECT_TRUE(meshData);
    return meshData;
}

// Positions only; one vertex per entry.
Ptr<IndexedMeshData> withPositions(const std::vector<Vec3<float>>& positions)
{
    Ptr<IndexedMeshData> meshData = newMeshData();
    meshData->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    // Vertices are not reserved beforehand: writing a field of vertex v is what makes it exist.
    // The tests rely on this when they expect the vertex count to equal the number of positions.
    // An empty list leaves the Position field and no vertices.
    for (uint32_t v = 0; v < positions.size(); ++v)
        meshData->setVertexField(v, ZScene::kSemanticPosition, 0, positions[v]);
    return meshData;
}

// Flattens the triangles to three indices each, with triangles and corners in stored order, so a
// test can compare a whole mesh with one vector. Triangles (0, 1, 2) and (6, 4, 5) give 0, 1, 2,
// 6, 4, 5; a mesh without triangles gives an empty vector.
std::vector<uint32_t> trianglesOf(IndexedMeshData* meshData)
{
    std::vector<uint32_t> indices;
    for (uint32_t t = 0; t < meshData->getTriangleCount(); ++t) {
        uint32_t a = 0, b = 0, c = 0;
        meshData->getTriangle(t, a, b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    return indices;
}

// Hits and misses of the stored order, as the tools count them.
std::pair<uint32_t, uint32_t> cacheFigures(IndexedMeshData* meshData)
{
    // The model starts afresh on each call, so the figures of two calls can be compared. Each
    // index counts once, as a hit or as a miss, which makes their sum three times the triangle
    // count.
    ZScene::VertexCacheModel cache;
    uint32_t hits = 0, misses = 0;
    for (uint32_t vertex : trianglesOf(meshData))
        (cache.use(vertex) ? hits : misses) += 1;
    return {hits, misses};
}

// A grid of n x n quads (two triangles each) in the xy plane, its triangles in a
// shuffled order; every vertex holds its position in Position 0 and Color 0.
Ptr<IndexedMeshData> shuffledGrid(uint32_t n)
{
    Ptr<IndexedMeshData> meshData = newMeshData();
    meshData->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    meshData->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 0);
    for (uint32_t y = 0; y <= n; ++y)
        for (uint32_t x = 0; x <= n; ++x) {
            // A row of n quads has n + 1 points. With n = 24, point (3, 2) is vertex 2 * 25 + 3 =
            // 53, and the grid has 625 vertices and 1152 triangles. The indices from
            // shuffledGridTriangles have to follow the same numbering.
            uint32_t v = y * (n + 1) + x;
            meshData->setVertexField(v, ZScene::kSemanticPosition, 0, Vec3<float>(float(x), float(y), 0));
            // The texture coordinates are the grid point itself, not a 0 to 1 range, so they still
            // identify a vertex after it has been renumbered. Small whole numbers are exact in a
            // float and can be compared for equality.
            meshData->setVertexField(v, ZScene::kSemanticTexture, 0, Vec2<float>(float(x), float(y)));
        }
    for (const auto& t : SceneToolsTest::shuffledGridTriangles(n, 7))
        meshData->addTriangle(t[0], t[1], t[2]);
    return meshData;
}

// gtest builds a new fixture object for each test, so no test sees a creator that another one has
// used.
class MeshCreation : public ::testing::Test {
protected:
    ZScene::CMeshCreator creator;
};

// The check runs one way: each field of b must be in a with the same type, while further fields of
// a don't matter. That makes the order of the arguments count: the second case with a and b
// swapped would be a case of a lacking a field.
TEST_F(MeshCreation, MatchingFieldsLookOnlyAtTheSecondMeshDatasFields)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> typesOfA; // Texture 0 .. n-1
        std::vector<uint8_t> typesOfB;
        bool matching;
    } cases[] = {
        {"b without fields", {ZScene::kElementVec2f}, {}, true},
        {"a has more", {ZScene::kElementVec2f, ZScene::kElementVec3f}, {ZScene::kElementVec2f}, true},
        {"a lacks one", {ZScene::kElementVec2f}, {ZScene::kElementVec2f, ZScene::kElementVec2f}, false},
        {"another type in a", {ZScene::kElementVec3f}, {ZScene::kElementVec2f}, false},
    };
    for (const Case& c : cases) {
        Ptr<IndexedMeshData> a = newMeshData(), b = newMeshData();
        // The place in the list becomes the usage index, so the second entry is Texture 1.
        for (size_t i = 0; i < c.typesOfA.size(); ++i)
            a->addField(c.typesOfA[i], ZScene::kSemanticTexture, uint8_t(i));
        for (size_t i = 0; i < c.typesOfB.size(); ++i)
            b->addField(c.typesOfB[i], ZScene::kSemanticTexture, uint8_t(i));
        EXPECT_EQ(creator->hasMatchingFields(a.get(), b.get()), c.matching) << c.name;
    }
}

// The source has a Color field that the target lacks. The copy succeeds all the same and carries
// the position over, so callers need not give both mesh data the same fields first.
TEST_F(MeshCreation, CopiedVertexTakesTheFieldsTheTargetHas)
{
    Ptr<IndexedMeshData> source = withPositions({Vec3<float>(1, 2, 3), Vec3<float>(4, 5, 6)});
    source->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0);
    Ptr<IndexedMeshData> target = withPositions({Vec3<float>(9, 9, 9)});

    ZTest::LogRecorder log;
    // An output: the copy sets it to the number of the new vertex, here 1, the target's vertex
    // count before the call. Since it starts at 0, a call that left it alone would fail the check.
    uint32_t vertex = 0;
    EXPECT_EQ(creator->copyVertex(target.get(), vertex, source.get(), 1), ZUtils::kSuccess);
    EXPECT_EQ(vertex, 1u);
    EXPECT_EQ(target->getVertexCount(), 2u);
    Vec3<float> position;
    target->getVertexField(1, ZScene::kSemanticPosition, 0, position);
    EXPECT_EQ(position, Vec3<float>(4, 5, 6));
}

TEST_F(MeshCreation, AppendAddsVerticesAfterTheTargetsAndOffsetsTriangles)
{
    Ptr<IndexedMeshData> target = withPositions({Vec3<float>(0, 0, 0), Vec3<float>(1, 0, 0), Vec3<float>(0, 1, 0)});
    target->addTriangle(0, 1, 2);
    // This vertex belongs to no triangle, so the next append starts at 4 although the highest
    // index in use is 2. An offset taken from the triangles instead of the vertex count would show
    // up below.
    Ptr<IndexedMeshData> loose = withPositions({Vec3<float>(5, 5, 5)});
    EXPECT_EQ(creator->appendMeshData(target.get(), loose.get()), ZUtils::kSuccess);
    EXPECT_EQ(target->getVertexCount(), 4u);
    EXPECT_EQ(target->getTriangleCount(), 1u);

    Ptr<IndexedMeshData> source = withPositions({Vec3<float>(2, 0, 0), Vec3<float>(3, 0, 0), Vec3<float>(2, 1, 0)});
    source->addTriangle(2, 0, 1);
    EXPECT_EQ(creator->appendMeshData(target.get(), source.get()), ZUtils::kSuccess);
    // The source's vertices 0, 1, 2 become 4, 5, 6, so its triangle (2, 0, 1) is stored as (6, 4,
    // 5). The corner order is kept, and with it the side the triangle faces.
    EXPECT_EQ(trianglesOf(target.get()), (std::vector<uint32_t>{0, 1, 2, 6, 4, 5}));
    Vec3<float> position;
    target->getVertexField(6, ZScene::kSemanticPosition, 0, position);
    EXPECT_EQ(position, Vec3<float>(2, 1, 0));
}

// In the float, vec2 and vec4 rows, zeros of different sign are equal. The vec3 rows depend on the
// order of the arguments, and equal infinities differ. These are the results of testing the bits
// of a - b against +0: 0 - (-0) is +0, -0 - 0 is -0, and inf - inf is NaN. One shared comparison
// for all types would break some of the rows.
TEST_F(MeshCreation, ComparisonFollowsTheRulesOfEachElementType)
{
    const float inf = INFINITY;
    struct Case {
        const char* name;
        uint8_t type;
        float a, b;
        ZUtils::Result result;
    } cases[] = {
        {"float +0 -0", ZScene::kElementFloat, 0.0f, -0.0f, ZUtils::kSuccess},
        {"float -0 +0", ZScene::kElementFloat, -0.0f, 0.0f, ZUtils::kSuccess},
        {"float infinities", ZScene::kElementFloat, inf, inf, ZUtils::kSuccess},
        {"float NaN", ZScene::kElementFloat, NAN, NAN, ZUtils::kFalse},
        {"vec2 -0 +0", ZScene::kElementVec2f, -0.0f, 0.0f, ZUtils::kSuccess},
        {"vec4 +0 -0", ZScene::kElementVec4f, 0.0f, -0.0f, ZUtils::kSuccess},
        {"vec3 +0 -0", ZScene::kElementVec3f, 0.0f, -0.0f, ZUtils::kSuccess},
        {"vec3 -0 +0", ZScene::kElementVec3f, -0.0f, 0.0f, ZUtils::kFalse},
        {"vec3 infinities", ZScene::kElementVec3f, inf, inf, ZUtils::kFalse},
        {"vec3 different", ZScene::kElementVec3f, 1.0f, 2.0f, ZUtils::kFalse},
    };
    for (const Case& c : cases) {
        Ptr<IndexedMeshData> meshes[2] = {newMeshData(), newMeshData()};
        float values[2] = {c.a, c.b};
        for (int m = 0; m < 2; ++m) {
            meshes[m]->addField(c.type, ZScene::kSemanticTexture, 0);
            // The value under test goes into one component, and the others are the same in both
            // mesh data, so a difference can only come from v.
            float v = values[m];
            switch (c.type) {
            case ZScene::kElementFloat:
                meshes[m]->setVertexField(0, ZScene::kSemanticTexture, 0, v);
                break;
            case ZScene::kElementVec2f:
                meshes[m]->setVertexField(0, ZScene::kSemanticTexture, 0, Vec2<float>(1, v));
                break;
            case ZScene::kElementVec3f:
                meshes[m]->setVertexField(0, ZScene::kSemanticTexture, 0, Vec3<float>(1, v, 2));
                break;
            // This branch writes a Vec4f and so fits only the vec4 rows; a row with another
            // element type needs a case of its own.
            default:
                meshes[m]->setVertexField(0, ZScene::kSemanticTexture, 0, ZMath::Vec4f(1, 2, 3, v));
                break;
            }
        }
        EXPECT_EQ(creator->compareMeshData(meshes[0].get(), meshes[1].get()), c.result) << c.name;
    }
}

TEST_F(MeshCreation, ComparisonTellsKindLayoutAndColoursApart)
{
    // Makes mesh data that differ only in their colour. The pointers returned are temporaries,
    // which last to the end of the full expression, so get() stays valid throughout the
    // comparison.
    auto coloured = [](uint32_t colour) {
        Ptr<IndexedMeshData> meshData = withPositions({Vec3<float>(0, 0, 0)});
        meshData->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0);
        meshData->setVertexField(0, ZScene::kSemanticColor, 0, ZMath::Color4b(colour));
        return meshData;
    };
    EXPECT_EQ(creator->compareMeshData(coloured(0xFF0000FF).get(), coloured(0xFF0000FF).get()), ZUtils::kSuccess);
    // The colours differ by one step in a single byte, 00 against 01, so a comparison with a
    // tolerance would fail here.
    EXPECT_EQ(creator->compareMeshData(coloured(0xFF0000FF).get(), coloured(0xFF0001FF).get()), ZUtils::kFalse);

    // Both hold the same two fields and no vertices; only the order in which the fields were added
    // differs, and that is enough for kFalse.
    Ptr<IndexedMeshData> ab = newMeshData(), ba = newMeshData();
    ab->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    ab->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
    ba->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
    ba->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    EXPECT_EQ(creator->compareMeshData(ab.get(), ba.get()), ZUtils::kFalse);

    // Mesh data of another class are an accepted argument: the answer is kFalse, not an error
    // code.
    Ptr<ZScene::MeshData> plain(ZScene::CIntersectionMeshData::kCLSID);
    ASSERT_TRUE(plain);
    EXPECT_EQ(creator->compareMeshData(ab.get(), plain.get()), ZUtils::kFalse);
}

TEST_F(MeshCreation, ShaderFieldsComeFromTheShaderClass)
{
    ZRender::CProfileShaderClass shaderClass;
    ZRender::CSimpleShader shader;
    ASSERT_TRUE(shaderClass);
    ASSERT_TRUE(shader);
    shaderClass->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0, false);
    shaderClass->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0, false);
    // The last argument marks the field as optional: Texture 0 is added only when addShaderFields
    // is called with true, the normal in both rounds.
    shaderClass->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 0, true);
    shader->setShaderClass(shaderClass.get());

    Ptr<IndexedMeshData> noShader = withPositions({Vec3<float>(0, 0, 0)});
    // Without a shader there is no class to take fields from, so the call fails and the mesh data
    // keep their one field.
    EXPECT_EQ(creator->addShaderFields(noShader.get(), true), ZUtils::kInvalidData);
    EXPECT_EQ(noShader->getFieldCount(), 1u);

    for (bool optional : {false, true}) {
        Ptr<IndexedMeshData> meshData = withPositions({Vec3<float>(0, 0, 0)});
        meshData->setShader(shader.get());
        // The second run finds the fields in place and must not add them again. Position is there
        // from the start, so the count goes from 1 to 2, or to 3 with the optional field, and
        // stays there.
        for (int run = 0; run < 2; ++run)
            EXPECT_EQ(creator->addShaderFields(meshData.get(), optional), ZUtils::kSuccess);
        EXPECT_EQ(meshData->getFieldCount(), optional ? 3u : 2u);
        uint8_t type = 0;
        EXPECT_EQ(meshData->findField(ZScene::kSemanticNormal, 0, type), ZUtils::kSuccess);
        EXPECT_EQ(type, ZScene::kElementVec3f);
    }
}

// Vertices are renumbered in the order of their first use. In the first case 2 becomes 0, 0
// becomes 1 and 1 becomes 2, with three misses. In the second, 0, 1 and 2 miss, the shared 2 and 1
// hit, and 3 misses: 2 hits and 4 misses.
TEST_F(MeshCreation, CacheOrderOfSmallMeshes)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> triangles;
        std::vector<uint32_t> ordered;
        uint32_t hits, misses;
    } cases[] = {
        {"one triangle", {2, 0, 1}, {0, 1, 2}, 0, 3},
        {"two triangles sharing an edge", {0, 1, 2, 2, 1, 3}, {0, 1, 2, 2, 1, 3}, 2, 4},
    };
    for (const Case& c : cases) {
        Ptr<IndexedMeshData> meshData =
            withPositions({Vec3<float>(0, 0, 0), Vec3<float>(1, 0, 0), Vec3<float>(2, 0, 0), Vec3<float>(3, 0, 0)});
        for (size_t i = 0; i < c.triangles.size(); i += 3)
            meshData->addTriangle(c.triangles[i], c.triangles[i + 1], c.triangles[i + 2]);
        // No case expects 99, so an output that is not written fails the checks.
        uint32_t hits = 99, misses = 99;
        EXPECT_EQ(creator->optimizeVertexCache(meshData.get(), &hits, &misses), ZUtils::kSuccess) << c.name;
        EXPECT_EQ(trianglesOf(meshData.get()), c.ordered) << c.name;
        EXPECT_EQ(hits, c.hits) << c.name;
        EXPECT_EQ(misses, c.misses) << c.name;
        // Vertices outside the triangles are kept: the first case uses three of the four.
        EXPECT_EQ(meshData->getVertexCount(), 4u) << c.name;
    }
}

TEST_F(MeshCreation, RenumberedVerticesKeepTheirValues)
{
    // Vertex 0 is used by no triangle: it ends last.
    Ptr<IndexedMeshData> meshData =
        withPositions({Vec3<float>(9, 9, 9), Vec3<float>(1, 0, 0), Vec3<float>(2, 0, 0), Vec3<float>(3, 0, 0)});
    // First use runs 3, 1, 2, so old vertex 3 moves to 0, 1 and 2 stay, and 0 goes to the end. The
    // field values have to move along, or the triangle would join other points. The call below
    // also shows that both outputs may be null.
    meshData->addTriangle(3, 1, 2);
    ASSERT_EQ(creator->optimizeVertexCache(meshData.get(), nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(trianglesOf(meshData.get()), (std::vector<uint32_t>{0, 1, 2}));
    const Vec3<float> expected[] = {Vec3<float>(3, 0, 0), Vec3<float>(1, 0, 0), Vec3<float>(2, 0, 0),
                                    Vec3<float>(9, 9, 9)};
    for (uint32_t v = 0; v < 4; ++v) {
        Vec3<float> position;
        meshData->getVertexField(v, ZScene::kSemanticPosition, 0, position);
        EXPECT_EQ(position, expected[v]) << v;
    }
}

TEST_F(MeshCreation, CacheOrderRaisesTheHitsOfAShuffledGrid)
{
    Ptr<IndexedMeshData> grid = shuffledGrid(24);
    auto [hitsBefore, missesBefore] = cacheFigures(grid.get());
    // Taken before the ordering, which rewrites the indices and moves the vertices. These indices
    // use the old numbering, so they are looked up further down in a newly built grid and not in
    // this one.
    std::vector<uint32_t> corners = trianglesOf(grid.get());

    uint32_t hits = 0, misses = 0;
    ASSERT_EQ(creator->optimizeVertexCache(grid.get(), &hits, &misses), ZUtils::kSuccess);
    // The reported figures must describe the new order, so they are compared with a count over the
    // triangles as now stored.
    EXPECT_EQ(std::make_pair(hits, misses), cacheFigures(grid.get()));
    EXPECT_EQ(hits + misses, hitsBefore + missesBefore);
    // The share of misses has to fall below half of what it was. The cast on the left and the 0.5
    // on the right turn both divisions into floating point; between the integer counts alone they
    // would give 0.
    EXPECT_LT(double(misses) / (hits + misses), 0.5 * missesBefore / (hitsBefore + missesBefore));

    // The same triangles (by their texture coordinates, which name the grid point).
    auto pointsOf = [](IndexedMeshData* meshData, const std::vector<uint32_t>& indices) {
        std::vector<std::array<float, 6>> triangles;
        for (size_t i = 0; i < indices.size(); i += 3) {
            std::array<Vec2<float>, 3> uv;
            for (int k = 0; k < 3; ++k)
                meshData->getVertexField(indices[i + k], ZScene::kSemanticTexture, 0, uv[k]);
            // The ordering may start a triangle at another corner, so the corner with the smallest
            // y, then x, is turned to the front: (1,0), (1,1), (0,0) becomes (0,0), (1,0), (1,1).
            // A rotation keeps the winding, so a flipped triangle still counts as different.
            std::rotate(uv.begin(),
                        std::min_element(uv.begin(), uv.end(),
                                         [](auto& a, auto& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }),
                        uv.end());
            triangles.push_back({uv[0].x, uv[0].y, uv[1].x, uv[1].y, uv[2].x, uv[2].y});
        }
        // Sorting takes out the order of the triangles, which is free to change. Duplicates stay
        // in the list, so a lost or doubled triangle is noticed.
        std::sort(triangles.begin(), triangles.end());
        return triangles;
    };
    Ptr<IndexedMeshData> original = shuffledGrid(24);
    EXPECT_EQ(pointsOf(grid.get(), trianglesOf(grid.get())), pointsOf(original.get(), corners));
}

TEST_F(MeshCreation, CacheOrderRefusesAnIndexPastTheVertices)
{
    Ptr<IndexedMeshData> meshData = withPositions({Vec3<float>(0, 0, 0), Vec3<float>(1, 0, 0), Vec3<float>(2, 0, 0)});
    meshData->addTriangle(0, 1, 2);
    // Triangles are counted from 0 and the valid vertices are 0 to 2, so the message names
    // triangle 1 and vertex 7. The refusal must leave the stored triangles as they were, the valid
    // first one included.
    meshData->addTriangle(0, 2, 7);
    ZTest::LogRecorder log;
    EXPECT_EQ(creator->optimizeVertexCache(meshData.get(), nullptr, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Triangle 1 names vertex 7 of a mesh with 3 vertices"), 1u);
    EXPECT_EQ(trianglesOf(meshData.get()), (std::vector<uint32_t>{0, 1, 2, 0, 2, 7}));
}

// A square of side 2 in the xy plane facing +z, u along x and v along y from 0 to 1.
Ptr<IndexedMeshData> texturedSquare()
{
    Ptr<IndexedMeshData> square =
        withPositions({Vec3<float>(0, 0, 0), Vec3<float>(2, 0, 0), Vec3<float>(2, 2, 0), Vec3<float>(0, 2, 0)});
    square->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
    square->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 0);
    const Vec2<float> uv[] = {Vec2<float>(0, 0), Vec2<float>(1, 0), Vec2<float>(1, 1), Vec2<float>(0, 1)};
    for (uint32_t v = 0; v < 4; ++v) {
        square->setVertexField(v, ZScene::kSemanticNormal, 0, Vec3<float>(0, 0, 1));
        square->setVertexField(v, ZScene::kSemanticTexture, 0, uv[v]);
    }
    // Both triangles run counterclockwise seen from +z, in line with the stored normals, and share
    // the diagonal from vertex 0 to vertex 2.
    square->addTriangle(0, 1, 2);
    square->addTriangle(0, 2, 3);
    return square;
}

TEST_F(MeshCreation, TangentFramesLeaveOutTrianglesWithoutAreaAndRefuseMissingVertices)
{
    ZTest::LogRecorder log;
    // A sliver along the square's diagonal changes nothing.
    Ptr<IndexedMeshData> square = texturedSquare();
    // Vertex 0 appears twice, so one edge has no length and the area is 0. A division by that area
    // would put infinities or NaN into the frames of vertices 0 and 2, which the checks below
    // would catch.
    square->addTriangle(0, 2, 0);
    ASSERT_EQ(creator->computeTangentSpace(square.get()), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Triangle 2 has no area: it adds nothing to the tangent frames"), 1u);
    for (uint32_t v = 0; v < 4; ++v) {
        Vec3<float> tangent;
        square->getVertexField(v, ZScene::kSemanticTangent, 0, tangent);
        EXPECT_NEAR(tangent.x, 0.5f, 1e-5f) << v;
        EXPECT_TRUE(isfinite(tangent.y) && isfinite(tangent.z)) << v;
    }

    Ptr<IndexedMeshData> broken = texturedSquare();
    broken->addTriangle(1, 2, 9);
    EXPECT_EQ(creator->computeTangentSpace(broken.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Triangle 2 names vertex 9 of a mesh with 4 vertices"), 1u);
    uint8_t type = 0;
    // The refusal leaves no Tangent field behind, so a caller can't take a failed mesh for one
    // with frames.
    EXPECT_NE(broken->findField(ZScene::kSemanticTangent, 0, type), ZUtils::kSuccess);
}

TEST_F(MeshCreation, TangentFramesOfAFlatSquare)
{
    // The gradients of u and v have length 0.5 (texture units per unit).
    Ptr<IndexedMeshData> square = texturedSquare();
    // Over the side of 2 units u rises by 1, which gives 1 / 2 = 0.5; a tangent scaled to unit
    // length would be 1. The second run starts with both fields filled in and must replace their
    // values, not add to them.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(creator->computeTangentSpace(square.get()), ZUtils::kSuccess);
        for (uint32_t v = 0; v < 4; ++v) {
            Vec3<float> tangent, binormal;
            square->getVertexField(v, ZScene::kSemanticTangent, 0, tangent);
            square->getVertexField(v, ZScene::kSemanticBinormal, 0, binormal);
            EXPECT_NEAR(tangent.x, 0.5f, 1e-5f) << run << " " << v;
            EXPECT_NEAR(tangent.y, 0.0f, 1e-5f) << run << " " << v;
            EXPECT_NEAR(tangent.z, 0.0f, 1e-5f) << run << " " << v;
            EXPECT_NEAR(binormal.x, 0.0f, 1e-5f) << run << " " << v;
            EXPECT_NEAR(binormal.y, 0.5f, 1e-5f) << run << " " << v;
            EXPECT_NEAR(binormal.z, 0.0f, 1e-5f) << run << " " << v;
        }
    }
}

} // namespace
