// A planet's texture groups: filing, side records, wrapping, face location and the
// sphere point of a chunk point.
#include "TextureGroups.h"

#include <math.h>

#include <algorithm>

#include "BaseShape.h"
#include "zmath/Scalar.h"

namespace HV {

namespace {

// An absolute distance, used for texture coordinates and for positions alike, so it does not grow
// with the size of the shape.
constexpr float kMatchTolerance = 0.001f;
// The corners of a group's square by number, and the sides by record.
const ZMath::Vec2<float> kCorners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
// Each pair runs towards growing u or v, so a side's own code 4a + b is 1, 7, 11 or 2 in this
// order. The order must match the record that wrap() picks for each side.
constexpr uint32_t kSideCorners[4][2] = {{0, 1}, {1, 3}, {2, 3}, {0, 2}};
constexpr uint32_t kNoCorner = 4;

// The tolerance lets slightly rounded coordinates count as a corner; a vertex elsewhere in the
// square, such as (0.5, 0.5), gives kNoCorner.
uint32_t cornerNumber(const ZMath::Vec2<float>& t)
{
    for (uint32_t n = 0; n < 4; ++n) {
        if (fabsf(t.x - kCorners[n].x) <= kMatchTolerance && fabsf(t.y - kCorners[n].y) <= kMatchTolerance)
            return n;
    }
    return kNoCorner;
}

// Compares x, y and z one by one and leaves w out.
bool samePosition(const ZMath::Vec4f& a, const ZMath::Vec4f& b)
{
    return fabsf(a.x - b.x) <= kMatchTolerance && fabsf(a.y - b.y) <= kMatchTolerance &&
           fabsf(a.z - b.z) <= kMatchTolerance;
}

ZMath::Vec4f normalised(const ZMath::Vec4f& v)
{
    return v * ZMath::invSqrtf(ZMath::dot(v, v));
}

// The texture coordinate stays the plain mean while the position is pushed out to the unit sphere.
// Subdivision is therefore even in texture space and curved in space. Opposite positions have no
// midpoint here, as their sum is zero.
TextureGroups::Corner midpoint(const TextureGroups::Corner& a, const TextureGroups::Corner& b)
{
    return {{(a.texCoord.x + b.texCoord.x) * 0.5f, (a.texCoord.y + b.texCoord.y) * 0.5f},
            normalised((a.position + b.position) * 0.5f)};
}

// The point's barycentric weights in the triangle of the corners' texture
// coordinates (a's, b's, c's).
void weightsOf(const TextureGroups::Corner& a, const TextureGroups::Corner& b, const TextureGroups::Corner& c,
               const ZMath::Vec2<float>& point, float (&w)[3])
{
    // Solves point - a = w1 * e1 + w2 * e2 through the dot products of the two edges. With corners
    // (0, 0), (1, 0), (0, 1) and the point (0.25, 0.5): A = 0, B = 0.25, C = 0.5, D = E = 1 and F
    // = -1, so the weights are 0.25, 0.25 and 0.5.
    const float e1u = b.texCoord.x - a.texCoord.x, e1v = b.texCoord.y - a.texCoord.y;
    const float e2u = c.texCoord.x - a.texCoord.x, e2v = c.texCoord.y - a.texCoord.y;
    const float du = point.x - a.texCoord.x, dv = point.y - a.texCoord.y;
    const float A = e1u * e2u + e1v * e2v, B = e1u * du + e1v * dv, C = e2u * du + e2v * dv;
    const float D = e1u * e1u + e1v * e1v, E = e2u * e2u + e2v * e2v;
    // Zero when the three texture coordinates lie on one line, so the triangle must have an area
    // in texture space.
    const float F = A * A - E * D;
    w[1] = (A * C - E * B) / F;
    w[2] = (A * B - C * D) / F;
    w[0] = 1.0f - w[1] - w[2];
}

// Down the midpoint subdivision towards the point, into the child its weights pick.
// A point on an edge between children may fall a rounding error outside the child
// picked: its weights are clamped to the child, so that every point of the triangle
// gets a position and points along a child's edge one that runs on across it.
void descendToPoint(const TextureGroups::Corner& a, const TextureGroups::Corner& b, const TextureGroups::Corner& c,
                    const ZMath::Vec2<float>& point, uint32_t depth, ZMath::Vec4f& out)
{
    // Worked out anew at each level, because the child has corners of its own.
    float w[3];
    weightsOf(a, b, c, point, w);
    if (depth == 0) {
        // The weights add up to 1 before the clamping, so the sum of those left is never zero.
        // Dividing by it makes them add up to 1 again: -0.01, 0.5, 0.51 become 0, 0.5, 0.51 over
        // 1.01.
        float sum = 0.0f;
        for (float& weight : w) {
            weight = std::max(weight, 0.0f);
            sum += weight;
        }
        out = (a.position * w[0] + b.position * w[1] + c.position * w[2]) * (1.0f / sum);
        return;
    }
    // A weight above a half means the point is in the child at that corner, and no weight above a
    // half means the middle child. Weights 0.6, 0.3, 0.1 go to a's child, where they become 0.2,
    // 0.6, 0.2.
    if (w[0] > 0.5f)
        descendToPoint(a, midpoint(a, b), midpoint(a, c), point, depth - 1, out);
    else if (w[1] > 0.5f)
        descendToPoint(b, midpoint(b, a), midpoint(b, c), point, depth - 1, out);
    else if (w[2] > 0.5f)
        descendToPoint(c, midpoint(c, a), midpoint(c, b), point, depth - 1, out);
    else
        descendToPoint(midpoint(a, b), midpoint(b, c), midpoint(c, a), point, depth - 1, out);
}

} // namespace

// Keeps only a pointer to the shape, which must outlive this object's queries. The group count is
// the highest group number plus one, so a number that no face uses still has an empty list.
// Building again replaces the earlier result.
void TextureGroups::build(const BaseShape& shape)
{
    mShape = &shape;
    mGroupCount = 0;
    mGroupFaces.clear();
    for (uint32_t face = 0; face < shape.getFaceCount(); ++face) {
        uint8_t group = 0;
        shape.getFaceGroup(face, group);
        mGroupCount = std::max<uint32_t>(mGroupCount, group + 1u);
        if (mGroupFaces.size() < group + 1u)
            mGroupFaces.resize(group + 1u);
        mGroupFaces[group].push_back(face);
    }
    // Comes last because it reads the group count and the face lists filled above.
    buildSides();
}

void TextureGroups::buildSides()
{
    // First pass: the position at each corner of each group's square, taken from the faces that
    // touch it. Where two faces share a corner, the later one's position stands.
    std::vector<std::array<ZMath::Vec4f, 4>> corners(mGroupCount);
    for (uint32_t g = 0; g < mGroupCount; ++g) {
        for (uint32_t face : mGroupFaces[g]) {
            ZMath::Vec4f positions[3];
            ZMath::Vec2<float> texCoords[3];
            mShape->getFacePositions(face, positions[0], positions[1], positions[2]);
            mShape->getFaceTexCoords(face, texCoords[0], texCoords[1], texCoords[2]);
            for (int k = 0; k < 3; ++k) {
                const uint32_t n = cornerNumber(texCoords[k]);
                if (n != kNoCorner)
                    corners[g][n] = positions[k];
            }
        }
    }
    // Fresh records, so a rebuild keeps nothing of the former shape. A side for which the search
    // finds no neighbour stays at neighbour 0, code 0.
    mSides.assign(mGroupCount, {});
    for (uint32_t g = 0; g < mGroupCount; ++g) {
        for (int side = 0; side < 4; ++side) {
            const ZMath::Vec4f& a = corners[g][kSideCorners[side][0]];
            const ZMath::Vec4f& b = corners[g][kSideCorners[side][1]];
            bool found = false;
            // The lowest-numbered other group that has both ends of the side among its corners is
            // taken as the neighbour.
            for (uint32_t m = 0; m < mGroupCount && !found; ++m) {
                if (m == g)
                    continue;
                uint32_t i = kNoCorner, j = kNoCorner;
                for (uint32_t n = 0; n < 4; ++n) {
                    if (i == kNoCorner && samePosition(corners[m][n], a))
                        i = n;
                    if (j == kNoCorner && samePosition(corners[m][n], b))
                        j = n;
                }
                if (i != kNoCorner && j != kNoCorner) {
                    // i and j are the neighbour's numbers for this side's start and end, so the
                    // code holds the direction too: i = 0, j = 2 gives 2, the neighbour's u = 0
                    // side run from v = 0 to v = 1.
                    mSides[g][side] = {m, 4 * i + j};
                    found = true;
                }
            }
        }
    }
}

bool TextureGroups::wrap(uint32_t group, ZMath::Vec2<float> point, uint32_t& outGroup,
                         ZMath::Vec2<float>& outPoint) const
{
    // Set first, so that a point that is not finite comes back unchanged with its group.
    outGroup = group;
    outPoint = point;
    // A NaN lies on no side of any square and an infinity never comes nearer.
    if (!ZMath::isFinite(point.x) || !ZMath::isFinite(point.y))
        return false;
    // Each step crosses one side, into a square one unit nearer; a point that no record
    // carries on (a side without a neighbour) ends the walk where it is.
    bool inside = false;
    // The step limit ends a walk that circles among the groups. A group number out of range never
    // enters the loop and returns false.
    for (uint32_t steps = 0; group < mGroupCount && steps <= 4 * mGroupCount; ++steps) {
        const float u = point.x, v = point.y;
        if (u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f) {
            inside = true;
            break;
        }
        const std::array<SideRecord, 4>& records = mSides[group];
        // One side is crossed per step, tested in the order u < 0, v < 0, u > 1, v > 1. A point
        // beyond two sides, such as (1.2, -0.1), crosses v = 0 first and leaves the rest to later
        // steps.
        const SideRecord& record = u < 0.0f ? records[3] : v < 0.0f ? records[0] : u > 1.0f ? records[1] : records[2];
        ZMath::Vec2<float> next = point;
        // The distance past the side becomes the distance into the neighbour, and the code says
        // which of its sides is entered. From (-0.25, 0.5), code 1 enters over v = 0 at (0.5,
        // 0.25) and code 7 over u = 1 at (0.75, 0.5).
        if (u < 0.0f)
            next = record.code == 1   ? ZMath::Vec2<float>{v, -u}
                   : record.code == 7 ? ZMath::Vec2<float>{u + 1, v}
                                      : point;
        else if (v < 0.0f)
            next = record.code == 2    ? ZMath::Vec2<float>{-v, u}
                   : record.code == 11 ? ZMath::Vec2<float>{u, v + 1}
                                       : point;
        else if (u > 1.0f)
            next = record.code == 2    ? ZMath::Vec2<float>{u - 1, v}
                   : record.code == 11 ? ZMath::Vec2<float>{v, 2 - u}
                                       : point;
        else
            next = record.code == 1   ? ZMath::Vec2<float>{u, v - 1}
                   : record.code == 7 ? ZMath::Vec2<float>{2 - v, u}
                                      : point;
        group = record.neighbour;
        point = next;
    }
    outGroup = group;
    outPoint = point;
    return inside;
}

ZUtils::Result TextureGroups::locate(uint32_t group, const ZMath::Vec2<float>& point, ZMath::Vec4f* positions,
                                     ZMath::Vec2<float>* texCoords, ZMath::Vec4f* lines, uint32_t* face) const
{
    uint32_t g = 0;
    ZMath::Vec2<float> p;
    if (!wrap(group, point, g, p) || g >= mGroupCount)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    for (uint32_t f : mGroupFaces[g]) {
        ZMath::Vec2<float> t[3];
        mShape->getFaceTexCoords(f, t[0], t[1], t[2]);
        ZMath::Vec4f edge[3];
        bool inside = true;
        // Each edge's line has a unit normal to the left of the edge, so its value is a signed
        // distance in texture units. Being inside at values up to 0 requires corners that run
        // clockwise with u to the right and v up: the edge (0, 0) to (0, 1) gives -u.
        for (int k = 0; k < 3; ++k) {
            const ZMath::Vec2<float>& from = t[k];
            const ZMath::Vec2<float>& to = t[(k + 1) % 3];
            float du = to.x - from.x, dv = to.y - from.y;
            const float scale = ZMath::invSqrtf(du * du + dv * dv);
            du *= scale;
            dv *= scale;
            const float nu = -dv, nv = du;
            edge[k] = ZMath::Vec4f(nu, nv, -(nu * from.x + nv * from.y), 0.0f);
            // Zero still counts as inside, so a point on an edge shared by two faces goes to the
            // one filed first.
            if (edge[k].x * p.x + edge[k].y * p.y + edge[k].z > 0.0f)
                inside = false;
        }
        if (!inside)
            continue;
        // Outputs are written only once a face is accepted; when none is, the caller's arrays are
        // left alone.
        if (positions)
            mShape->getFacePositions(f, positions[0], positions[1], positions[2]);
        for (int k = 0; k < 3; ++k) {
            if (texCoords)
                texCoords[k] = t[k];
            if (lines)
                lines[k] = edge[k];
        }
        if (face)
            *face = f;
        return ZUtils::kSuccess;
    }
    return ZUtils::raiseError(ZUtils::kInvalidData);
}

ZUtils::Result TextureGroups::spherePoint(const ZMath::Vec2<float>& point, const ChunkKey& key, ZMath::Vec4f& out) const
{
    if (key.group >= mGroupCount)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const float in[2] = {point.x, point.y};
    float mapped[2];
    // Carries the point up through all the chunk's levels, since it is compared below with the
    // faces' texture coordinates in the group's square.
    ChunkKey::mapPointToAncestor(key, key.level, in, mapped);
    const ZMath::Vec2<float> s{mapped[0], mapped[1]};
    const std::vector<uint32_t>& faces = mGroupFaces[key.group];
    // Only the first two faces filed in the group are tried, and a point on their common edge
    // takes the first.
    for (size_t i = 0; i < faces.size() && i < 2; ++i) {
        Corner c[3];
        mShape->getFacePositions(faces[i], c[0].position, c[1].position, c[2].position);
        mShape->getFaceTexCoords(faces[i], c[0].texCoord, c[1].texCoord, c[2].texCoord);
        ZMath::Vec4f position;
        if (subdivideToPoint(c[0], c[1], c[2], s, key.level, position)) {
            // The interpolated point lies on a flat triangle between points of the sphere, so it
            // is brought out to unit length here.
            out = normalised(position);
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::raiseError(ZUtils::kFailure);
}

bool TextureGroups::subdivideToPoint(const Corner& a, const Corner& b, const Corner& c, const ZMath::Vec2<float>& point,
                                     uint32_t depth, ZMath::Vec4f& out)
{
    float w[3];
    weightsOf(a, b, c, point, w);
    // The last test is the same as a negative weight for a. Points on an edge pass; a point
    // outside leaves `out` untouched. The clamping in the descent relies on this check having been
    // made for the outer triangle.
    if (w[1] < 0.0f || w[2] < 0.0f || w[1] + w[2] > 1.0f)
        return false;
    descendToPoint(a, b, c, point, depth, out);
    return true;
}

} // namespace HV
