#include "zmath/Box.h"

#include <emmintrin.h>
#include <math.h>

#include <utility>

#include "BoxCorners.h"
#include "ClipPolygon.h"
#include "zmath/Ray.h"

namespace ZMath {

namespace {

inline bool signClear(float x)
{
    return (floatBits(x) & 0x80000000u) == 0;
}

inline bool signsClear(const Vec3<float>& v)
{
    return signClear(v.x) && signClear(v.y) && signClear(v.z);
}

// The polygon test's outcode bits: beyond a minimum face when below it, beyond a
// maximum face when on or above it.
enum : uint32_t {
    kBelowMinX = 1,
    kAboveMaxX = 2,
    kAboveMaxY = 4,
    kBelowMinY = 8,
    kBelowMinZ = 16,
    kAboveMaxZ = 32,
};

uint32_t outcode(const Box3f& box, const float c[3])
{
    uint32_t code = 0;
    if (c[0] < box.min.x)
        code |= kBelowMinX;
    if (c[0] >= box.max.x)
        code |= kAboveMaxX;
    if (c[1] >= box.max.y)
        code |= kAboveMaxY;
    if (c[1] < box.min.y)
        code |= kBelowMinY;
    if (c[2] < box.min.z)
        code |= kBelowMinZ;
    if (c[2] >= box.max.z)
        code |= kAboveMaxZ;
    return code;
}

struct ClipFace {
    uint32_t bit;
    int axis;
    bool maximum;
};

// The order in which the faces are clipped.
constexpr ClipFace kClipFaces[6] = {
    {kAboveMaxZ, 2, true}, {kBelowMinZ, 2, false}, {kBelowMinX, 0, false},
    {kAboveMaxX, 0, true}, {kAboveMaxY, 1, true},  {kBelowMinY, 1, false},
};

// Sutherland-Hodgman clip of `in` against one face, into `out` (which has room for
// twice the vertices of `in`: every edge emits at most two).
void clip(const Box3f& box, const ClipFace& face, const ClipPolygon& in, ClipPolygon& out)
{
    const float plane = face.maximum ? box.max[face.axis] : box.min[face.axis];
    auto crossing = [&](const ClipVertex& from, const ClipVertex& to) {
        float t = (from.coordinates[face.axis] - plane) / (from.coordinates[face.axis] - to.coordinates[face.axis]);
        ClipVertex v;
        for (int k = 0; k < 3; ++k)
            v.coordinates[k] = from.coordinates[k] + (to.coordinates[k] - from.coordinates[k]) * t;
        v.outcode = outcode(box, v.coordinates);
        return v;
    };
    const ClipVertex* previous = &in[in.size() - 1];
    for (uint32_t i = 0; i < in.size(); ++i) {
        const ClipVertex& current = in[i];
        bool currentInside = (current.outcode & face.bit) == 0;
        bool previousInside = (previous->outcode & face.bit) == 0;
        if (currentInside) {
            if (!previousInside)
                out.push(crossing(*previous, current));
            out.push(current);
        } else if (previousInside) {
            out.push(crossing(*previous, current));
        }
        previous = &current;
    }
}

} // namespace

Box3f::Box3f(const Box4f& box) : min(box.min.xyz()), max(box.max.xyz()) {}

Box3f& Box3f::operator=(const Box4f& box)
{
    min = box.min.xyz();
    max = box.max.xyz();
    return *this;
}

int Box3f::operator<=(const Box3f& other) const
{
    Vec3<float> minGap = other.min - min;
    Vec3<float> maxGap = other.max - max;
    return !(minGap.x < 0.0f || minGap.y < 0.0f || minGap.z < 0.0f || maxGap.x < 0.0f || maxGap.y < 0.0f ||
             maxGap.z < 0.0f);
}

bool Box3f::valid() const
{
    return !(max.x - min.x < 0.0f || max.y - min.y < 0.0f || max.z - min.z < 0.0f);
}

void Box3f::invalidate()
{
    min = Vec3<float>(kFloatMax);
    max = Vec3<float>(-kFloatMax);
}

void Box3f::add(const Box3f& box)
{
    min = ZMath::min(min, box.min);
    max = ZMath::max(max, box.max);
}

void Box3f::add(const Vec3<float>& p)
{
    min = ZMath::min(min, p);
    max = ZMath::max(max, p);
}

bool Box3f::contains(const Box3f& other) const
{
    return signsClear(other.min - min) && signsClear(max - other.max);
}

bool Box3f::contains(const Vec3<float>& p) const
{
    return !(min.x > p.x || min.y > p.y || min.z > p.z || p.x > max.x || p.y > max.y || p.z > max.z);
}

bool Box3f::intersects(const Box3f& other) const
{
    return signsClear(other.max - min) && signsClear(max - other.min);
}

void Box3f::intersect(const Box3f& other)
{
    if (intersects(other)) {
        min = ZMath::max(min, other.min);
        max = ZMath::min(max, other.max);
    } else {
        min.setZero();
        max.setZero();
    }
}

bool Box3f::intersects(const Rayf& ray, Rayf* clipped) const
{
    const Vec4f& inverse = ray.invDir();
    const Vec4f& start = ray.start();
    float tnear = 0.0f;
    float tfar = ray.length();
    for (int axis = 0; axis < 3; ++axis) {
        float s = start[axis];
        float r = inverse[axis];
        float offsets[2] = {min[axis] - s, max[axis] - s};
        float t[2];
        for (int k = 0; k < 2; ++k) {
            if (ZMath::abs(r) == kFloatMax) {
                // The direction has no component on this axis.
                if (offsets[k] == 0.0f)
                    return false; // parallel to a face and starting in its plane
                t[k] = offsets[k] < 0.0f ? -r : r;
            } else {
                t[k] = offsets[k] * r;
            }
        }
        float lo = ZMath::min(t[0], t[1]);
        float hi = ZMath::max(t[0], t[1]);
        if (hi < tfar) {
            tfar = hi;
            if (tfar < 0.0f)
                return false;
        }
        if (lo > tnear)
            tnear = lo;
        if (tfar - tnear < 0.0f)
            return false;
    }
    if (clipped)
        *clipped = Rayf(start + ray.direction() * tnear, start + ray.direction() * tfar);
    return true;
}

bool Box3f::intersects(const Vec3<float>* points, unsigned int count) const
{
    // Outcodes first: all vertices beyond one face (or no vertex) misses; a vertex
    // inside the box hits without clipping (clipping would keep that vertex and the
    // crossings beside it, at least three vertices).
    uint32_t all = ~0u, any = 0;
    bool oneInside = false;
    for (unsigned int i = 0; i < count; ++i) {
        const float c[3] = {points[i].x, points[i].y, points[i].z};
        const uint32_t code = outcode(*this, c);
        all &= code;
        any |= code;
        oneInside = oneInside || code == 0;
    }
    if (all != 0)
        return false;
    if (oneInside)
        return true;
    ClipPolygon polygons[2];
    if (!polygons[0].reset(count))
        return false;
    for (unsigned int i = 0; i < count; ++i) {
        ClipVertex v = {{points[i].x, points[i].y, points[i].z}, 0};
        v.outcode = outcode(*this, v.coordinates);
        polygons[0].push(v);
    }

    int current = 0;
    for (const ClipFace& face : kClipFaces) {
        if ((any & face.bit) == 0)
            continue;
        const ClipPolygon& in = polygons[current];
        ClipPolygon& out = polygons[1 - current];
        if (!out.reset(2 * static_cast<uint64_t>(in.size())))
            return false;
        clip(*this, face, in, out);
        if (out.size() < 3)
            return false;
        current = 1 - current;
    }
    return true;
}

Box3f Box3f::expandBy(float margin) const
{
    return Box3f(min - Vec3<float>(margin), max + Vec3<float>(margin));
}

Box3f Box3f::transform(const Matrix4f& m) const
{
    // Each corner is added to an empty box: the minimum keeps the box's value unless
    // the corner is smaller, the maximum unless the corner is greater (Box3f::add).
    __m128 corners[8];
    transformedCorners(*this, m, corners);
    __m128 lo = _mm_set1_ps(kFloatMax), hi = _mm_set1_ps(-kFloatMax);
    for (const __m128& corner : corners) {
        lo = _mm_min_ps(lo, corner);
        hi = _mm_max_ps(corner, hi);
    }
    return Box3f(Vec4f(lo).xyz(), Vec4f(hi).xyz());
}

// Worked out in place, with the same operations on each axis as a clipped ray of the
// segment from the point to the centre would do, the three axes in the lanes of one
// register: the segment's length, direction and reciprocal direction once, and no second
// segment made for the clipped part, whose start (the entry point) is all the distance
// needs.
float Box3f::distanceTo(const Vec3<float>& p) const
{
    // Closed: a NaN coordinate counts as inside.
    if (!(min.x > p.x || min.y > p.y || min.z > p.z || p.x > max.x || p.y > max.y || p.z > max.z))
        return 0.0f;

    // x, y and z in lanes 0 to 2 (lane 3 is 0 and never read): each lane does what
    // the one-axis-at-a-time code does on its axis.
    const __m128 point = _mm_setr_ps(p.x, p.y, p.z, 0.0f);
    const __m128 low = _mm_setr_ps(min.x, min.y, min.z, 0.0f);
    const __m128 high = _mm_setr_ps(max.x, max.y, max.z, 0.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 sum = _mm_add_ps(low, high);

    // The segment from the point to the centre, as a ray of two points of w 1 has it:
    // its squared length sums the lanes as (x^2 + w^2) + (y^2 + z^2), w being 0.
    const __m128 delta = _mm_sub_ps(_mm_mul_ps(sum, _mm_set1_ps(0.5f)), point);
    float d[4];
    _mm_storeu_ps(d, delta);
    const float squared = (d[0] * d[0] + 0.0f) + (d[1] * d[1] + d[2] * d[2]);
    const float length = sqrtf(squared);
    const __m128 direction = length > 0.0f ? _mm_div_ps(delta, _mm_set1_ps(length)) : delta;

    // The slab test, from 0 to the segment's length. The greatest float stands for the
    // reciprocal of a zero component; where the reciprocal is that large, the segment
    // runs level with the slab: it misses the box if it starts in one of the slab's
    // planes, and takes the reciprocal with the sign of the offset as its parameter.
    const __m128 greatest = _mm_set1_ps(kFloatMax);
    const __m128 signBit = _mm_set1_ps(-0.0f);
    const __m128 reciprocal =
        _mm_or_ps(_mm_and_ps(_mm_cmpeq_ps(direction, zero), greatest),
                  _mm_andnot_ps(_mm_cmpeq_ps(direction, zero), _mm_div_ps(_mm_set1_ps(1.0f), direction)));
    const __m128 level = _mm_cmpeq_ps(_mm_andnot_ps(signBit, reciprocal), greatest);
    const __m128 toLow = _mm_sub_ps(low, point);
    const __m128 toHigh = _mm_sub_ps(high, point);
    if (_mm_movemask_ps(_mm_and_ps(level, _mm_or_ps(_mm_cmpeq_ps(toLow, zero), _mm_cmpeq_ps(toHigh, zero)))) & 7)
        return kFloatMax;
    const auto parameter = [&](__m128 offset) {
        const __m128 away = _mm_xor_ps(reciprocal, _mm_and_ps(_mm_cmplt_ps(offset, zero), signBit));
        return _mm_or_ps(_mm_and_ps(level, away), _mm_andnot_ps(level, _mm_mul_ps(offset, reciprocal)));
    };
    const __m128 t0 = parameter(toLow);
    const __m128 t1 = parameter(toHigh);
    // The smaller of the two as min picks it (t0 when t0 - t1 < 0, else t1),
    // the larger as max does (t1 then, else t0).
    const __m128 first = _mm_cmplt_ps(_mm_sub_ps(t0, t1), zero);
    float near[4], far[4];
    _mm_storeu_ps(near, _mm_or_ps(_mm_and_ps(first, t0), _mm_andnot_ps(first, t1)));
    _mm_storeu_ps(far, _mm_or_ps(_mm_and_ps(first, t1), _mm_andnot_ps(first, t0)));
    float tnear = 0.0f;
    float tfar = length;
    for (int axis = 0; axis < 3; ++axis) {
        if (far[axis] < tfar) {
            tfar = far[axis];
            if (tfar < 0.0f)
                return kFloatMax;
        }
        if (near[axis] > tnear)
            tnear = near[axis];
        if (tfar - tnear < 0.0f)
            return kFloatMax;
    }
    const __m128 entry = _mm_add_ps(point, _mm_mul_ps(direction, _mm_set1_ps(tnear)));
    float e[4];
    _mm_storeu_ps(e, entry);

    // The offsets of the entry point from the centre, in half-extents.
    float offsets[4];
    _mm_storeu_ps(offsets, _mm_div_ps(_mm_andnot_ps(signBit, _mm_sub_ps(_mm_mul_ps(_mm_set1_ps(2.0f), entry), sum)),
                                      _mm_sub_ps(high, low)));

    // The face axis: the one of the largest offset; a later axis wins only when
    // strictly larger.
    int face = 0;
    float largest = offsets[0];
    for (int axis = 1; axis < 3; ++axis) {
        if (offsets[axis] > largest) {
            face = axis;
            largest = offsets[axis];
        }
    }
    const int a1 = face == 0 ? 1 : 0;
    const int a2 = face == 2 ? 1 : 2;

    // The distance to the edge of the face on p's side of axis `across`, spanning
    // `along`: the edge runs from `from` to `to`, which lie in the face's plane at
    // the entry point, on the bound of `across` on p's side, and at the low and the
    // high bound of `along`. The dot product and the squared lengths add their terms
    // as the vectors do, (y + x) + z and (x + y) + z.
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128 side =
        _mm_or_ps(_mm_and_ps(_mm_cmpgt_ps(point, high), high), _mm_andnot_ps(_mm_cmpgt_ps(point, high), low));
    const auto edgeDistance = [&](int across) {
        const __m128 onFace = _mm_castsi128_ps(_mm_cmpeq_epi32(lane, _mm_set1_epi32(face)));
        const __m128 onSide = _mm_castsi128_ps(_mm_cmpeq_epi32(lane, _mm_set1_epi32(across)));
        const auto select = [](__m128 mask, __m128 a, __m128 b) {
            return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
        };
        const __m128 from = select(onFace, entry, select(onSide, side, low));
        const __m128 to = select(onFace, entry, select(onSide, side, high));
        const __m128 edge = _mm_sub_ps(to, from);
        float products[4], squares[4];
        _mm_storeu_ps(products, _mm_mul_ps(_mm_sub_ps(point, from), edge));
        _mm_storeu_ps(squares, _mm_mul_ps(edge, edge));
        const float dot = (products[1] + products[0]) + products[2];
        const float t = clamp(dot / ((squares[0] + squares[1]) + squares[2]), 0.0f, 1.0f);
        const __m128 away = _mm_sub_ps(point, _mm_add_ps(from, _mm_mul_ps(edge, _mm_set1_ps(t))));
        float a[4];
        _mm_storeu_ps(a, _mm_mul_ps(away, away));
        const float squared = (a[0] + a[1]) + a[2];
        return squared > 0.0f ? sqrtf(squared) : squared;
    };
    if (p[a1] > max[a1] || p[a1] < min[a1])
        return edgeDistance(a1);
    if (p[a2] > max[a2] || p[a2] < min[a2])
        return edgeDistance(a2);
    return abs(e[face] - p[face]);
}

float Box3f::distanceToSquared(const Vec3<float>& p) const
{
    float d = distanceTo(p);
    return d * d;
}

int equals(const Box3f& a, const Box3f& b, float tolerance)
{
    for (int corner = 0; corner < 2; ++corner) {
        for (int axis = 0; axis < 3; ++axis) {
            if (!(ZMath::abs(b[corner][axis] - a[corner][axis]) <= tolerance))
                return 0;
        }
    }
    return 1;
}

// ---- Box4f

bool Box4f::contains(const Box3f& other) const
{
    const Vec3<float>& lo = min.xyz();
    const Vec3<float>& hi = max.xyz();
    return other.max <= hi && !(other.min.x < lo.x || other.min.y < lo.y || other.min.z < lo.z);
}

bool Box4f::intersects(const Box3f& other) const
{
    const Vec3<float>& lo = min.xyz();
    const Vec3<float>& hi = max.xyz();
    return !(other.max.x < lo.x || other.max.y < lo.y || other.max.z < lo.z) && other.min <= hi;
}

void Box4f::intersect(const Box4f& other)
{
    if (intersects(other)) {
        min = ZMath::max(min, other.min);
        max = ZMath::min(max, other.max);
    } else {
        min = Vec4f(0.0f);
        max = Vec4f(0.0f);
    }
}

bool Box4f::intersects(const Rayf& ray, Rayf* clipped) const
{
    const Vec4f& inverse = ray.invDir();
    const Vec4f& start = ray.start();
    Vec4f t0 = (min - start) * inverse;
    Vec4f t1 = (max - start) * inverse;
    Vec4f lo = ZMath::min(t0, t1);
    Vec4f hi = ZMath::max(t0, t1);
    float tfar = ZMath::min(ZMath::min(ZMath::min(ray.length(), hi.x), hi.y), hi.z);
    float tnear = ZMath::max(ZMath::max(ZMath::max(0.0f, lo.x), lo.y), lo.z);
    if (!signClear(tfar - tnear) || !signClear(tfar))
        return false;
    if (clipped)
        *clipped = Rayf(start + ray.direction() * tnear, start + ray.direction() * tfar);
    return true;
}

bool Box4f::valid() const
{
    return !(max.x - min.x < 0.0f || max.y - min.y < 0.0f || max.z - min.z < 0.0f);
}

} // namespace ZMath
