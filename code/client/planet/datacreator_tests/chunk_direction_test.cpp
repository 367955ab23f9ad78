// The direction matrices of a chunk: its square in its group's square and the base
// triangles that hold the midpoints of its edges, read back from the null device.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ChunkRuntimeImpl.h"
#include "PlanetImpl.h"
#include "PlanetManagerImpl.h"
#include "planetcreatorbase/ChunkDirectionBase.h"
#include "zdrawnull/ForwardingRenderer.h"
#include <map>

namespace {

using ZMath::Matrix4f;
using ZMath::Vec4f;
using ZUtils::Ptr;

// The base triangle of a point comes from the test: its number (-1: none); the
// triangle's values are made from its number.
class PlanetDouble final : public HV::PlanetImpl {
public:
    // Unregistered as soon as it is made, so the planet manager does not list a planet that exists
    // for one test case.
    PlanetDouble() : PlanetImpl(nullptr) { HV::PlanetManagerImpl::unregisterPlanet(this); }

    ZUtils::Result locateBaseFace(uint32_t, const ZMath::Vec2<float>& point, Vec4f* positions,
                                  ZMath::Vec2<float>* texCoords, Vec4f* lines, uint32_t* face) override
    {
        // Recorded before the answer is worked out, so points without a triangle are counted too.
        asked.push_back(point);
        const int n = triangleOf(point);
        // The outputs stay untouched on this path.
        if (n < 0)
            return ZUtils::kInvalidData;
        for (int k = 0; k < 3; ++k) {
            positions[k] = corner(n, k);
            texCoords[k] = coordinate(n, k);
            // The fourth component, 9 here and in the corners, must not reach any matrix: the
            // expected matrices hold 0 in its place, so a copied one shows up.
            lines[k] = Vec4f(float(n + k), -float(n + k), 0.5f, 9.0f);
        }
        *face = uint32_t(n);
        return ZUtils::kSuccess;
    }
    static Vec4f corner(int n, int k)
    {
        // Every component differs, so a swapped corner or axis is caught. Corner 1 of triangle 4
        // is (41, 41.25, 41.5).
        return Vec4f(n * 10.0f + k, n * 10.0f + k + 0.25f, n * 10.0f + k + 0.5f, 9.0f);
    }
    // Steps of a sixteenth and an eighth are exact in a float. Corner 1 of triangle 4 has (4.125,
    // 4.1875).
    static ZMath::Vec2<float> coordinate(int n, int k) { return {n + k * 0.125f, n + k * 0.125f + 0.0625f}; }

    std::function<int(const ZMath::Vec2<float>&)> triangleOf;
    // The points asked for, in order; the test checks them against the edge midpoints.
    std::vector<ZMath::Vec2<float>> asked;
};

// The corners of triangle n, one per column.
Matrix4f cornerColumns(int n)
{
    // The fourth row and column stay zero. For triangle 1 the first row becomes 10, 11, 12, 0.
    Matrix4f m(Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f));
    for (int k = 0; k < 3; ++k)
        for (int row = 0; row < 3; ++row)
            m[row][k] = PlanetDouble::corner(n, k)[row];
    return m;
}

// Corner coordinates of a then b, down the first three columns.
Matrix4f coordinateColumns(int a, int b)
{
    // Twelve values: two triangles, three corners each, x before y.
    std::vector<float> values;
    for (int n : {a, b})
        for (int k = 0; k < 3; ++k) {
            values.push_back(PlanetDouble::coordinate(n, k).x);
            values.push_back(PlanetDouble::coordinate(n, k).y);
        }
    Matrix4f m(Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f));
    // Fills column by column: value 5, the y of a's third corner, goes to row 1 of column 1, and b
    // starts right below it in row 2. The fourth column stays zero.
    for (int i = 0; i < 12; ++i)
        m[i % 4][i / 4] = values[i];
    return m;
}

// Keeps the matrices set on it, in order.
class MatrixRecorder final : public ZDraw::ForwardingRenderer<ZDraw::Renderer> {
public:
    ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& value) override
    {
        EXPECT_EQ(index, 0u);
        ids.push_back(id);
        // A matrix set twice keeps its last value here, while ids lists both calls.
        matrices[id] = value;
        return ZUtils::kSuccess;
    }
    using ForwardingRenderer::setState;

    std::vector<uint32_t> ids;
    std::map<uint32_t, Matrix4f> matrices;
};

Matrix4f state(MatrixRecorder* renderer, uint32_t id)
{
    // Checked first because the map's operator[] would quietly insert a matrix for an id that was
    // not set.
    EXPECT_EQ(renderer->matrices.count(id), 1u) << id;
    return renderer->matrices[id];
}

void expectMatrix(const Matrix4f& actual, const Matrix4f& expected, const char* what)
{
    for (unsigned row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_FLOAT_EQ(actual[row][column], expected[row][column]) << what << " [" << row << "][" << column << "]";
}

TEST(ChunkDirections, TheChunkSquareAndItsBaseTrianglesBecomeFiveMatrices)
{
    const Matrix4f identity = Matrix4f::identity;
    // A key is group, level, x, y, so {2, 3, 5, 2} has size 1/8 and starts at (5/8, 2/8). Its
    // midpoints have x 0.6875, 0.75, 0.6875 and 0.625; the one at 0.75 lies in triangle 2, the
    // others in 1, so A is 1 and B is 2. In the three-triangle row the midpoints give 6, 3, 5, 6:
    // more than two triangles, so B falls back to A.
    const struct {
        const char* what;
        HV::ChunkKey key;
        std::function<int(const ZMath::Vec2<float>&)> triangleOf;
        float x0, y0, size;
        bool found;
        int a, b;
    } cases[] = {
        {"level 0 in one triangle: B is A", {2, 0, 0, 0}, [](auto&) { return 4; }, 0.0f, 0.0f, 1.0f, true, 4, 4},
        {"a chunk across two triangles",
         {2, 3, 5, 2},
         [](auto& p) { return p.x < 0.7f ? 1 : 2; },
         0.625f,
         0.25f,
         0.125f,
         true,
         1,
         2},
        {"three triangles: B is A",
         {2, 1, 1, 1},
         [](auto& p) { return p.x == 1.0f   ? 3
                              : p.y == 1.0f ? 5
                                            : 6; },
         0.5f,
         0.5f,
         0.5f,
         true,
         6,
         6},
        {"no triangle: the identity, no undefined data",
         {2, 2, 1, 3},
         [](auto&) { return -1; },
         0.25f,
         0.75f,
         0.25f,
         false,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new planet for each row, so that asked holds the points of this chunk alone.
        auto planet = ZUtils::make<PlanetDouble>();
        planet->triangleOf = c.triangleOf;
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), c.key, 0u, nullptr);
        auto renderer = ZUtils::make<MatrixRecorder>();
        ASSERT_EQ(HV::ChunkDirectionBase::setDirectionMatrices(chunk.get(), renderer.get()), ZUtils::kSuccess);
        // The ids are written as numbers, so a changed constant fails here although the lookups by
        // name below would follow it. The list also fixes the order and that each is set once.
        EXPECT_EQ(renderer->ids, (std::vector<uint32_t>{0x010001A4, 0x010001A5, 0x010001A6, 0x010001A7, 0x010001A8}));

        // The offset stands in the last row, so a point is a row vector multiplied from the left:
        // (1, 1) of the chunk {2, 3, 5, 2} goes to (0.75, 0.375) in the group.
        expectMatrix(
            state(renderer.get(), HV::kPlanetChunkToGroupMatrix),
            Matrix4f(Vec4f(c.size, 0, 0, 0), Vec4f(0, c.size, 0, 0), Vec4f(0, 0, 1, 0), Vec4f(c.x0, c.y0, 0, 1)),
            "chunk to group");
        // One question for each edge, asked even when no triangle is found.
        ASSERT_EQ(planet->asked.size(), 4u);
        const float mid = c.size / 2;
        // The order is the edge at low y, high x, high y, then low x. It matters because the first
        // midpoint's triangle is A in these cases.
        const ZMath::Vec2<float> midpoints[4] = {
            {c.x0 + mid, c.y0}, {c.x0 + c.size, c.y0 + mid}, {c.x0 + mid, c.y0 + c.size}, {c.x0, c.y0 + mid}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(planet->asked[i].x, midpoints[i].x) << i;
            EXPECT_FLOAT_EQ(planet->asked[i].y, midpoints[i].y) << i;
        }
        // A chunk without any triangle is no failure: the call succeeded and the chunk-to-group
        // matrix was set as usual.
        if (!c.found) {
            for (uint32_t id : {HV::kPlanetBaseTriangleCoordinates, HV::kPlanetBaseTriangleEdges,
                                HV::kPlanetBaseTriangleCornersA, HV::kPlanetBaseTriangleCornersB})
                expectMatrix(state(renderer.get(), id), identity, "identity");
            continue;
        }
        expectMatrix(state(renderer.get(), HV::kPlanetBaseTriangleCoordinates), coordinateColumns(c.a, c.b),
                     "coordinates");
        // The edges come from triangle A alone, one line per column. For A = 1 the rows are 1, 2,
        // 3, then -1, -2, -3, then 0.5 throughout.
        Matrix4f edges(Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f));
        for (int k = 0; k < 3; ++k) {
            edges[0][k] = float(c.a + k);
            edges[1][k] = -float(c.a + k);
            edges[2][k] = 0.5f;
        }
        expectMatrix(state(renderer.get(), HV::kPlanetBaseTriangleEdges), edges, "edges");
        expectMatrix(state(renderer.get(), HV::kPlanetBaseTriangleCornersA), cornerColumns(c.a), "corners A");
        expectMatrix(state(renderer.get(), HV::kPlanetBaseTriangleCornersB), cornerColumns(c.b), "corners B");
    }
}

} // namespace
