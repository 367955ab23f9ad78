#include "SkyArea.h"

#include <algorithm>
#include <cmath>

namespace HV {

namespace {

// A column of a matrix that acts on row vectors: what one clip coordinate takes of x,
// y, z and w.
struct Column {
    double x, y, z, w;
};

Column column(const ZMath::Matrix4f& m, int index)
{
    return {m[0][index], m[1][index], m[2][index], m[3][index]};
}

enum class Bound { Behind, Found, Around };

// The least and greatest of clip `a` / clip `b` over the sphere: the two planes of the
// pencil p . (a - s b) = 0 that touch it, the roots in s of
// (A - s B)^2 = r^2 |a - s b|^2 with A and B the centre's clip coordinates. The sphere
// must lie wholly on one side of the plane w = 0 for there to be two.
Bound bounds(const double centre[3], double radius, const Column& a, const Column& b, double& low, double& high)
{
    const double clipA = centre[0] * a.x + centre[1] * a.y + centre[2] * a.z + a.w;
    const double clipB = centre[0] * b.x + centre[1] * b.y + centre[2] * b.z + b.w;
    const double r2 = radius * radius;
    const double squared = clipB * clipB - r2 * (b.x * b.x + b.y * b.y + b.z * b.z);
    if (!(squared > 0.0))
        return Bound::Around;
    if (clipB < 0.0)
        return Bound::Behind;
    const double linear = clipA * clipB - r2 * (a.x * b.x + a.y * b.y + a.z * b.z);
    const double constant = clipA * clipA - r2 * (a.x * a.x + a.y * a.y + a.z * a.z);
    const double root = std::sqrt(std::max(linear * linear - squared * constant, 0.0));
    low = (linear - root) / squared;
    high = (linear + root) / squared;
    return std::isfinite(low) && std::isfinite(high) ? Bound::Found : Bound::Around;
}

// [low, high] of clip space as the unit interval of `pixels` pixels, widened by
// `margin` pixels and grown out to whole pixels; false when nothing of it is left.
bool unitSpan(double low, double high, uint32_t pixels, float margin, float& from, float& to)
{
    const double count = double(pixels);
    const double first = std::floor(((low + 1.0) * 0.5 * count) - margin);
    const double last = std::ceil(((high + 1.0) * 0.5 * count) + margin);
    from = float(std::clamp(first, 0.0, count) / count);
    to = float(std::clamp(last, 0.0, count) / count);
    return from < to;
}

} // namespace

AreaCovered sphereArea(const ZMath::Matrix4f& view, const ZMath::Matrix4f& projection, const ZMath::Vec3<float>& centre,
                       float radius, uint32_t width, uint32_t height, float margin, float area[4])
{
    area[0] = area[1] = 0.0f;
    area[2] = area[3] = 1.0f;
    if (width == 0 || height == 0)
        return AreaCovered::All;
    const ZMath::Vec4f seen = ZMath::Vec4f(centre, 1.0f) * view;
    const double inView[3] = {seen.x, seen.y, seen.z};
    const Column w = column(projection, 3);
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    const Bound across = bounds(inView, radius, column(projection, 0), w, left, right);
    const Bound up = bounds(inView, radius, column(projection, 1), w, bottom, top);
    if (across == Bound::Behind || up == Bound::Behind)
        return AreaCovered::None;
    if (across == Bound::Around || up == Bound::Around)
        return AreaCovered::All;
    if (!unitSpan(left, right, width, margin, area[0], area[2]) ||
        !unitSpan(bottom, top, height, margin, area[1], area[3]))
        return AreaCovered::None;
    return AreaCovered::Some;
}

} // namespace HV
