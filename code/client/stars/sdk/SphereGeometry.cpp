/*
 * Builds the unit sphere as a triangle list: rings from the +y pole downwards, each joined to the
 * one before it once its vertices exist, then the two poles and their caps. n must lie between 2
 * and 181: below that no ring exists for the caps to use, and above it vertex numbers pass 65535
 * and wrap in the uint16_t indices.
 */
#include "SphereGeometry.h"

#include <math.h>

namespace HV {

SphereGeometry makeSphere(uint32_t n)
{
    SphereGeometry sphere;
    const uint32_t m = 2 * n;
    const float pi = 3.14159265f;
    // Corners come in an order for which (b - a) x (c - a) points out of the sphere.
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        sphere.indices.push_back(uint16_t(a));
        sphere.indices.push_back(uint16_t(b));
        sphere.indices.push_back(uint16_t(c));
    };
    for (uint32_t r = 1; r < n; ++r) {
        float t = float(r) * pi / float(n);
        for (uint32_t j = 0; j < m; ++j) {
            float p = float(j) * pi / float(n);
            sphere.vertices.push_back(ZMath::Vec3<float>(sinf(t) * cosf(p), cosf(t), sinf(t) * sinf(p)));
            if (r < 2)
                continue;
            uint32_t l = uint32_t(sphere.vertices.size()) - 1;
            if (j < m - 1)
                triangle(l, l - m, l - m + 1);
            if (j > 0)
                triangle(l, l - 1, l - m);
        }
        // Closes the seam: s - m + 1 and s - 2 * m + 1 are the first vertices of this ring and the
        // one before.
        if (r >= 2) {
            uint32_t s = uint32_t(sphere.vertices.size()) - 1;
            triangle(s, s - m, s - 2 * m + 1);
            triangle(s, s - 2 * m + 1, s - m + 1);
        }
    }
    uint32_t top = uint32_t(sphere.vertices.size());
    sphere.vertices.push_back(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
    uint32_t bottom = top + 1;
    sphere.vertices.push_back(ZMath::Vec3<float>(0.0f, -1.0f, 0.0f));
    for (uint32_t k = 0; k + 1 < m; ++k)
        triangle(k, top, k + 1);
    triangle(m - 1, top, 0);
    uint32_t f = top - m;
    for (uint32_t k = 0; k + 1 < m; ++k)
        triangle(f + k, f + k + 1, bottom);
    triangle(top - 1, f, bottom);
    return sphere;
}

} // namespace HV
