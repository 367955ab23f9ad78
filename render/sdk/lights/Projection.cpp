/*
 * Builds projection matrices for row vectors, with translation in row 3, so product(a, b) applies
 * a first. A window holds low x, low y, high x, high y, and depth comes out as 0 at n and 1 at f.
 */
#include "zrender/RenderHelper.h"

namespace ZRender::Projection {

namespace {

// Negates z before m applies, for views that look down -z.
ZMath::Matrix4f flipped(const ZMath::Matrix4f& m)
{
    ZMath::Matrix4f flip = ZMath::Matrix4f::identity;
    flip[2][2] = -1.0f;
    ZMath::Matrix4f result;
    result.product(flip, m);
    return result;
}

} // namespace

ZMath::Matrix4f aspectFit(const float window[4], const float scale[2], bool keepAspect)
{
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    if (!keepAspect)
        return m;
    float width = window[2] - window[0];
    float height = window[3] - window[1];
    float d = scale[0] * width;
    float e = scale[1] * height;
    // The axis with the smaller scaled size is stretched: a 2 by 1 window at scale 1, 1 gives
    // larger = 2, so x keeps factor 1 and y gets 2.
    float larger = d > e ? d : e;
    m[0][0] = (larger / scale[0]) / width;
    m[1][1] = (larger / scale[1]) / height;
    return m;
}

ZMath::Matrix4f frustumScale(const float window[4], float n)
{
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    float width = window[2] - window[0];
    float height = window[3] - window[1];
    m[0][0] = 2.0f * n / width;
    m[1][1] = 2.0f * n / height;
    m[2][0] = -(window[2] + window[0]) / width;
    m[2][1] = -(window[3] + window[1]) / height;
    return m;
}

ZMath::Matrix4f perspective(const float window[4], float n, float f, bool flip)
{
    ZMath::Matrix4f a = frustumScale(window, n);
    if (flip)
        a = flipped(a);
    ZMath::Matrix4f b = ZMath::Matrix4f::identity;
    if (f > 0.0f) {
        b[2][2] = f / (f - n);
        b[3][2] = -n * f / (f - n);
    } else {
        // An f of zero or less puts the far plane at infinity: depth is (z - n) / z, so n = 0.5
        // and z = 1 give 0.5.
        b[2][2] = 1.0f;
        b[3][2] = -n;
    }
    // Copies z into w, so the later divide shrinks with distance.
    b[2][3] = 1.0f;
    b[3][3] = 0.0f;
    ZMath::Matrix4f result;
    result.product(a, b);
    return result;
}

ZMath::Matrix4f orthographic(const float window[4], float n, float f, bool flip)
{
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    float width = window[2] - window[0];
    float height = window[3] - window[1];
    m[0][0] = 2.0f / width;
    m[1][1] = 2.0f / height;
    // Unlike perspective, this has no infinite form; f must differ from n.
    m[2][2] = 1.0f / (f - n);
    m[3][0] = 1.0f - 2.0f * window[2] / width;
    m[3][1] = 1.0f - 2.0f * window[3] / height;
    m[3][2] = 1.0f - f / (f - n);
    return flip ? flipped(m) : m;
}

} // namespace ZRender::Projection
