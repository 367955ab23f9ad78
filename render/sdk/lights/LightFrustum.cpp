/*
 * Cuts convex solids, held as lists of faces, by planes. One function builds a light's frustum as
 * six faces, another turns a camera's frustum into six planes in the same space, and the clipper
 * takes one plane at a time, so its output can go straight into the next cut. Each face must list
 * its points in order around its edge, because the clipper reads neighbours as edges. No state is
 * kept between calls.
 */
#include "LightFrustum.h"

#include <algorithm>
#include <cmath>

namespace ZRender {

namespace {

using ZMath::Vec3;

constexpr float kTolerance = 0.001f;

// Compares axis by axis, so points count as equal within a small box, not a sphere.
bool near(const Vec3<float>& a, const Vec3<float>& b)
{
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
           std::fabs(a.z - b.z) <= kTolerance;
}

// Two faces share each edge, so a cut edge reports the same point twice. Without this check the
// closing face would hold doubled corners.
void addUnique(Face& points, const Vec3<float>& p)
{
    for (const Vec3<float>& q : points)
        if (near(p, q))
            return;
    points.push_back(p);
}

// Orders the cut's points around their centroid, in the plane of the two axes other
// than the normal's largest component.
void orderAround(Face& points, const Vec3<float>& normal)
{
    // Dropping the normal's largest axis keeps the projected points from collapsing onto a line. A
    // normal of (0.2, 0.9, 0.1) skips y and measures angles in x and z; on a tie x is skipped
    // before y, and y before z.
    float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    int skip = ax >= ay && ax >= az ? 0 : (ay >= az ? 1 : 2);
    int first = skip == 0 ? 1 : 0;
    int second = skip == 2 ? 1 : 2;
    auto lane = [](const Vec3<float>& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); };
    Vec3<float> centre(0.0f);
    for (const Vec3<float>& p : points)
        centre = centre + p;
    // Needs at least one point; the clipper calls this with three or more. As the cut of a convex
    // solid is convex, sorting by angle around this centre gives its outline.
    centre = centre / static_cast<float>(points.size());
    auto angle = [&](const Vec3<float>& p) {
        float u = lane(p, first) - lane(centre, first);
        float v = lane(p, second) - lane(centre, second);
        return std::atan2(v, u);
    };
    std::sort(points.begin(), points.end(),
              [&](const Vec3<float>& a, const Vec3<float>& b) { return angle(a) < angle(b); });
}

} // namespace

// Treats the point as a row vector with the translation in m[3]. The fourth column is not read and
// there is no divide by w, so the matrix has to be affine.
Vec3<float> transformPoint(const Vec3<float>& p, const ZMath::Matrix4f& m)
{
    return Vec3<float>(p.x * m[0].x + p.y * m[1].x + p.z * m[2].x + m[3].x,
                       p.x * m[0].y + p.y * m[1].y + p.z * m[2].y + m[3].y,
                       p.x * m[0].z + p.y * m[1].z + p.z * m[2].z + m[3].z);
}

std::vector<Face> lightFrustumFaces(float t, float n, float f)
{
    // With t = 0.5, n = 2 and f = 10 the half-sizes are 1 and 5. Corners 0 to 3 lie on the near
    // plane, and adding 4 gives the matching far corner, which the index loops rely on.
    float a = t * n;
    float b = t * f;
    Vec3<float> v[8] = {{-a, -a, n}, {-a, a, n}, {a, a, n}, {a, -a, n}, {-b, -b, f}, {-b, b, f}, {b, b, f}, {b, -b, f}};
    const int loops[6][4] = {{3, 2, 6, 7}, {4, 5, 1, 0}, {1, 5, 6, 2}, {3, 7, 4, 0}, {0, 1, 2, 3}, {7, 6, 5, 4}};
    std::vector<Face> faces;
    for (const auto& loop : loops)
        faces.push_back({v[loop[0]], v[loop[1]], v[loop[2]], v[loop[3]]});
    return faces;
}

void clipPolyhedron(std::vector<Face>& faces, const ClipPlane& plane)
{
    Face cap;
    std::vector<Face> kept;
    for (const Face& face : faces) {
        Face clipped;
        size_t count = face.size();
        for (size_t i = 0; i < count; ++i) {
            const Vec3<float>& p = face[i];
            const Vec3<float>& q = face[(i + 1) % count];
            // Shifting both distances by the tolerance keeps points up to 0.001 outside, so
            // rounding does not shave off corners that lie on the plane.
            float sp = plane.distance(p) - kTolerance;
            float sq = plane.distance(q) - kTolerance;
            if (sp <= 0.0f)
                clipped.push_back(p);
            // The signs differ strictly, so the divisor cannot be zero. With sp = -3 and sq = 1
            // the factor is -3 / -4 = 0.75, and the hit lies three quarters of the way from p to
            // q.
            if ((sp < 0.0f && sq > 0.0f) || (sp > 0.0f && sq < 0.0f)) {
                Vec3<float> hit = p + (q - p) * (sp / (sp - sq));
                clipped.push_back(hit);
                addUnique(cap, hit);
            } else if (sp <= 0.0f && sp >= -kTolerance) {
                addUnique(cap, p);
            }
        }
        // A face wholly outside gives no points, and one touched at a corner or an edge gives too
        // few for an area; both are dropped. If no face is left, the result is empty.
        if (clipped.size() > 2)
            kept.push_back(std::move(clipped));
    }
    if (cap.size() > 2) {
        orderAround(cap, plane.normal);
        kept.push_back(std::move(cap));
    }
    faces = std::move(kept);
}

std::vector<ClipPlane> cameraPlanes(const ZMath::Matrix4f& toSpace, float cameraNear, float cameraFar,
                                    const float window[4])
{
    // The window is measured on the near plane and grows in proportion to distance: with near 1
    // and far 100, an edge at -0.5 lies at -50 on the far plane. cameraNear must not be zero.
    float s = cameraFar / cameraNear;
    const float x0 = window[0], y0 = window[1], x1 = window[2], y1 = window[3];
    Vec3<float> c[8] = {{x0, y0, cameraNear},        {x0, y1, cameraNear},        {x1, y1, cameraNear},
                        {x1, y0, cameraNear},        {x0 * s, y0 * s, cameraFar}, {x0 * s, y1 * s, cameraFar},
                        {x1 * s, y1 * s, cameraFar}, {x1 * s, y0 * s, cameraFar}};
    Vec3<float> centre(0.0f);
    for (Vec3<float>& corner : c) {
        corner = transformPoint(corner, toSpace);
        centre = centre + corner;
    }
    centre = centre / 8.0f;
    // near, far, left, right, bottom, top: three corners of each.
    const int triples[6][3] = {{0, 1, 2}, {4, 5, 6}, {0, 1, 5}, {3, 2, 6}, {0, 3, 7}, {1, 2, 6}};
    std::vector<ClipPlane> planes;
    for (const auto& t : triples) {
        // The cross product's direction depends on the corner order and on whether `toSpace`
        // mirrors, so the sign is settled below with the centre, which lies inside the frustum.
        Vec3<float> normal = ZMath::cross(c[t[1]] - c[t[0]], c[t[2]] - c[t[0]]);
        float length = std::sqrt(ZMath::dot(normal, normal));
        if (length > 0.0f)
            normal = normal / length;
        // `d` makes the distance zero at the first corner. For normal (0, 0, 1) and a corner at z
        // = 5, d is -5; a centre at z = 20 then has distance 15, so the plane is flipped to (0, 0,
        // -1) with d = 5.
        ClipPlane plane{normal, -ZMath::dot(normal, c[t[0]])};
        if (plane.distance(centre) > 0.0f)
            plane = ClipPlane{-normal, -plane.d};
        planes.push_back(plane);
    }
    return planes;
}

} // namespace ZRender
