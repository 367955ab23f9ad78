/*
 * Gives the renderer the matrices that place a chunk in its texture group's square and describe
 * the planet's base triangles under it. The chunk's rectangle in the group yields the
 * chunk-to-group matrix and also the points at which the planet is asked for its base triangles,
 * whose corners, coordinates and edges are then packed into matrices.
 */
#include "planetcreatorbase/ChunkDirectionBase.h"

#include <vector>

#include "planet/Planet.h"

namespace HV {

namespace {

struct BaseTriangle {
    ZMath::Vec4f corners[3];
    ZMath::Vec2<float> coordinates[3];
    ZMath::Vec4f edges[3];
    uint32_t index = 0;
};

// Three vectors' x, y and z in the first three columns.
ZMath::Matrix4f columns(const ZMath::Vec4f (&v)[3])
{
    ZMath::Matrix4f m(ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f));
    for (unsigned column = 0; column < 3; ++column)
        for (unsigned row = 0; row < 3; ++row)
            m[row][int(column)] = v[column][int(row)];
    return m;
}

// The corner coordinates of A then B, top to bottom, column after column.
ZMath::Matrix4f coordinates(const BaseTriangle& a, const BaseTriangle& b)
{
    float values[12];
    for (unsigned i = 0; i < 3; ++i) {
        values[2 * i] = a.coordinates[i].x;
        values[2 * i + 1] = a.coordinates[i].y;
        values[6 + 2 * i] = b.coordinates[i].x;
        values[6 + 2 * i + 1] = b.coordinates[i].y;
    }
    ZMath::Matrix4f m(ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f));
    // Fills down the columns: value 6, the x of B's first corner, lands in row 2 of column 1,
    // below the last corner of A. The fourth column stays zero.
    for (unsigned i = 0; i < 12; ++i)
        m[i % 4][int(i / 4)] = values[i];
    return m;
}

// The chunk's square in its texture group's square: left, bottom, right, top.
void groupRectOf(const ChunkKey& key, float (&rect)[4])
{
    const float unit[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    ChunkKey::mapRectToAncestor(key, key.level, unit, rect);
}

ZMath::Matrix4f toGroupMatrix(const float (&rect)[4])
{
    // Scale and offset for a row vector, with the offset in the fourth vector: for the rectangle
    // (0.5, 0, 1, 0.5), the chunk point (1, 0.5) becomes (1 * 0.5 + 0.5, 0.5 * 0.5 + 0) = (1,
    // 0.25).
    const float w = rect[2] - rect[0], h = rect[3] - rect[1];
    return ZMath::Matrix4f(ZMath::Vec4f(w, 0.0f, 0.0f, 0.0f), ZMath::Vec4f(0.0f, h, 0.0f, 0.0f),
                           ZMath::Vec4f(0.0f, 0.0f, 1.0f, 0.0f), ZMath::Vec4f(rect[0], rect[1], 0.0f, 1.0f));
}

} // namespace

ZUtils::Result ChunkDirectionBase::setChunkToGroupMatrix(ChunkRuntime* chunk, ZDraw::Renderer* renderer)
{
    float rect[4];
    groupRectOf(chunk->getKey(), rect);
    renderer->setState(kPlanetChunkToGroupMatrix, 0, toGroupMatrix(rect));
    return ZUtils::kSuccess;
}

ZUtils::Result ChunkDirectionBase::setDirectionMatrices(ChunkRuntime* chunk, ZDraw::Renderer* renderer)
{
    const ChunkKey key = chunk->getKey();
    float rect[4];
    groupRectOf(key, rect);
    const float w = rect[2] - rect[0], h = rect[3] - rect[1];

    ZUtils::Ptr<Planet> planet;
    chunk->getPlanet(planet.put());
    std::vector<BaseTriangle> kept;
    // The middles of the chunk's four sides, in chunk coordinates; a chunk that straddles two base
    // triangles can so find both.
    const ZMath::Vec2<float> midpoints[4] = {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
    for (const ZMath::Vec2<float>& midpoint : midpoints) {
        if (!planet)
            break;
        const ZMath::Vec2<float> inGroup(midpoint.x * w + rect[0], midpoint.y * h + rect[1]);
        BaseTriangle found;
        if (ZUtils::failed(planet->locateBaseFace(key.group, inGroup, found.corners, found.coordinates, found.edges,
                                                  &found.index)))
            continue;
        // Several midpoints usually fall in the same triangle, so its index keeps it from being
        // held twice. The order of finding decides which one becomes A.
        bool known = false;
        for (const BaseTriangle& triangle : kept)
            known = known || triangle.index == found.index;
        if (!known)
            kept.push_back(found);
    }

    // Without a planet, or when no midpoint is located, these stay identity, and the call still
    // sets all five states and succeeds.
    ZMath::Matrix4f coordinateMatrix = ZMath::Matrix4f::identity, edges = ZMath::Matrix4f::identity;
    ZMath::Matrix4f cornersA = ZMath::Matrix4f::identity, cornersB = ZMath::Matrix4f::identity;
    if (!kept.empty()) {
        const BaseTriangle& a = kept[0];
        // With a single triangle B repeats A, so the B half of the coordinates and the B corners
        // still hold real values. The edges are those of A alone.
        const BaseTriangle& b = kept.size() == 2 ? kept[1] : a;
        coordinateMatrix = coordinates(a, b);
        edges = columns(a.edges);
        cornersA = columns(a.corners);
        cornersB = columns(b.corners);
    }
    renderer->setState(kPlanetChunkToGroupMatrix, 0, toGroupMatrix(rect));
    renderer->setState(kPlanetBaseTriangleCoordinates, 0, coordinateMatrix);
    renderer->setState(kPlanetBaseTriangleEdges, 0, edges);
    renderer->setState(kPlanetBaseTriangleCornersA, 0, cornersA);
    renderer->setState(kPlanetBaseTriangleCornersB, 0, cornersB);
    return ZUtils::kSuccess;
}

} // namespace HV
