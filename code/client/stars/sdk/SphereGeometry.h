// The unit sphere that star surfaces are drawn on: rings of 2n vertices between the
// poles, the top and the bottom pole last, and the triangles of the bands and caps.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Vector.h"

namespace HV {

struct SphereGeometry {
    std::vector<ZMath::Vec3<float>> vertices;
    std::vector<uint16_t> indices;
};

// n divisions: (n - 1) x 2n + 2 vertices and 4n(n - 1) triangles (n = 50: 4902 and
// 9800).
SphereGeometry makeSphere(uint32_t divisions);

} // namespace HV
