// The base shape's construction and queries.
#include "BaseShape.h"

#include <math.h>

#include <algorithm>
#include <utility>

#include "PlanetLog.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// Builds an icosahedron whose 20 triangles pair into ten square groups, and works out which group
// lies across each side and corner of a group and how texture coordinates turn on the way.
// buildIcosahedron lays down vertices, faces and frames, then calls buildNeighbours, which reduces
// each group to its border edges, matches them between groups for the sides and leaves the corners
// to fillCorner. The results sit in tables indexed by group and by a 3 x 3 slot, from which
// getNeighbour answers. One shape of radius 1 is built during static initialisation and handed out
// by shared().
constexpr float kTolerance = 0.001f;
// The square root of 5 as the shape stores it.
constexpr float kSqrt5 = 2.236068f;
constexpr int32_t kGroupCount = 10;
// Slots number the 3 x 3 block around a group row by row, v first: 1, 3, 5 and 7 are the sides v =
// 0, u = 0, u = 1 and v = 1, and 0, 2, 6 and 8 the corners. An edge's side code is therefore also
// its slot.
constexpr int kSlotCount = 9;
constexpr int kSelfSlot = 4;
// Side codes of an edge: on v = 0, u = 0, u = 1, v = 1, or not on a side.
constexpr int32_t kNotOnSide = 9;

using Vec2f = ZMath::Vec2<float>;

// The tolerance is absolute, which suits the coordinates compared here, as they are 0 or 1.
bool near(float a, float b)
{
    return fabsf(a - b) <= kTolerance;
}

// Moves a corner to the opposite one: a corner at (1, 1) here lies at (0, 0) of the square
// diagonally beyond it, if that square kept the same axes.
Vec2f mirrored(const Vec2f& t)
{
    return {1.0f - t.x, 1.0f - t.y};
}

// These must stay above kFaces and sShape: objects of one source file are initialised in order of
// declaration, and both use them.
const Vec2f T00(0.0f, 0.0f), T10(1.0f, 0.0f), T11(1.0f, 1.0f), T01(0.0f, 1.0f);

struct FaceRow {
    int32_t a, b, c;
    Vec2f ta, tb, tc;
    uint32_t group;
};

// Faces 2g and 2g + 1 must belong to group g, since the frames and the edge lists index them that
// way. Both halves give a shared vertex the same coordinate and meet along the diagonal T10 to
// T01. Groups with even numbers have pole 0 at T11, those with odd numbers have pole 1 at T00.
const FaceRow kFaces[] = {
    {0, 5, 7, T11, T10, T01, 0},  {5, 6, 7, T10, T00, T01, 0},   {5, 4, 6, T11, T10, T01, 1},
    {1, 6, 4, T00, T01, T10, 1},  {0, 3, 5, T11, T10, T01, 2},   {3, 4, 5, T10, T00, T01, 2},
    {3, 2, 4, T11, T10, T01, 3},  {1, 4, 2, T00, T01, T10, 3},   {0, 11, 3, T11, T10, T01, 4},
    {11, 2, 3, T10, T00, T01, 4}, {11, 10, 2, T11, T10, T01, 5}, {1, 2, 10, T00, T01, T10, 5},
    {0, 9, 11, T11, T10, T01, 6}, {9, 10, 11, T10, T00, T01, 6}, {9, 8, 10, T11, T10, T01, 7},
    {1, 10, 8, T00, T01, T10, 7}, {0, 7, 9, T11, T10, T01, 8},   {7, 8, 9, T10, T00, T01, 8},
    {7, 6, 8, T11, T10, T01, 9},  {1, 8, 6, T00, T01, T10, 9},
};

// The corner orientation of a corner's coordinate t in this group (mirrored) and p in
// the neighbour's.
uint32_t cornerOrientation(const Vec2f& t, const Vec2f& p)
{
    const bool tOnDiagonal = near(t.x, t.y);
    const bool pOnDiagonal = near(p.x, p.y);
    uint32_t code = 0;
    // A swap keeps a point on or off the diagonal u = v, so corners that differ in this need a
    // quarter turn: a swap with exactly one flip. Otherwise the code is no turn or both flips. The
    // flips name this group's axes, so under a swap t.x is compared with p.y. With t = (1, 1) and
    // p = (0, 1) the code is SwapUV and FlipV.
    if (tOnDiagonal != pOnDiagonal) {
        code |= BaseShape::SwapUV;
        if (!near(t.x, p.y))
            code |= BaseShape::FlipU;
        if (!near(p.x, t.y))
            code |= BaseShape::FlipV;
    } else {
        if (!near(t.x, p.x))
            code |= BaseShape::FlipU;
        if (!near(t.y, p.y))
            code |= BaseShape::FlipV;
    }
    return code;
}

} // namespace

struct BaseShape::GroupEdge {
    int32_t v0 = -1;
    int32_t v1 = -1;
    Vec2f t0{0.0f, 0.0f};
    Vec2f t1{0.0f, 0.0f};
    int32_t side = kNotOnSide;

    // Direction is ignored because two faces wound the same way run along their common edge in
    // opposite directions.
    bool sameEdge(const GroupEdge& other) const
    {
        return (v0 == other.v0 && v1 == other.v1) || (v0 == other.v1 && v1 == other.v0);
    }
    // Call texCoordOf only with a vertex for which this is true; for another vertex it answers t1.
    bool hasVertex(int32_t v) const { return v0 == v || v1 == v; }
    // The coordinate of one of the edge's vertices in the owning group.
    const Vec2f& texCoordOf(int32_t v) const { return v == v0 ? t0 : t1; }
};

namespace {

using GroupEdge = BaseShape::GroupEdge;

// The edge orientation of an edge shared by a group (`mine`) and a neighbour (`theirs`).
uint32_t edgeOrientation(const GroupEdge& mine, const GroupEdge& theirs)
{
    Vec2f p0 = mine.t0, p1 = mine.t1;
    // Carries the edge to the opposite side of the square, where it would lie in a neighbour with
    // the same axes. What still differs from the neighbour's own coordinates is the code.
    if (mine.side == 1 || mine.side == 7) {
        p0.y = 1.0f - p0.y;
        p1.y = 1.0f - p1.y;
    } else {
        p0.x = 1.0f - p0.x;
        p1.x = 1.0f - p1.x;
    }
    // Pairs the ends by vertex, so that p0 and q0 belong to the same point even when the two lists
    // store the edge in opposite directions.
    const bool sameStart = mine.v0 == theirs.v0;
    const Vec2f q0 = sameStart ? theirs.t0 : theirs.t1;
    const Vec2f q1 = sameStart ? theirs.t1 : theirs.t0;
    const Vec2f dA = p1 - p0, dB = q1 - q0;
    uint32_t code = 0;
    // The direction along the edge decides the flip of the axis it runs on, and its fixed
    // coordinate the flip of the other axis. Group 0 meets group 2 in edge 0-5: mirrored, it runs
    // from (0, 1) to (0, 0) here and from (1, 1) to (0, 1) there. Both steps are -1, so no FlipV;
    // 0 against 1 gives FlipU, and the change of axis gives SwapUV.
    if (near(fabsf(dA.x), 1.0f)) {
        if (near(fabsf(dB.x), 1.0f)) {
            code |= near(dA.x, dB.x) ? 0u : BaseShape::FlipU;
            code |= near(p0.y, q0.y) ? 0u : BaseShape::FlipV;
        } else {
            code |= near(dA.x, dB.y) ? 0u : BaseShape::FlipU;
            code |= near(p0.y, q0.x) ? 0u : BaseShape::FlipV;
            code |= BaseShape::SwapUV;
        }
    } else {
        if (near(fabsf(dB.y), 1.0f)) {
            code |= near(dA.y, dB.y) ? 0u : BaseShape::FlipV;
            code |= near(p0.x, q0.x) ? 0u : BaseShape::FlipU;
        } else {
            code |= near(dA.y, dB.x) ? 0u : BaseShape::FlipV;
            code |= near(p0.x, q0.y) ? 0u : BaseShape::FlipU;
            code |= BaseShape::SwapUV;
        }
    }
    return code;
}

// The edges of `edges` that `other` holds as well.
std::vector<GroupEdge> sharedEdges(const std::vector<GroupEdge>& edges, const std::vector<GroupEdge>& other)
{
    // The copies come from the first list, so their coordinates are those of the first group; the
    // order of the arguments matters to fillCorner.
    std::vector<GroupEdge> shared;
    for (const GroupEdge& edge : edges) {
        if (std::any_of(other.begin(), other.end(), [&](const GroupEdge& e) { return e.sameEdge(edge); }))
            shared.push_back(edge);
    }
    return shared;
}

// The pointer is into the caller's list and holds only while that list is unchanged.
const GroupEdge* edgeOnSide(const std::vector<GroupEdge>& edges, int32_t side)
{
    for (const GroupEdge& edge : edges) {
        if (edge.side == side)
            return &edge;
    }
    return nullptr;
}

// Either of the two border edges at a vertex will do, since a vertex has one coordinate within a
// group.
const GroupEdge* edgeEndingIn(const std::vector<GroupEdge>& edges, int32_t vertex)
{
    for (const GroupEdge& edge : edges) {
        if (edge.hasVertex(vertex))
            return &edge;
    }
    return nullptr;
}

std::vector<int32_t> cornerVertices(const std::vector<GroupEdge>& edges)
{
    std::vector<int32_t> vertices;
    for (const GroupEdge& edge : edges) {
        for (int32_t v : {edge.v0, edge.v1}) {
            if (std::find(vertices.begin(), vertices.end(), v) == vertices.end())
                vertices.push_back(v);
        }
    }
    return vertices;
}

BaseShape sShape = [] {
    BaseShape shape;
    shape.buildIcosahedron(1.0f);
    return shape;
}();

} // namespace

const BaseShape& BaseShape::shared()
{
    return sShape;
}

// SwapUV has no part in the matrix, so getNeighbour reports it separately. A flip maps u to 1 - u,
// for example 0.25 to 0.75, with the scale in the axis's row and the offset in row 3.
ZMath::Matrix4f BaseShape::flipMatrix(uint32_t code)
{
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    if (code & FlipU) {
        m[0].x = -1.0f;
        m[3].x = 1.0f;
    }
    if (code & FlipV) {
        m[1].y = -1.0f;
        m[3].y = 1.0f;
    }
    return m;
}

BaseShape& BaseShape::buildIcosahedron(float radius)
{
    // Everything is cleared first, so a shape can be built again with another radius.
    mVertices.clear();
    mFaces.clear();
    mNeighbours.clear();
    mCodes.clear();
    mFlips.clear();
    mFrames.clear();
    mGroupCount = kGroupCount;

    mVertices.emplace_back(0.0f, radius, 0.0f, 0.0f);
    mVertices.emplace_back(0.0f, -radius, 0.0f, 0.0f);
    // The ring vertices lie on the sphere as well: (1/5 + 4/5) of the squared radius. Step i
    // becomes vertex i + 2, at 36 degrees a step; odd steps lie above the equator and even ones
    // below, so vertices 3, 5, 7, 9 and 11 surround pole 0.
    const float by = -kSqrt5 / 5.0f * radius;
    const float bz = 2.0f * kSqrt5 / 5.0f * radius;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * static_cast<float>(M_PI) / 5.0f;
        mVertices.emplace_back(bz * sinf(angle), (i & 1) ? -by : by, bz * cosf(angle), 0.0f);
    }
    for (const FaceRow& row : kFaces)
        addFace(row.a, row.b, row.c, row.ta, row.tb, row.tc, row.group);

    mFrames.resize(kGroupCount);
    for (int32_t g = 0; g < kGroupCount; ++g) {
        ZMath::Vec3<float> centre;
        ZMath::normalize(centre, (faceNormal(mFaces[2 * g]) + faceNormal(mFaces[2 * g + 1])) * 0.5f);
        // The up vector must not be near parallel to the centre direction, or the rotation would
        // have no defined roll; z replaces y when the centre lies close to the y axis.
        const ZMath::Vec3<float> up =
            fabsf(centre.y) > 0.9f ? ZMath::Vec3<float>(0.0f, 0.0f, 1.0f) : ZMath::Vec3<float>(0.0f, 1.0f, 0.0f);
        mFrames[g] = ZMath::Matrix4f::identity;
        mFrames[g].setRotation(centre, up);
    }
    buildNeighbours();
    return *this;
}

uint32_t BaseShape::addFace(int32_t a, int32_t b, int32_t c, const Vec2f& ta, const Vec2f& tb, const Vec2f& tc,
                            uint32_t group)
{
    mFaces.push_back({{a, b, c}, {ta, tb, tc}, group});
    return static_cast<uint32_t>(mFaces.size() - 1);
}

// The winding of the vertices decides the sign; the first face, 0-5-7, yields a normal pointing
// away from the centre.
ZMath::Vec3<float> BaseShape::faceNormal(const Face& face) const
{
    const ZMath::Vec3<float>& a = mVertices[face.vertices[0]].xyz();
    const ZMath::Vec3<float>& b = mVertices[face.vertices[1]].xyz();
    const ZMath::Vec3<float>& c = mVertices[face.vertices[2]].xyz();
    ZMath::Vec3<float> normal;
    ZMath::normalize(normal, ZMath::cross(b - a, c - a));
    return normal;
}

ZUtils::Result BaseShape::buildNeighbours()
{
    std::vector<EdgeList> edges(kGroupCount);
    for (int32_t g = 0; g < kGroupCount; ++g) {
        for (const Face* face : {&mFaces[2 * g], &mFaces[2 * g + 1]}) {
            for (int k = 0; k < 3; ++k) {
                GroupEdge edge;
                edge.v0 = face->vertices[k];
                edge.v1 = face->vertices[(k + 1) % 3];
                edge.t0 = face->texCoords[k];
                edge.t1 = face->texCoords[(k + 1) % 3];
                if (near(edge.t0.x, edge.t1.x))
                    edge.side = near(edge.t0.x, 0.0f) ? 3 : 5;
                else if (near(edge.t0.y, edge.t1.y))
                    edge.side = near(edge.t0.y, 0.0f) ? 1 : 7;
                // An edge met a second time is the diagonal between the group's two triangles and
                // is removed, leaving the four border edges. This also keeps kNotOnSide out of the
                // lists, which matters because the side code indexes tables of nine slots below.
                auto same = std::find_if(edges[g].begin(), edges[g].end(),
                                         [&](const GroupEdge& e) { return e.sameEdge(edge); });
                if (same != edges[g].end())
                    edges[g].erase(same);
                else
                    edges[g].push_back(edge);
            }
        }
    }

    mNeighbours.assign(kGroupCount, std::vector<uint8_t>(kSlotCount, kNoNeighbour));
    mCodes.assign(kGroupCount, std::vector<uint32_t>(kSlotCount, 0));
    mFlips.assign(kGroupCount, std::vector<ZMath::Matrix4f>(kSlotCount, ZMath::Matrix4f::identity));
    for (int32_t g = 0; g < kGroupCount; ++g) {
        mNeighbours[g][kSelfSlot] = static_cast<uint8_t>(g);
        for (int32_t j = 0; j < kGroupCount; ++j) {
            if (j == g)
                continue;
            const std::vector<GroupEdge> shared = sharedEdges(edges[g], edges[j]);
            // Groups that touch in a vertex only, or not at all, share no edge and are skipped
            // here; fillCorner deals with the corners.
            if (shared.size() != 1)
                continue;
            const GroupEdge& mine = shared.front();
            const GroupEdge& theirs =
                *std::find_if(edges[j].begin(), edges[j].end(), [&](const GroupEdge& e) { return e.sameEdge(mine); });
            const uint32_t code = edgeOrientation(mine, theirs);
            mNeighbours[g][mine.side] = static_cast<uint8_t>(j);
            mCodes[g][mine.side] = code;
            mFlips[g][mine.side] = flipMatrix(code);
        }
        if (mNeighbours[g][1] == kNoNeighbour && mNeighbours[g][3] == kNoNeighbour &&
            mNeighbours[g][5] == kNoNeighbour && mNeighbours[g][7] == kNoNeighbour) {
            Z_LOG_ERROR(kPlanetCategory, "Failed to find base texture group neighbours");
            return ZUtils::kFailure;
        }
    }

    for (int32_t g = 0; g < kGroupCount; ++g) {
        // The side slots of g must be filled by now, as fillCorner reads them. The v side is
        // passed first, and it is the one whose neighbour fills the corner where three groups
        // meet.
        fillCorner(g, edges, 0, 1, 3);
        fillCorner(g, edges, 2, 1, 5);
        fillCorner(g, edges, 6, 7, 3);
        fillCorner(g, edges, 8, 7, 5);
    }
    return ZUtils::kSuccess;
}

void BaseShape::fillCorner(uint32_t g, const std::vector<EdgeList>& edges, int corner, int firstSlot, int secondSlot)
{
    const uint8_t first = mNeighbours[g][firstSlot];
    const uint8_t second = mNeighbours[g][secondSlot];
    if (first == kNoNeighbour || second == kNoNeighbour)
        return;
    const std::vector<GroupEdge> between = sharedEdges(edges[first], edges[second]);
    uint32_t code = 0;
    // If the two side neighbours border each other, no further group lies between them, so the
    // corner repeats the first one. For corner 0 of group 0 these are groups 1 and 9, which share
    // edge 1-6, and the slot gets group 1.
    if (between.size() == 1) {
        // Three groups meet at this corner.
        const GroupEdge* mine = edgeOnSide(edges[g], firstSlot);
        const GroupEdge& theirs = between.front();
        // The border between the neighbours and this group's side meet in the corner vertex alone;
        // the cases find which end of each edge that is. The last one needs no test, as it is the
        // only pairing left.
        Vec2f t, p;
        if (mine->v0 == theirs.v0) {
            t = mine->t0, p = theirs.t0;
        } else if (mine->v0 == theirs.v1) {
            t = mine->t0, p = theirs.t1;
        } else if (mine->v1 == theirs.v0) {
            t = mine->t1, p = theirs.t0;
        } else {
            t = mine->t1, p = theirs.t1;
        }
        mNeighbours[g][corner] = first;
        code = cornerOrientation(mirrored(t), p);
    } else {
        // Five groups meet at a pole: of the groups that touch this one in the corner
        // vertex only, the second.
        const GroupEdge* a = edgeOnSide(edges[g], firstSlot);
        const GroupEdge* b = edgeOnSide(edges[g], secondSlot);
        // The corner vertex is the one that the two side edges have in common.
        int32_t vertex = -1;
        if (a && b) {
            for (int32_t v : {a->v0, a->v1}) {
                if (b->hasVertex(v))
                    vertex = v;
            }
        }
        const std::vector<int32_t> mine = cornerVertices(edges[g]);
        std::vector<uint32_t> candidates;
        for (int32_t j = 0; j < kGroupCount; ++j) {
            if (static_cast<uint32_t>(j) == g)
                continue;
            const std::vector<int32_t> theirs = cornerVertices(edges[j]);
            const auto common = std::count_if(theirs.begin(), theirs.end(), [&](int32_t v) {
                return std::find(mine.begin(), mine.end(), v) != mine.end();
            });
            // Side neighbours share two vertices with this group and so drop out. At corner 8 of
            // group 0 the vertex is pole 0, the groups there are 0, 2, 4, 6 and 8, and the
            // candidates are 4 and 6, of which 6 is taken.
            if (common == 1 && std::find(theirs.begin(), theirs.end(), vertex) != theirs.end())
                candidates.push_back(static_cast<uint32_t>(j));
        }
        if (candidates.size() < 2)
            return;
        const uint32_t chosen = candidates[1];
        mNeighbours[g][corner] = static_cast<uint8_t>(chosen);
        const Vec2f t = edgeEndingIn(edges[g], vertex)->texCoordOf(vertex);
        const Vec2f p = edgeEndingIn(edges[chosen], vertex)->texCoordOf(vertex);
        code = cornerOrientation(mirrored(t), p);
    }
    mCodes[g][corner] = code;
    mFlips[g][corner] = flipMatrix(code);
}

// On a face index past the end this and the other face queries return false and leave the outputs
// untouched.
bool BaseShape::getFacePositions(uint32_t face, ZMath::Vec4f& a, ZMath::Vec4f& b, ZMath::Vec4f& c) const
{
    if (face >= mFaces.size())
        return false;
    a = mVertices[mFaces[face].vertices[0]];
    b = mVertices[mFaces[face].vertices[1]];
    c = mVertices[mFaces[face].vertices[2]];
    return true;
}

bool BaseShape::getFaceVertices(uint32_t face, int32_t& a, int32_t& b, int32_t& c) const
{
    if (face >= mFaces.size())
        return false;
    a = mFaces[face].vertices[0];
    b = mFaces[face].vertices[1];
    c = mFaces[face].vertices[2];
    return true;
}

bool BaseShape::getFaceTexCoords(uint32_t face, Vec2f& a, Vec2f& b, Vec2f& c) const
{
    if (face >= mFaces.size())
        return false;
    a = mFaces[face].texCoords[0];
    b = mFaces[face].texCoords[1];
    c = mFaces[face].texCoords[2];
    return true;
}

bool BaseShape::getFaceGroup(uint32_t face, uint8_t& group) const
{
    if (face >= mFaces.size())
        return false;
    group = static_cast<uint8_t>(mFaces[face].group);
    return true;
}

bool BaseShape::getFaceNormal(uint32_t face, ZMath::Vec3<float>& normal) const
{
    if (face >= mFaces.size())
        return false;
    normal = faceNormal(mFaces[face]);
    return true;
}

// Only the offset is checked; the group must be below ten. Offset (1, -1) reads slot 2. Offset (0,
// 0) gives the group itself with an identity flip and no swap, told apart by kNeighbourIsSelf. The
// flips refer to the axes of the group asked about.
ZUtils::Result BaseShape::getNeighbour(uint32_t group, const ZMath::Vec2<int32_t>& offset, uint32_t& neighbour,
                                       ZMath::Matrix4f& flip, uint8_t& swapped) const
{
    if (offset.x < -1 || offset.x > 1 || offset.y < -1 || offset.y > 1) {
        Z_LOG_ERROR(kPlanetCategory, "neighbour offset out of bounds");
        return ZUtils::raiseError(ZUtils::kInvalidData);
    }
    const int slot = (offset.x + 1) + 3 * (offset.y + 1);
    neighbour = mNeighbours[group][slot];
    flip = mFlips[group][slot];
    swapped = (mCodes[group][slot] & SwapUV) ? 1 : 0;
    return slot == kSelfSlot ? kNeighbourIsSelf : ZUtils::kSuccess;
}

ZUtils::Result BaseShape::getGroupMatrix(uint32_t group, ZMath::Matrix4f& out) const
{
    if (group >= mFrames.size())
        return ZUtils::kInvalidData;
    out = mFrames[group];
    return ZUtils::kSuccess;
}

// Takes the angle between the ends of one icosahedron edge, about 1.107 radians, as an arc on the
// given radius and halves it per level: radius 1000 at level 3 gives about 138.4. The group is
// ignored, as the edges are equally long. The dot product is a cosine only for vertices of length
// 1, as in the shared shape.
float BaseShape::getChunkEdgeLength(uint32_t, uint32_t level, float radius) const
{
    const ZMath::Vec3<float>& a = mVertices[mFaces[0].vertices[0]].xyz();
    const ZMath::Vec3<float>& b = mVertices[mFaces[0].vertices[1]].xyz();
    const float angle = acosf(fabsf(ZMath::dot(a, b)));
    return ldexpf(angle * radius, -static_cast<int>(std::min(level, 255u)));
}

} // namespace HV
