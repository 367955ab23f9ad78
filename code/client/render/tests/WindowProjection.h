// The projection the render extensions' tests draw and compute their expectations with:
// the window (-x, -y) - (x, y) at the near distance n, depths n..f taken to 0..1.
#pragma once

#include "zmath/Matrix.h"

namespace RenderTest {

inline ZMath::Matrix4f windowProjection(float x, float y, float n, float f)
{
    ZMath::Matrix4f p = ZMath::Matrix4f::identity;
    p[0].x = n / x;
    p[1].y = n / y;
    p[2].z = f / (f - n);
    p[2].w = 1.0f;
    p[3].z = -f * n / (f - n);
    p[3].w = 0.0f;
    return p;
}

} // namespace RenderTest
