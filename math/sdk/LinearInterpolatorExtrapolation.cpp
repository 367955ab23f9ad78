// Extrapolation beyond the hull of the sample points.
//
// Every sample on the hull gets new positions at the given distance outside: along
// its outward direction when at most one edge leads from it into the interior, else
// one position per interior edge, fanned out around the outward direction. Each new
// position's value is defined by the barycentric weights of a source point inside
// the simplexification, mirrored from it through the sample, so the value continues
// linearly along the edge.
#include <algorithm>

#include "MathsLog.h"
#include "zmath/DelaunaySimplexifier.h"
#include "zmath/LinearInterpolator.h"

namespace ZMath {

namespace {

// A singular value at most this fraction of the largest one counts as zero: the limit
// follows the scale of the edges, so that samples far apart, close together or far
// from the origin are judged alike.
constexpr float kRelativeSingularLimit = 0.001f;
constexpr float kWeightLimit = 0.001f;
constexpr uint32_t kExtrapolationSvdPasses = 30;

// acos and asin of rounded dot products, kept in their domain.
float clampedAcos(float x)
{
    return acos(x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x));
}
float clampedAsin(float x)
{
    return asin(x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x));
}

// The largest singular value that counts as zero among `w`.
float singularLimit(const VecN<float>& w)
{
    float largest = 0.0f;
    for (float value : w)
        largest = std::max(largest, value);
    return kRelativeSingularLimit * largest;
}

// normalize(a - b)
VecN<float> unitDifference(const VecN<float>& a, const VecN<float>& b)
{
    VecN<float> difference;
    difference.subtract(a, b);
    difference.normalize();
    return difference;
}

// An interior edge of a hull point, seen from the point.
struct InteriorEdge {
    VecN<float> u; // unit, towards the other end
    float cosine = 0.0f;
    uint32_t simplex = 0;
};

} // namespace

VecN<float> Side::findNormal(unsigned int p, LinearInterpolator& interpolator)
{
    VecN<float> normal;
    const ZUtils::Vector<VecN<float>>& points = interpolator.points();
    if (simplex >= interpolator.mSimplices.count() || p >= points.count() || point >= points.count())
        return normal;
    const ZUtils::Vector<unsigned int>& corners = interpolator.mSimplices[simplex];
    uint32_t n = interpolator.numDimensions();
    const VecN<float>& origin = points[p];

    // Rows P - X over the face's corners (p itself gives a zero row).
    MatrixMN<float> face(n, n);
    face.fill(0.0f);
    uint32_t row = 0;
    for (unsigned int corner : corners) {
        if (corner == point || row == n)
            continue;
        for (uint32_t k = 0; k < n; ++k)
            face(row, k) = origin[k] - points[corner][k];
        ++row;
    }
    MatrixMN<float> v;
    VecN<float> w;
    if (ZUtils::failed(face.svd(v, w, kExtrapolationSvdPasses)))
        return normal;
    uint32_t nullIndex = 0;
    const float limit = singularLimit(w);
    for (uint32_t i = 0; i < w.count(); ++i)
        if (w[i] <= limit)
            nullIndex = i;
    v.column(nullIndex, normal);
    VecN<float> outward;
    outward.subtract(origin, points[point]);
    if (dot<float>(outward, normal) < 0.0f)
        normal.negate();
    normal.normalize();
    return normal;
}

ZUtils::Result LinearInterpolator::makeExtrapolatedPoint(ExtrapolatedPoint& point, unsigned int simplex) const
{
    if (simplex < mMatrices.count() && mMatrices[simplex].empty())
        return ZUtils::raiseErrorf(kDegenerateSimplex, mathsCategory(), "Simplex %u is degenerate", simplex);
    if (simplex >= mSimplices.count() || simplex >= mMatrices.count() || point.source.count() != numDimensions() ||
        mMatrices[simplex].columns() != numDimensions() + 1)
        return ZUtils::raiseErrorf(ZUtils::kNoInterface, mathsCategory(), "No simplex %u for a point of %u coordinates",
                                   simplex, point.source.count());
    VecN<float> source;
    source.resize(numDimensions() + 1, 1.0f);
    for (uint32_t i = 0; i < numDimensions(); ++i)
        source[i] = point.source[i];
    VecN<float> weights;
    mMatrices[simplex].multiply(source, weights);
    const ZUtils::Vector<unsigned int>& corners = mSimplices[simplex];
    for (uint32_t i = 0; i < corners.count(); ++i)
        if (abs(weights[i]) > kWeightLimit &&
            point.weights.add(WeightedPoint{corners[i], weights[i]}) == ZUtils::VectorBase::kNoIndex)
            return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for extrapolation weights", mathsCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result LinearInterpolator::extrapolate(float distance, ZUtils::Vector<ExtrapolatedPoint>& points)
{
    if (mode() != kEditMode)
        return ZUtils::raiseError(kWrongMode, "Extrapolation needs edit mode", mathsCategory());
    if (ZUtils::Result result = setMode(kInterpolateMode); ZUtils::failed(result))
        return result;
    if (!spansDimension()) {
        setMode(kEditMode);
        return ZUtils::raiseError(kDegenerateSimplex, "The samples do not span the interpolation space",
                                  mathsCategory());
    }
    if (numDimensions() == 1) {
        ZUtils::Result result = extrapolateOneDimensional(distance, points);
        setMode(kEditMode);
        return result;
    }

    // Which samples lie on the hull, their edges and their hull faces.
    mPointInfo.purge();
    if (!mPointInfo.sizeTo(numPoints())) {
        setMode(kEditMode);
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for extrapolation", mathsCategory());
    }
    for (uint32_t s = 0; s < mSimplices.count(); ++s) {
        const ZUtils::Vector<unsigned int>& corners = mSimplices[s];
        for (uint32_t j = 0; j < corners.count(); ++j) {
            unsigned int opposite = corners[j];
            bool hull = mAdjacency[s][j] == kNone;
            if (hull)
                for (unsigned int x : corners)
                    if (x != opposite) {
                        mPointInfo[x].onHull = true;
                        mPointInfo[x].sides.add(Side(s, opposite));
                    }
            for (unsigned int a : corners) {
                if (a == opposite)
                    continue;
                for (unsigned int b : corners) {
                    if (b == opposite || b == a)
                        continue;
                    ZUtils::Vector<Edge>& edges = mPointInfo[a].edges;
                    uint32_t found = edges.indexOf(Edge(b, 0, false));
                    if (found == ZUtils::VectorBase::kNoIndex) {
                        edges.add(Edge(b, s, hull));
                        continue;
                    }
                    if (hull)
                        edges[found].onHull = true;
                    // An edge met first in a degenerate simplex (no matrix) takes a
                    // later simplex that holds it.
                    if (mMatrices[edges[found].simplex].empty())
                        edges[found].simplex = s;
                }
            }
        }
    }
    for (uint32_t p = 0; p < numPoints(); ++p)
        if (mPointInfo[p].onHull)
            extrapolateHullPoint(p, distance, points);
    setMode(kEditMode);
    return ZUtils::kSuccess;
}

void LinearInterpolator::extrapolateHullPoint(unsigned int p, float distance, ZUtils::Vector<ExtrapolatedPoint>& points)
{
    ExtrapolationPointInfo& info = mPointInfo[p];
    const ZUtils::Vector<VecN<float>>& samples = this->points();
    const VecN<float>& origin = samples[p];
    uint32_t n = numDimensions();

    // The hull edges around the point: flat when they span less than the space.
    uint32_t hullEdges = 0;
    for (const Edge& edge : info.edges)
        hullEdges += edge.onHull ? 1 : 0;
    MatrixMN<float> rows(hullEdges, n);
    uint32_t row = 0;
    for (const Edge& edge : info.edges)
        if (edge.onHull) {
            for (uint32_t k = 0; k < n; ++k)
                rows(row, k) = samples[edge.point][k] - origin[k];
            ++row;
        }
    MatrixMN<float> v;
    VecN<float> w;
    if (ZUtils::failed(rows.svd(v, w, kExtrapolationSvdPasses)))
        return;
    uint32_t nullIndex = 0;
    info.flat = false;
    const float limit = singularLimit(w);
    for (uint32_t i = 0; i < w.count(); ++i)
        if (w[i] <= limit) {
            info.flat = true;
            nullIndex = i;
        }

    // The outward direction: the hull's normal when flat, else away from the
    // interior edges.
    VecN<float>& direction = info.direction;
    if (info.flat) {
        v.column(nullIndex, direction);
        VecN<float> outward;
        outward.subtract(origin, samples[info.sides[0].point]);
        if (dot<float>(outward, direction) < 0.0f)
            direction.negate();
    } else {
        direction = VecN<float>(n, 0.0f);
        for (const Edge& edge : info.edges)
            if (!edge.onHull)
                direction.add(unitDifference(origin, samples[edge.point]));
    }
    direction.normalize();
    info.interiorEdgeCount = info.edges.count() - hullEdges;

    if (info.interiorEdgeCount <= 1) {
        info.maxAngle = info.spanAngle = 0.0f;
        ExtrapolatedPoint extrapolated;
        extrapolated.position = origin;
        extrapolated.position.addScaled(direction, distance);
        extrapolated.source = extrapolated.position;
        for (const Edge& edge : info.edges)
            if (!edge.onHull) {
                extrapolated.source = origin;
                extrapolated.source.addScaled(unitDifference(samples[edge.point], origin), -distance);
                break;
            }
        if (ZUtils::succeeded(makeExtrapolatedPoint(extrapolated, info.sides[0].simplex)))
            points.add(extrapolated);
        return;
    }

    // Several interior edges: the new positions fan out from the outward direction
    // up to maxAngle, each in the plane of its edge.
    if (info.flat) {
        float shortest = 999999.0f;
        for (const Edge& edge : info.edges)
            if (edge.onHull) {
                VecN<float> along;
                along.subtract(samples[edge.point], origin);
                float edgeLength = length<float>(along);
                if (edgeLength < shortest)
                    shortest = edgeLength;
            }
        info.maxAngle = clampedAsin(0.5f * shortest / distance);
    } else {
        float largest = 0.0f;
        for (Side& side : info.sides) {
            VecN<float> normal = side.findNormal(p, *this);
            if (normal.empty())
                continue;
            float cosine = dot<float>(normal, direction);
            if (cosine > largest)
                largest = cosine;
        }
        info.maxAngle = clampedAcos(largest);
    }

    ZUtils::Vector<InteriorEdge> interior;
    float smallestCosine = 1.0f;
    for (const Edge& edge : info.edges) {
        if (edge.onHull)
            continue;
        InteriorEdge record;
        record.u = unitDifference(samples[edge.point], origin);
        record.cosine = dot<float>(record.u, direction);
        record.simplex = edge.simplex;
        if (record.cosine < smallestCosine)
            smallestCosine = record.cosine;
        interior.add(record);
    }
    info.spanAngle = clampedAcos(smallestCosine);

    for (const InteriorEdge& record : interior) {
        // w is u + cosine * direction, not made orthogonal to the direction.
        VecN<float> sideways(record.u);
        sideways.addScaled(direction, record.cosine).normalize();
        // Every interior edge along the direction leaves no angle to spread over.
        float angle = info.spanAngle > 0.0f ? info.maxAngle * clampedAcos(record.cosine) / info.spanAngle : 0.0f;
        VecN<float> offset;
        offset.scale(direction, cos(angle)).addScaled(sideways, sin(angle));
        ExtrapolatedPoint extrapolated;
        extrapolated.position = origin;
        extrapolated.position.addScaled(offset, distance);
        extrapolated.source = origin;
        extrapolated.source.addScaled(record.u, -distance);
        if (ZUtils::succeeded(makeExtrapolatedPoint(extrapolated, record.simplex)))
            points.add(extrapolated);
    }
}

ZUtils::Result LinearInterpolator::extrapolateOneDimensional(float distance, ZUtils::Vector<ExtrapolatedPoint>& points)
{
    // The segments whose low and high ends lie on the hull (a segment's corners are
    // listed lower value first).
    uint32_t lowSimplex = 0, highSimplex = 0;
    float low = 0.0f, high = 0.0f;
    const ZUtils::Vector<VecN<float>>& samples = this->points();
    for (uint32_t s = 0; s < mSimplices.count(); ++s) {
        if (mAdjacency[s][0] == kNone) {
            highSimplex = s;
            high = samples[mSimplices[s][1]][0];
        }
        if (mAdjacency[s][1] == kNone) {
            lowSimplex = s;
            low = samples[mSimplices[s][0]][0];
        }
    }
    ExtrapolatedPoint below;
    below.position = VecN<float>(1, low - distance);
    below.source = below.position;
    if (ZUtils::Result result = makeExtrapolatedPoint(below, lowSimplex); ZUtils::failed(result))
        return result;
    ExtrapolatedPoint above;
    above.position = VecN<float>(1, high + distance);
    above.source = above.position;
    if (ZUtils::Result result = makeExtrapolatedPoint(above, highSimplex); ZUtils::failed(result))
        return result;
    if (points.add(below) == ZUtils::VectorBase::kNoIndex || points.add(above) == ZUtils::VectorBase::kNoIndex)
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for extrapolated points", mathsCategory());
    return ZUtils::kSuccess;
}

bool LinearInterpolator::extrapolatedEnough(VecN<float> lower, VecN<float> upper,
                                            ZUtils::Vector<ExtrapolatedPoint>& points)
{
    uint32_t n = numDimensions();
    if (lower.count() != n || upper.count() != n)
        return false;
    ZUtils::Vector<VecN<float>> all(this->points());
    for (const ExtrapolatedPoint& point : points)
        all.add(point.position);
    // A list that does not simplexify, or matrices that are missing, find no corner.
    ZUtils::Vector<ZUtils::Vector<unsigned int>> simplices;
    ZUtils::Vector<MatrixMN<float>> matrices;
    if (ZUtils::succeeded(DelaunaySimplexifier::simplexify(simplices, all)))
        calculateMatrices(matrices, simplices, all);

    // Every corner of the box, the lower one first, coordinate 0 changing fastest.
    ZUtils::Vector<unsigned char> selector;
    if (!selector.sizeTo(n))
        return false;
    VecN<float> corner(n + 1, 1.0f), weights;
    while (true) {
        for (uint32_t i = 0; i < n; ++i) {
            float r = selector[i];
            corner[i] = (lower[i] - lower[i] * r) + upper[i] * r;
        }
        unsigned int simplex = 0;
        if (ZUtils::failed(linearSearch(corner, weights, simplex, matrices)))
            return false;
        uint32_t digit = 0;
        while (digit < n && selector[digit] > 0)
            selector[digit++] = 0;
        if (digit == n)
            return true;
        selector[digit] = 1;
    }
}

} // namespace ZMath
