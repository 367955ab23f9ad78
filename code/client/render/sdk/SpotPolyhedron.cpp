/*
 * Clips the solid one face at a time, as polygon clipping does, and then builds a new face over
 * the opening. Vertices and faces refer to each other by index, and addFace and replaceFace keep
 * both directions in step. Entries are never erased from either list, so an index stays valid for
 * the life of the object. Crossing points go through vertexAt, which lets neighbouring faces share
 * them, and those newly made are what capOf puts in order.
 */
#include "SpotPolyhedron.h"

#include <cmath>
#include <limits>

#include "zmath/Ray.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// Serves both as the thickness of the plane in cut and as the distance within which two points
// count as one vertex.
constexpr float kTolerance = 0.001f;

bool near(const ZMath::Vec4f& a, const ZMath::Vec4f& b)
{
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
           std::fabs(a.z - b.z) <= kTolerance && std::fabs(a.w - b.w) <= kTolerance;
}

float component(const ZMath::Vec4f& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

} // namespace

uint32_t SpotPolyhedron::addVertex(const ZMath::Vec4f& position)
{
    mVertices.push_back({position, {}});
    return static_cast<uint32_t>(mVertices.size() - 1);
}

// The vertices must have been added before, since their indices are used unchecked.
void SpotPolyhedron::addFace(std::vector<uint32_t> vertices)
{
    auto face = static_cast<uint32_t>(mFaces.size());
    for (uint32_t v : vertices)
        mVertices[v].faces.insert(face);
    mFaces.push_back(std::move(vertices));
}

void SpotPolyhedron::replaceFace(uint32_t face, std::vector<uint32_t> vertices)
{
    // Old links go before new ones are set: a vertex in both lists would otherwise lose the link
    // it needs.
    for (uint32_t v : mFaces[face])
        mVertices[v].faces.erase(face);
    for (uint32_t v : vertices)
        mVertices[v].faces.insert(face);
    mFaces[face] = std::move(vertices);
}

// An edge crossing the plane belongs to two faces. The second face finds the vertex the first one
// made, so `added` gets the point once.
uint32_t SpotPolyhedron::vertexAt(const ZMath::Vec4f& point, std::vector<uint32_t>& added)
{
    uint32_t found = UINT32_MAX;
    for (uint32_t i = 0; i < mVertices.size(); ++i)
        if (near(mVertices[i].position, point))
            found = i;
    if (found != UINT32_MAX)
        return found;
    found = addVertex(point);
    added.push_back(found);
    return found;
}

void SpotPolyhedron::cut(const ZMath::Planef& plane)
{
    std::vector<uint32_t> added;
    const auto faceCount = static_cast<uint32_t>(mFaces.size());
    for (uint32_t face = 0; face < faceCount; ++face) {
        const std::vector<uint32_t> old = mFaces[face];
        std::vector<uint32_t> kept;
        for (size_t k = 0; k < old.size(); ++k) {
            // The modulo closes the outline: in a face of four, vertex 3 is paired with vertex 0.
            uint32_t a = old[k], b = old[(k + 1) % old.size()];
            // Copies: adding a vertex may move the vertex list.
            const ZMath::Vec4f pa = mVertices[a].position, pb = mVertices[b].position;
            float d1 = plane.distance(pa), d2 = plane.distance(pb);
            int c1 = plane.test(pa, kTolerance), c2 = plane.test(pb, kTolerance);
            if (c1 < 1)
                kept.push_back(a);
            // Only ends on strictly opposite sides need a new point. An end within the tolerance
            // of the plane was kept above and serves as the crossing itself.
            if (c1 == c2 || c1 == 0 || c2 == 0)
                continue;
            // Ordered by distance rather than by walking direction, so two faces that walk a
            // shared edge in opposite directions build the same ray, unless both ends are equally
            // far away.
            ZMath::Rayf edge = std::fabs(d2) <= std::fabs(d1) ? ZMath::Rayf(pb, pa) : ZMath::Rayf(pa, pb);
            ZMath::Vec4f hit;
            if (!plane.intersect(edge, hit)) {
                Z_LOG_ERROR("render", "NO INTERSECT");
                continue;
            }
            kept.push_back(vertexAt(hit, added));
        }
        // An empty list is stored too: it unlinks the face from its vertices, which stop being
        // live once no other face uses them.
        if (kept.size() > 2 || kept.empty())
            replaceFace(face, std::move(kept));
    }
    if (added.size() > 2)
        addFace(capOf(added, plane.normal()));
}

std::vector<uint32_t> SpotPolyhedron::capOf(const std::vector<uint32_t>& added, const ZMath::Vec3<float>& normal) const
{
    ZMath::Vec4f centroid(0.0f);
    for (uint32_t v : added)
        centroid = centroid + mVertices[v].position;
    centroid = centroid * (1.0f / static_cast<float>(added.size()));

    // Dropping the axis where the normal is largest keeps the projection from collapsing to a
    // line. A normal of (0.1, 0.9, 0.3) drops y and leaves x and z.
    int dropped = 0;
    if (std::fabs(normal.y) > std::fabs(normal.x))
        dropped = 1;
    if (std::fabs(normal.z) > std::fabs(dropped == 0 ? normal.x : normal.y))
        dropped = 2;
    const int uAxis = dropped == 0 ? 1 : 0;
    const int vAxis = dropped == 2 ? 1 : 2;

    std::vector<float> angles;
    for (uint32_t v : added) {
        const ZMath::Vec4f& p = mVertices[v].position;
        float u = component(p, uAxis) - component(centroid, uAxis);
        float w = component(p, vAxis) - component(centroid, vAxis);
        float t = (u == 0.0f && w == 0.0f) ? 0.0f : w / (std::fabs(u) + std::fabs(w));
        if (u < 0.0f)
            t = 2.0f - t;
        else if (w < 0.0f)
            t = t + 4.0f;
        angles.push_back(90.0f * t);
    }

    std::vector<uint32_t> ordered;
    float previous = -std::numeric_limits<float>::infinity();
    // Each pass takes the smallest angle above the previous one, so 315, 45, 135 come out as 45,
    // 135, 315. Of points with equal angles only the first is taken. Starting below any angle lets
    // 0 in.
    for (;;) {
        size_t best = added.size();
        for (size_t i = 0; i < added.size(); ++i)
            if (angles[i] > previous && (best == added.size() || angles[i] < angles[best]))
                best = i;
        if (best == added.size())
            break;
        ordered.push_back(added[best]);
        previous = angles[best];
    }
    return ordered;
}

} // namespace HV
