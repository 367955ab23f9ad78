#include "zmath/LinearInterpolator.h"

#include <algorithm>
#include <cmath>

#include "MathsLog.h"
#include "zmath/DelaunaySimplexifier.h"

namespace ZMath {

namespace {

// Weights down to this count as inside a simplex.
constexpr float kInsideTolerance = -0.001f;
// Singular values below this, of a simplex measured in units of its own size, make it
// degenerate.
constexpr float kSingularLimit = 0.001f;
constexpr uint32_t kSvdPasses = 30;

ZUtils::Result dataOutOfMemory()
{
    return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for the interpolation data", mathsCategory());
}

// The query's coordinates followed by 1.
void homogeneous(const VecNBase<float const>& point, VecN<float>& out)
{
    out.setCount(point.count() + 1);
    for (uint32_t i = 0; i < point.count(); ++i)
        out[i] = point[i];
    out[point.count()] = 1.0f;
}

bool allInside(const VecN<float>& weights)
{
    for (float weight : weights)
        if (!(weight > kInsideTolerance))
            return false;
    return true;
}

// Whether the barycentric matrix applies to a homogeneous point of `count` values.
bool fits(const MatrixMN<float>& matrix, uint32_t count)
{
    return !matrix.empty() && matrix.columns() == count && matrix.rows() == count;
}

} // namespace

LinearInterpolator::LinearInterpolator() = default;

LinearInterpolator::LinearInterpolator(unsigned int dimensions) : InterpolatorBase(dimensions) {}

LinearInterpolator::LinearInterpolator(const LinearInterpolator& other) = default;

LinearInterpolator& LinearInterpolator::operator=(const LinearInterpolator& other) = default;

LinearInterpolator::~LinearInterpolator() = default;

void LinearInterpolator::binPrecalculations()
{
    mSimplices.purge();
    mAdjacency.purge();
    mMatrices.purge();
}

bool LinearInterpolator::spansDimension() const
{
    if (mSimplices.empty())
        return false;
    for (const ZUtils::Vector<unsigned int>& simplex : mSimplices)
        if (simplex.count() != numDimensions() + 1)
            return false;
    return true;
}

ZUtils::Result LinearInterpolator::setMode(Mode mode)
{
    if (mode == this->mode())
        return ZUtils::kSuccess;
    switch (mode) {
    case kInterpolateMode: {
        mPointInfo.purge();
        ZUtils::Result result = DelaunaySimplexifier::simplexify(mSimplices, points());
        if (ZUtils::succeeded(result))
            result = calculateMatrices(mMatrices, mSimplices, points());
        if (ZUtils::succeeded(result))
            result = buildAdjacencyGraph(mAdjacency, mSimplices);
        if (ZUtils::failed(result)) {
            binPrecalculations();
            return result;
        }
        simpleSetMode(kInterpolateMode);
        return ZUtils::kSuccess;
    }
    case kEditMode:
        binPrecalculations();
        simpleSetMode(kEditMode);
        return ZUtils::kSuccess;
    }
    return ZUtils::raiseErrorf(ZUtils::kFailure, mathsCategory(), "Unknown interpolator mode %u",
                               static_cast<unsigned int>(mode));
}

bool LinearInterpolator::isValid(const ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices)
{
    for (const ZUtils::Vector<unsigned int>& simplex : simplices)
        if (simplex.count() != simplices[0].count())
            return false;
    return true;
}

ZUtils::Result LinearInterpolator::buildAdjacencyGraph(ZUtils::Vector<ZUtils::Vector<unsigned int>>& adjacency,
                                                       const ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices)
{
    adjacency.clear();
    if (!adjacency.sizeTo(simplices.count()))
        return dataOutOfMemory();
    for (uint32_t i = 0; i < simplices.count(); ++i) {
        const ZUtils::Vector<unsigned int>& corners = simplices[i];
        uint32_t k = corners.count();
        ZUtils::Vector<unsigned int>& neighbours = adjacency[i];
        if (!neighbours.sizeTo(k))
            return dataOutOfMemory();
        for (unsigned int& neighbour : neighbours)
            neighbour = kNone;
        for (uint32_t j = 0; j < simplices.count(); ++j) {
            if (j == i)
                continue;
            // Simplices sharing all corners but one are neighbours across the face
            // opposite the corner they do not share.
            uint32_t shared = 0, unshared = 0;
            for (uint32_t c = 0; c < k; ++c) {
                if (simplices[j].indexOf(corners[c]) != ZUtils::VectorBase::kNoIndex)
                    ++shared;
                else
                    unshared = c;
            }
            if (shared + 1 == k)
                neighbours[unshared] = j;
        }
    }
    return ZUtils::kSuccess;
}

// The inverse of the simplex's homogeneous corner matrix. kDegenerateSimplex (not
// raised) when a singular value is below the limit; other failures are raised. The
// matrix is freed on failure.
//
// The corners are taken relative to the first one and in units of the longest
// coordinate difference, so that the limit judges the simplex's shape whatever its
// size and its distance from the origin (and the decomposition stays well
// conditioned); the inverse is then turned back to act on the points as they are.
ZUtils::Result LinearInterpolator::invertCornerMatrix(MatrixMN<float>& matrix,
                                                      const ZUtils::Vector<unsigned int>& simplex,
                                                      const ZUtils::Vector<VecN<float>>& points)
{
    uint32_t k = simplex.count();
    for (unsigned int corner : simplex)
        if (corner >= points.count() || points[corner].count() + 1 < k)
            return ZUtils::raiseErrorf(ZUtils::kNoInterface, mathsCategory(),
                                       "Simplex corner %u does not name a point of %u coordinates", corner, k - 1);

    const VecN<float>& origin = points[simplex[0]];
    float unit = 0.0f;
    for (uint32_t c = 1; c < k; ++c)
        for (uint32_t r = 0; r + 1 < k; ++r)
            unit = std::max(unit, std::fabs(points[simplex[c]][r] - origin[r]));
    if (k > 1 && !(unit > 0.0f && std::isfinite(unit))) {
        matrix.clear();
        return kDegenerateSimplex;
    }
    const float scale = k > 1 ? 1.0f / unit : 1.0f;
    // Column c: the first k - 1 coordinates of corner c, relative and scaled, then 1.
    MatrixMN<float> u(k, k);
    for (uint32_t c = 0; c < k; ++c) {
        const VecN<float>& point = points[simplex[c]];
        for (uint32_t r = 0; r + 1 < k; ++r)
            u(r, c) = (point[r] - origin[r]) * scale;
        u(k - 1, c) = 1.0f;
    }
    MatrixMN<float> v;
    VecN<float> w;
    if (ZUtils::Result result = u.svd(v, w, kSvdPasses); ZUtils::failed(result)) {
        matrix.clear();
        return ZUtils::raiseError(result, "The decomposition of a simplex matrix did not converge", mathsCategory());
    }
    for (float value : w)
        if (value < kSingularLimit) {
            matrix.clear();
            return kDegenerateSimplex;
        }
    // The inverse V * diag(1 / w) * U^T, which acts on (scale * (x - origin), 1) ...
    w.divideScalar(1.0f);
    u.transpose();
    MatrixMN<float> scaled;
    scaled.scaleRows(w, u);
    matrix.product(v, scaled);
    // ... made to act on (x, 1).
    for (uint32_t row = 0; row < k; ++row) {
        float shift = 0.0f;
        for (uint32_t r = 0; r + 1 < k; ++r) {
            matrix(row, r) *= scale;
            shift += matrix(row, r) * origin[r];
        }
        matrix(row, k - 1) -= shift;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result LinearInterpolator::calculateMatrix(MatrixMN<float>& matrix, const ZUtils::Vector<unsigned int>& simplex,
                                                   const ZUtils::Vector<VecN<float>>& points)
{
    ZUtils::Result result = invertCornerMatrix(matrix, simplex, points);
    if (result == kDegenerateSimplex)
        return ZUtils::raiseError(kDegenerateSimplex, "Degenerate simplex", mathsCategory());
    return result;
}

ZUtils::Result LinearInterpolator::calculateMatrices(ZUtils::Vector<MatrixMN<float>>& matrices,
                                                     const ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices,
                                                     const ZUtils::Vector<VecN<float>>& points)
{
    matrices.clear();
    if (!matrices.sizeTo(simplices.count()))
        return dataOutOfMemory();
    // Delaunay simplexifications of ordinary point sets hold slivers where hull points
    // are nearly collinear or coplanar: such a simplex keeps no matrix and the
    // searches pass over it, so that one sliver does not disable the others.
    bool inverted = false;
    for (uint32_t s = 0; s < simplices.count(); ++s) {
        ZUtils::Result result = invertCornerMatrix(matrices[s], simplices[s], points);
        if (result == kDegenerateSimplex)
            continue;
        if (ZUtils::failed(result))
            return result;
        inverted = true;
    }
    if (!simplices.empty() && !inverted)
        return ZUtils::raiseError(kDegenerateSimplex, "Degenerate simplex", mathsCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result LinearInterpolator::linearSearch(VecN<float>& point, VecN<float>& weights, unsigned int& simplex,
                                                const ZUtils::Vector<MatrixMN<float>>& matrices)
{
    for (uint32_t s = 0; s < matrices.count(); ++s) {
        if (!fits(matrices[s], point.count()))
            continue;
        matrices[s].multiply(point, weights);
        if (allInside(weights)) {
            simplex = s;
            return ZUtils::kSuccess;
        }
    }
    return kOutsideSimplices;
}

ZUtils::Result LinearInterpolator::adjacentSearch(VecN<float>& point, VecN<float>& weights, unsigned int& simplex,
                                                  const ZUtils::Vector<MatrixMN<float>>& matrices,
                                                  const ZUtils::Vector<ZUtils::Vector<unsigned int>>& adjacency)
{
    uint32_t s = simplex;
    // On a Delaunay simplexification the walk visits no simplex twice; rounding near
    // shared faces could make it cycle, so a longer walk ends in a linear search.
    for (uint32_t step = 0; step <= matrices.count(); ++step) {
        // A degenerate simplex on the way has no matrix to steer by.
        if (s < matrices.count() && matrices[s].empty())
            return linearSearch(point, weights, simplex, matrices);
        if (s >= matrices.count() || s >= adjacency.count() || !fits(matrices[s], point.count()) ||
            adjacency[s].count() != point.count())
            return kDegenerateSimplex;
        matrices[s].multiply(point, weights);
        if (allInside(weights)) {
            simplex = s;
            return ZUtils::kSuccess;
        }
        // Across the face opposite the corner of the smallest weight (the first of
        // equal minima).
        float smallest = 1.0f;
        uint32_t corner = 0;
        for (uint32_t i = 0; i < weights.count(); ++i)
            if (weights[i] < smallest) {
                smallest = weights[i];
                corner = i;
            }
        s = adjacency[s][corner];
        simplex = s;
        if (s == kNone)
            return kOutsideSimplices;
    }
    return linearSearch(point, weights, simplex, matrices);
}

ZUtils::Result LinearInterpolator::checkQuery(const VecNBase<float const>& point) const
{
    if (mode() != kInterpolateMode)
        return ZUtils::raiseError(kWrongMode, "Queries need interpolate mode", mathsCategory());
    if (point.count() != numDimensions())
        return ZUtils::raiseErrorf(kWrongDimension, mathsCategory(), "A query of %u coordinates for %u dimensions",
                                   point.count(), numDimensions());
    // Samples that span fewer dimensions give simplices with fewer corners, whose
    // matrices do not fit a query.
    if (!mSimplices.empty() && mSimplices[0].count() != numDimensions() + 1)
        return ZUtils::raiseError(kDegenerateSimplex, "The samples do not span the interpolation space",
                                  mathsCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result LinearInterpolator::search(const VecNBase<float const>& point, VecN<float>& weights,
                                          unsigned int& simplex) const
{
    if (mSimplices.empty()) {
        simplex = kNone;
        return kOutsideSimplices;
    }
    if (simplex >= mSimplices.count())
        simplex = 0;
    VecN<float> query;
    homogeneous(point, query);
    ZUtils::Result result = adjacentSearch(query, weights, simplex, mMatrices, mAdjacency);
    if (result == kDegenerateSimplex)
        return ZUtils::raiseError(result, "The samples do not span the interpolation space", mathsCategory());
    if (ZUtils::failed(result))
        simplex = kNone;
    return result;
}

ZUtils::Result LinearInterpolator::getValue(const VecNBase<float const>& point, ZUtils::Vector<WeightedPoint>& weights,
                                            unsigned int& simplex) const
{
    weights.clear();
    if (ZUtils::Result result = checkQuery(point); ZUtils::failed(result))
        return result;
    VecN<float> barycentric;
    ZUtils::Result result = search(point, barycentric, simplex);
    if (ZUtils::failed(result))
        return result;
    const ZUtils::Vector<unsigned int>& corners = mSimplices[simplex];
    if (!weights.sizeTo(corners.count()))
        return dataOutOfMemory();
    for (uint32_t i = 0; i < corners.count(); ++i)
        weights[i] = WeightedPoint{corners[i], barycentric[i]};
    return ZUtils::kSuccess;
}

bool LinearInterpolator::hasValidValue(const VecNBase<float const>& point, unsigned int& simplex) const
{
    if (ZUtils::failed(checkQuery(point)))
        return false;
    unsigned int walk = simplex;
    VecN<float> barycentric;
    return ZUtils::succeeded(search(point, barycentric, walk));
}

} // namespace ZMath
