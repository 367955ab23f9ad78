// Linear interpolation over a Delaunay simplexification of the sample points, and
// linear extrapolation beyond their hull.
//
// setMode(kInterpolateMode) simplexifies the samples (DelaunaySimplexifier), computes
// one barycentric matrix per simplex and the face adjacency between simplices. A query
// walks from the hinted simplex towards the point and answers with the barycentric
// weights of the simplex that holds it (weights above -0.001 count as inside).
// Degenerate simplices (slivers) get no matrix and never hold a point.
//
// To cover a region beyond the hull, a user asks extrapolate() for new sample
// positions at a distance outside the hull, each with weights over the existing
// samples, appends them as samples with the weighted values, and repeats with a
// doubled distance until extrapolatedEnough() reports that the region is covered.
#pragma once

#include <stdint.h>

#include "zmath/Export.h"
#include "zmath/Interpolator.h"
#include "zmath/MatrixMN.h"

namespace ZMath {

class LinearInterpolator;

// An edge of the simplexification seen from one of its ends.
struct ZMATH_API Edge {
    uint32_t point = 0;   // the sample at the other end
    uint32_t simplex = 0; // the simplex in which the edge was first met
    bool onHull = false;  // the edge lies in a hull face

    Edge() = default;
    Edge(unsigned int point_, unsigned int simplex_, bool onHull_) : point(point_), simplex(simplex_), onHull(onHull_)
    {}
    // Compares the other end only.
    int operator==(const Edge& other) const { return point == other.point; }
};

// One face of one simplex: the face opposite corner sample `point` of `simplex`.
struct ZMATH_API Side {
    uint32_t simplex = 0;
    uint32_t point = 0;

    Side() = default;
    Side(unsigned int simplex_, unsigned int point_) : simplex(simplex_), point(point_) {}
    int operator==(const Side& other) const { return simplex == other.simplex && point == other.point; }

    // The unit normal of the face as seen from sample p (a corner of the face),
    // pointing away from the opposite corner; empty when the decomposition fails.
    VecN<float> findNormal(unsigned int p, LinearInterpolator& interpolator);
};

// What extrapolate() learnt about one sample point.
struct ExtrapolationPointInfo {
    bool onHull = false;
    bool flat = false; // the hull around the point is flat
    unsigned int interiorEdgeCount = 0;
    VecN<float> direction; // unit, outward
    float maxAngle = 0.0f; // radians
    float spanAngle = 0.0f;
    ZUtils::Vector<Edge> edges;
    ZUtils::Vector<Side> sides; // the hull faces that contain the point, in the order found
};

class ZMATH_API LinearInterpolator : public InterpolatorBase {
public:
    static constexpr unsigned int kNone = 0xFFFFFFFFu;

    LinearInterpolator();
    explicit LinearInterpolator(unsigned int dimensions);
    // Deep copies: the copy works independently.
    LinearInterpolator(const LinearInterpolator& other);
    LinearInterpolator& operator=(const LinearInterpolator& other);
    ~LinearInterpolator() override;

    // kInterpolateMode: simplexifies the points and precalculates matrices and
    // adjacency (a failure frees them, raises and leaves edit mode); kEditMode frees
    // them. The same mode again does nothing; another value fails with kFailure.
    ZUtils::Result setMode(Mode mode) override;

    // The weights at the query point: numDimensions() + 1 entries (sample index,
    // barycentric weight) in the containing simplex's corner order, and the simplex
    // in `simplex`. The walk starts at the hint (0 when the hint is kNone or out of
    // range). kOutsideSimplices (not raised) when the point lies outside every simplex:
    // weights empty, hint kNone. Raised failures: kWrongMode in edit mode,
    // kWrongDimension for a query of another dimension, kDegenerateSimplex when the
    // samples do not span the dimension.
    ZUtils::Result getValue(const VecNBase<float const>& point, ZUtils::Vector<WeightedPoint>& weights,
                            unsigned int& simplex) const override;
    // Whether a simplex holds the point; the caller's hint is not written. False in
    // the cases in which getValue fails.
    bool hasValidValue(const VecNBase<float const>& point, unsigned int& simplex) const override;

    // In edit mode: enters interpolate mode, appends extrapolated points at `distance`
    // (> 0) beyond the hull to `points` (which it does not empty), and returns to
    // edit mode; 0. Fails with kWrongMode in interpolate mode, with the failure of
    // setMode(kInterpolateMode) when the samples do not simplexify, and with
    // kDegenerateSimplex when they do not span the dimension.
    ZUtils::Result extrapolate(float distance, ZUtils::Vector<ExtrapolatedPoint>& points) override;
    // True when every corner of the box [lower, upper] lies in the simplexification
    // of the samples together with the positions of `points`; false otherwise and for
    // corners of another dimension.
    bool extrapolatedEnough(VecN<float> lower, VecN<float> upper, ZUtils::Vector<ExtrapolatedPoint>& points) override;
    // Appends to point.weights the weights of point.source in the simplex, those of
    // magnitude above 0.001 (interpolate mode). kNoInterface (raised) for a simplex
    // out of range or a source of another dimension, kDegenerateSimplex (raised) for a
    // degenerate simplex.
    ZUtils::Result makeExtrapolatedPoint(ExtrapolatedPoint& point, unsigned int simplex) const;

    // True when every simplex has as many corners as the first (an empty list is valid).
    static bool isValid(const ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices);
    // adjacency[i][d] = the simplex sharing the face opposite corner d of simplex i,
    // or kNone on the hull.
    static ZUtils::Result buildAdjacencyGraph(ZUtils::Vector<ZUtils::Vector<unsigned int>>& adjacency,
                                              const ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices);
    // The inverse of the simplex's homogeneous corner matrix: times (x, 1) it gives the
    // barycentric weights of x. kNoConvergence or kDegenerateSimplex (a singular value
    // below 0.001 once the corners are taken relative to the first one, in units of
    // their largest coordinate difference), raised, with the matrix freed; kNoInterface
    // (raised) for a corner index out of range.
    static ZUtils::Result calculateMatrix(MatrixMN<float>& matrix, const ZUtils::Vector<unsigned int>& simplex,
                                          const ZUtils::Vector<VecN<float>>& points);
    // One matrix per simplex. A degenerate simplex (a sliver of nearly collinear or
    // coplanar corners, which Delaunay simplexifications hold along the hull) keeps an
    // empty matrix and the searches pass over it; kDegenerateSimplex (raised) only when
    // every simplex is degenerate. Other failures stop at once (later matrices stay
    // empty).
    static ZUtils::Result calculateMatrices(ZUtils::Vector<MatrixMN<float>>& matrices,
                                            const ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices,
                                            const ZUtils::Vector<VecN<float>>& points);
    // The first simplex, in order, whose weights for the homogeneous point are all
    // above -0.001; matrices that do not fit the point are skipped. kOutsideSimplices
    // (simplex unchanged) when there is none.
    static ZUtils::Result linearSearch(VecN<float>& point, VecN<float>& weights, unsigned int& simplex,
                                       const ZUtils::Vector<MatrixMN<float>>& matrices);
    // Walks from `simplex` (below the count) across the face of the smallest weight
    // until a simplex holds the homogeneous point: 0, or kOutsideSimplices with
    // simplex kNone when the walk leaves the hull; kDegenerateSimplex when a matrix
    // does not fit the point. A walk that reaches a degenerate simplex (empty matrix)
    // or grows longer than the simplex count ends with a linear search.
    static ZUtils::Result adjacentSearch(VecN<float>& point, VecN<float>& weights, unsigned int& simplex,
                                         const ZUtils::Vector<MatrixMN<float>>& matrices,
                                         const ZUtils::Vector<ZUtils::Vector<unsigned int>>& adjacency);

private:
    friend struct Side;

    // calculateMatrix without raising kDegenerateSimplex.
    static ZUtils::Result invertCornerMatrix(MatrixMN<float>& matrix, const ZUtils::Vector<unsigned int>& simplex,
                                             const ZUtils::Vector<VecN<float>>& points);
    // Frees simplices, adjacency and matrices.
    void binPrecalculations();
    // True when there are simplices and each has numDimensions() + 1 corners.
    bool spansDimension() const;
    // Checks shared by the queries: 0, or the failure (raised) of getValue.
    ZUtils::Result checkQuery(const VecNBase<float const>& point) const;
    // The walk of the queries from a hint.
    ZUtils::Result search(const VecNBase<float const>& point, VecN<float>& weights, unsigned int& simplex) const;
    // Extrapolation of a sample on the hull, and of the two ends of a 1D sample set.
    void extrapolateHullPoint(unsigned int p, float distance, ZUtils::Vector<ExtrapolatedPoint>& points);
    ZUtils::Result extrapolateOneDimensional(float distance, ZUtils::Vector<ExtrapolatedPoint>& points);

    ZUtils::Vector<ZUtils::Vector<unsigned int>> mSimplices;
    ZUtils::Vector<ZUtils::Vector<unsigned int>> mAdjacency;
    ZUtils::Vector<MatrixMN<float>> mMatrices;
    ZUtils::Vector<ExtrapolationPointInfo> mPointInfo;
};

} // namespace ZMath
