// The convex polyhedron with which the render helper fits a spot light's frustum to the
// camera's: vertices that know the faces using them, and faces as ordered vertex lists.
// Cutting by a plane keeps the side of negative distance and closes the cut with a cap
// face. A vertex is live while some face uses it; faces are never removed (a face cut
// away keeps an empty list).
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <set>
#include <vector>

#include "zmath/Plane.h"
#include "zmath/Vec4f.h"

namespace HV {

class SpotPolyhedron {
public:
    // Positions with w = 1; the index of the new vertex.
    uint32_t addVertex(const ZMath::Vec4f& position);
    void addFace(std::vector<uint32_t> vertices);
    void cut(const ZMath::Planef& plane);

    // Calls `visit` with the position of every live vertex.
    template <class Visit>
    void forEachLive(Visit&& visit) const
    {
        for (const Vertex& v : mVertices)
            if (!v.faces.empty())
                visit(v.position);
    }

private:
    struct Vertex {
        ZMath::Vec4f position;
        std::set<uint32_t> faces;
    };

    void replaceFace(uint32_t face, std::vector<uint32_t> vertices);
    // The vertex within 0.001 of the point on every component (the last such), or a new
    // one, which then goes to `added`.
    uint32_t vertexAt(const ZMath::Vec4f& point, std::vector<uint32_t>& added);
    // The cap over the new vertices of a cut, ordered by pseudo-angle around their
    // centroid in the plane of the two axes other than the normal's largest.
    std::vector<uint32_t> capOf(const std::vector<uint32_t>& added, const ZMath::Vec3<float>& normal) const;

    std::vector<Vertex> mVertices;
    std::vector<std::vector<uint32_t>> mFaces;
};

} // namespace HV
