// Fitting a spot light's frustum around the part of it a camera sees: the light's
// frustum as a convex polyhedron in light space is cut by the six planes of the
// camera's frustum, and what remains is projected onto the light's near plane.
#pragma once

#include <vector>

#include "zmath/Matrix.h"
#include "zmath/Vector.h"

namespace ZRender {

using Face = std::vector<ZMath::Vec3<float>>;

// A plane a*x + b*y + c*z + d, its normal pointing out of the kept side.
struct ClipPlane {
    ZMath::Vec3<float> normal;
    float d;
    float distance(const ZMath::Vec3<float>& p) const { return ZMath::dot(normal, p) + d; }
};

// The light frustum's six faces: near half-size t*n at n, far half-size t*f at f.
std::vector<Face> lightFrustumFaces(float t, float n, float f);
// Cuts the convex polyhedron by the plane, keeping the side within 0.001 of it or
// behind it, and closes the cut with a new face.
void clipPolyhedron(std::vector<Face>& faces, const ClipPlane& plane);
// The six planes of the camera frustum (near, far, four sides) carried into another
// space by `toSpace`, with normals pointing out of the frustum.
std::vector<ClipPlane> cameraPlanes(const ZMath::Matrix4f& toSpace, float cameraNear, float cameraFar,
                                    const float window[4]);
ZMath::Vec3<float> transformPoint(const ZMath::Vec3<float>& p, const ZMath::Matrix4f& m);

} // namespace ZRender
