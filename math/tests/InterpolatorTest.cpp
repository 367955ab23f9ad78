/*
 * Checks interpolation over scattered samples, where a query point is answered with weights on the
 * corners of the simplex that holds it. Samples are added while the interpolator is in edit mode;
 * switching to interpolate mode builds the simplices, and getValue then walks from the simplex
 * named by the hint towards the one that holds the query. The hint is passed by reference, so one
 * answer gives the next search its starting place, and blend turns the weights into a value. Some
 * tests call the static steps (adjacency, matrices, the walk) directly, with simplices written by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "MathTestSupport.h"
#include "zmath/LinearInterpolator.h"

using namespace ZMath;
using namespace ZMathTest;

namespace {

using Weights = ZUtils::Vector<InterpolatorBase::WeightedPoint>;
// Stands for "no simplex" in a hint and for "no neighbour" in the adjacency lists.
constexpr unsigned int kNone = LinearInterpolator::kNone;

// The result is still in edit mode, so a caller must switch it to interpolate mode before asking
// for values. Sample indexes follow the order of the list.
LinearInterpolator interpolatorOf(unsigned int dimensions, const ZUtils::Vector<VecN<float>>& points)
{
    LinearInterpolator interpolator(dimensions);
    // EXPECT is used here because the ASSERT macros return without a value, which a function with
    // a result does not allow.
    for (const VecN<float>& point : points)
        EXPECT_EQ(interpolator.append(point), 0);
    return interpolator;
}

// The weighted sum of per-sample values.
float blend(const Weights& weights, const std::vector<float>& values)
{
    float sum = 0;
    // Empty weights give 0, the same as a real sum of 0, so callers check the result of getValue
    // first.
    for (const auto& w : weights)
        sum += values[w.index] * w.weight;
    return sum;
}

} // namespace

TEST(LinearInterpolator, BarycentricWeightsInATriangle)
{
    LinearInterpolator interpolator = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0, 1}}));
    ASSERT_EQ(interpolator.setMode(InterpolatorBase::kInterpolateMode), 0);

    Weights weights;
    unsigned int hint = kNone;
    ASSERT_EQ(interpolator.getValue(vecN({0.25f, 0.25f}), weights, hint), 0);
    // Three samples make a single triangle, so the simplex found can only be number 0.
    EXPECT_EQ(hint, 0u);
    ASSERT_EQ(weights.count(), 3u);
    // Indexed by sample, because the order of the weights is not relied on. For (x, y) the corners
    // get 1 - x - y, x and y: here 1 - 0.25 - 0.25 = 0.5, then 0.25 and 0.25.
    float expected[3] = {0.5f, 0.25f, 0.25f};
    float sum = 0;
    for (const auto& w : weights) {
        EXPECT_NEAR(w.weight, expected[w.index], 1e-5f);
        sum += w.weight;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);

    // On the hull edge: inside, with weights above -0.001.
    ASSERT_EQ(interpolator.getValue(vecN({0.5f, 0.5f}), weights, hint), 0);
    // The corner (0, 0) gets 1 - 0.5 - 0.5 = 0 here, which rounding may push slightly below zero,
    // so the check allows a small negative weight.
    for (const auto& w : weights)
        EXPECT_GT(w.weight, -0.001f);

    // At (2, 2) the corner (0, 0) would get 1 - 2 - 2 = -3, far below the tolerance. A miss also
    // empties the weights left by the previous query and resets the hint.
    EXPECT_EQ(interpolator.getValue(vecN({2, 2}), weights, hint), kOutsideSimplices);
    EXPECT_EQ(hint, kNone);
    EXPECT_TRUE(weights.empty());

    // Hints out of range start the walk at simplex 0.
    for (unsigned int start : {kNone, 1u, 1000u}) {
        // With one simplex, 1 is already the first index past the end.
        hint = start;
        EXPECT_EQ(interpolator.getValue(vecN({0.1f, 0.1f}), weights, hint), 0);
        EXPECT_EQ(hint, 0u);
    }
}

TEST(LinearInterpolator, ExactAtSamplesAndLinearInsideSimplices)
{
    // Scattered samples in 2D and 3D with arbitrary values: the interpolant gives each
    // sample's own value, reproduces positions (and so any linear function) and is
    // affine inside each simplex.
    std::mt19937 random(7);
    // The engine has a fixed seed, so a failure repeats with the same samples on the same standard
    // library.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (unsigned int dimensions : {2u, 3u}) {
        SCOPED_TRACE(dimensions);
        LinearInterpolator interpolator(dimensions);
        std::vector<float> values;
        for (int i = 0; i < 30; ++i) {
            VecN<float> p(dimensions, 0.0f);
            for (float& x : p)
                x = unit(random);
            interpolator.append(p);
            // Pushed in step with append, so values[i] belongs to sample i and the index in a
            // weight can be used for both.
            values.push_back(unit(random) * 10);
        }
        ASSERT_EQ(interpolator.setMode(InterpolatorBase::kInterpolateMode), 0);

        Weights weights;
        unsigned int hint = kNone;
        for (unsigned int i = 0; i < interpolator.numPoints(); ++i) {
            RefVecN<float const> sample;
            ASSERT_EQ(interpolator.get(sample, i), 0);
            // A sample is a corner of several simplices. Whichever of them answers must give that
            // corner a weight near 1 and the others near 0. The hint carries over, so each search
            // starts where the last one ended.
            ASSERT_EQ(interpolator.getValue(sample, weights, hint), 0);
            EXPECT_NEAR(blend(weights, values), values[i], 1e-3f) << "sample " << i;
        }

        int inside = 0;
        for (int q = 0; q < 300; ++q) {
            VecN<float> query(dimensions, 0.0f);
            for (float& x : query)
                x = unit(random);
            // The samples need not fill the unit square or cube, so a query near its border may
            // miss. The hint is then kNone and the next query starts without a known simplex.
            if (interpolator.getValue(query, weights, hint) != 0) {
                EXPECT_EQ(hint, kNone);
                continue;
            }
            ++inside;
            ASSERT_EQ(weights.count(), dimensions + 1);
            // Summing the corner positions with the weights must give back the query. Together
            // with a weight sum of 1, this makes the result exact for linear functions.
            VecN<float> reproduced(dimensions, 0.0f);
            float sum = 0;
            for (const auto& w : weights) {
                RefVecN<float const> sample;
                interpolator.get(sample, w.index);
                reproduced.addScaled(sample, w.weight);
                sum += w.weight;
            }
            EXPECT_NEAR(sum, 1.0f, 1e-4f);
            for (unsigned int k = 0; k < dimensions; ++k)
                EXPECT_NEAR(reproduced[k], query[k], 1e-4f);

            // Halfway to the simplex's centroid stays in the same simplex, where the
            // value is the average of the two ends.
            unsigned int simplex = hint;
            // Equal weights of 1 / (dimensions + 1) give the centroid: 1/3 for a triangle, 1/4 for
            // a tetrahedron.
            VecN<float> centroid(dimensions, 0.0f);
            for (const auto& w : weights) {
                RefVecN<float const> sample;
                interpolator.get(sample, w.index);
                centroid.addScaled(sample, 1.0f / float(dimensions + 1));
            }
            float atQuery = blend(weights, values);
            Weights centroidWeights, middleWeights;
            // Copies of the hint are passed, so these two extra searches leave the one used by the
            // next query alone.
            unsigned int centroidHint = simplex, middleHint = simplex;
            ASSERT_EQ(interpolator.getValue(centroid, centroidWeights, centroidHint), 0);
            // The centroid is as far from a tie between neighbours as its simplex allows, so the
            // walk must end where it began.
            EXPECT_EQ(centroidHint, simplex);
            VecN<float> middle;
            middle.add(query, centroid).scale(0.5f);
            ASSERT_EQ(interpolator.getValue(middle, middleWeights, middleHint), 0);
            // A simplex is convex, so the midpoint lies in it too, and an affine function takes
            // the mean there: ends of 4 and 6 give 5. A change of slope on the way would break the
            // equality.
            EXPECT_NEAR(blend(middleWeights, values), 0.5f * (atQuery + blend(centroidWeights, values)), 1e-3f);
        }
        // Makes sure the checks above really ran: if nearly all queries missed, the loop would
        // pass without testing anything.
        EXPECT_GT(inside, 50);
    }
}

TEST(LinearInterpolator, HasValidValueLeavesTheHint)
{
    LinearInterpolator interpolator = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    ASSERT_EQ(interpolator.setMode(InterpolatorBase::kInterpolateMode), 0);
    Weights weights;
    unsigned int hint = kNone;
    ASSERT_EQ(interpolator.getValue(vecN({0.9f, 0.9f}), weights, hint), 0);
    // The square splits into two triangles numbered 0 and 1, so 1 - hint is the one that getValue
    // did not report.
    unsigned int other = 1 - hint;
    unsigned int kept = other;
    EXPECT_TRUE(interpolator.hasValidValue(vecN({0.1f, 0.1f}), kept)); // found from the other simplex
    EXPECT_EQ(kept, other);
    // This point lies left of the square. A miss in getValue would have set the hint to kNone;
    // here it keeps its value after a hit and after a miss.
    EXPECT_FALSE(interpolator.hasValidValue(vecN({-1, 0.5f}), kept));
    EXPECT_EQ(kept, other);
}

TEST(LinearInterpolator, EditsAndModes)
{
    // The failures below are expected, and these objects cover their codes until the end of the
    // test.
    ZUtils::ErrorSuppression quiet1(kWrongDimension), quiet2(kWrongMode), quiet3(ZUtils::kFailure);
    LinearInterpolator interpolator = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(interpolator.append(vecN({1, 2, 3})), kWrongDimension);
    EXPECT_EQ(interpolator.insert(vecN({1}), 0), kWrongDimension);
    // The rejected append and insert must leave the list as it was.
    EXPECT_EQ(interpolator.numPoints(), 3u);

    ASSERT_EQ(interpolator.setMode(InterpolatorBase::kInterpolateMode), 0);
    EXPECT_EQ(interpolator.setMode(InterpolatorBase::kInterpolateMode), 0) << "nothing to do";
    // A value that is neither of the two modes fails and leaves the current mode in place.
    EXPECT_EQ(interpolator.setMode(static_cast<InterpolatorBase::Mode>(2)), ZUtils::kFailure);
    EXPECT_EQ(interpolator.mode(), InterpolatorBase::kInterpolateMode);

    RefVecN<float> writable;
    EXPECT_EQ(interpolator.append(vecN({1, 1})), kWrongMode);
    EXPECT_EQ(interpolator.insert(vecN({1, 1}), 0), kWrongMode);
    EXPECT_EQ(interpolator.empty(), kWrongMode);
    // Asking for a writable view counts as an edit, since writing through it would move a sample
    // under simplices that are already built. The read-only view below is allowed.
    EXPECT_EQ(interpolator.get(writable, 0), kWrongMode);
    EXPECT_EQ(interpolator.setNumDimensions(3, 0), kWrongMode);
    EXPECT_EQ(interpolator.insertDimension(0, 0), kWrongMode);
    EXPECT_EQ(interpolator.removeDimension(0), kWrongMode);
    RefVecN<float const> readable;
    EXPECT_EQ(interpolator.get(readable, 2), 0) << "reading works in any mode";
    EXPECT_FLOAT_EQ(readable[1], 1.0f);

    ASSERT_EQ(interpolator.setMode(InterpolatorBase::kEditMode), 0);
    ASSERT_EQ(interpolator.get(writable, 1), 0);
    // The view points into the interpolator's own storage, so the next get sees the new coordinate
    // without any call to store it.
    writable[0] = 2; // in place
    ASSERT_EQ(interpolator.get(readable, 1), 0);
    EXPECT_FLOAT_EQ(readable[0], 2.0f);

    ASSERT_EQ(interpolator.insert(vecN({5, 5}), 0), 0);
    // Trace of sample 0 through the edits: inserted as (5, 5), it becomes (5, 9, 5) here, (9, 5)
    // once dimension 0 is removed, and (9, 5, -1) when a third dimension is filled with -1.
    ASSERT_EQ(interpolator.insertDimension(1, 9), 0);
    ASSERT_EQ(interpolator.get(readable, 0), 0);
    ASSERT_EQ(readable.count(), 3u);
    EXPECT_FLOAT_EQ(readable[1], 9.0f);
    EXPECT_FLOAT_EQ(readable[2], 5.0f);
    ASSERT_EQ(interpolator.removeDimension(0), 0);
    ASSERT_EQ(interpolator.setNumDimensions(3, -1), 0);
    // Fetched again because the edits changed the number of coordinates, which the earlier view
    // does not follow.
    ASSERT_EQ(interpolator.get(readable, 0), 0);
    EXPECT_EQ(interpolator.numDimensions(), 3u);
    EXPECT_FLOAT_EQ(readable[0], 9.0f);
    EXPECT_FLOAT_EQ(readable[1], 5.0f);
    EXPECT_FLOAT_EQ(readable[2], -1.0f);

    // Removes the samples and returns a result code, 0 for success; it does not ask whether the
    // list is empty.
    ASSERT_EQ(interpolator.empty(), 0);
    EXPECT_EQ(interpolator.numPoints(), 0u);
}

TEST(LinearInterpolator, BadIndexesFail)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kNoInterface);
    LinearInterpolator interpolator = interpolatorOf(2, pointList({{0, 0}, {1, 0}}));
    RefVecN<float> writable;
    // Starts with a count of 2, so the count of 0 checked below shows that a failed get resets the
    // view.
    RefVecN<float const> readable(2, nullptr);
    EXPECT_EQ(interpolator.get(writable, 2), ZUtils::kNoInterface);
    EXPECT_EQ(interpolator.get(readable, 5), ZUtils::kNoInterface);
    EXPECT_EQ(readable.count(), 0u);
    // With two samples, inserting at 2 is the same as appending, while 3 would leave a gap.
    EXPECT_EQ(interpolator.insert(vecN({1, 1}), 3), ZUtils::kNoInterface);
    EXPECT_EQ(interpolator.insert(vecN({1, 1}), 2), 0) << "at the end";
    EXPECT_EQ(interpolator.insertDimension(3, 0), ZUtils::kNoInterface);
    EXPECT_EQ(interpolator.removeDimension(2), ZUtils::kNoInterface);
    EXPECT_EQ(interpolator.numDimensions(), 2u);
    EXPECT_EQ(interpolator.numPoints(), 3u);

    ExtrapolatedPoint point;
    point.source = vecN({0, 0});
    // The fourth sample. Index 5 in the call below is therefore past the end, and that failure
    // must leave no weights in the point.
    ASSERT_EQ(interpolator.append(vecN({0, 1})), 0);
    ASSERT_EQ(interpolator.setMode(InterpolatorBase::kInterpolateMode), 0);
    EXPECT_EQ(interpolator.makeExtrapolatedPoint(point, 5), ZUtils::kNoInterface);
    EXPECT_TRUE(point.weights.empty());
}

TEST(LinearInterpolator, QueriesThatCannotBeAnsweredFail)
{
    ZUtils::ErrorSuppression quiet1(kWrongDimension), quiet2(kWrongMode), quiet3(kDegenerateSimplex);
    Weights weights;
    unsigned int hint = 0;

    LinearInterpolator edit = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(edit.getValue(vecN({0.1f, 0.1f}), weights, hint), kWrongMode);

    // Copied while in edit mode, so switching the copy leaves the first one without simplices.
    LinearInterpolator triangle = edit;
    ASSERT_EQ(triangle.setMode(InterpolatorBase::kInterpolateMode), 0);
    EXPECT_EQ(triangle.getValue(vecN({0.1f}), weights, hint), kWrongDimension);
    // hasValidValue has no error code to return, so a wrong number of coordinates comes back as
    // false.
    EXPECT_FALSE(triangle.hasValidValue(vecN({0.1f, 0.1f, 0.1f}), hint));

    // Collinear samples simplexify into segments, which cannot answer 2D queries.
    LinearInterpolator line = interpolatorOf(2, pointList({{0, 5}, {1, 5}, {2, 5}}));
    // Switching succeeds although the samples span no area; the failure appears when a value is
    // asked for. The point (0.5, 5) lies on the first segment and still gets no answer.
    ASSERT_EQ(line.setMode(InterpolatorBase::kInterpolateMode), 0);
    EXPECT_EQ(line.getValue(vecN({0.5f, 5}), weights, hint), kDegenerateSimplex);
    EXPECT_TRUE(weights.empty());
    EXPECT_FALSE(line.hasValidValue(vecN({0.5f, 5}), hint));

    // No samples: nothing holds the point.
    LinearInterpolator none(2);
    ASSERT_EQ(none.setMode(InterpolatorBase::kInterpolateMode), 0);
    // Set to a real index first, so that kNone below shows the failed query wrote to it.
    hint = 0;
    EXPECT_EQ(none.getValue(vecN({0, 0}), weights, hint), kOutsideSimplices);
    EXPECT_EQ(hint, kNone);
}

TEST(LinearInterpolator, DegenerateSimplexFailsSetMode)
{
    ZUtils::ErrorSuppression quiet1(kDegenerateSimplex), quiet2(ZUtils::kNoInterface);
    MatrixMN<float> matrix;
    ZUtils::Vector<unsigned int> simplex{0, 1, 2};
    // The corners lie on one line, so the matrix of their coordinates has determinant 1 * 2 - 1 *
    // 2 = 0 and no inverse. The result matrix is left empty.
    EXPECT_EQ(LinearInterpolator::calculateMatrix(matrix, simplex, pointList({{0, 0}, {1, 1}, {2, 2}})),
              kDegenerateSimplex);
    EXPECT_TRUE(matrix.empty());
    // Corner 2 has no entry in this list of two points.
    EXPECT_EQ(LinearInterpolator::calculateMatrix(matrix, simplex, pointList({{0, 0}, {1, 1}})), ZUtils::kNoInterface);
    ASSERT_EQ(LinearInterpolator::calculateMatrix(matrix, simplex, pointList({{0, 0}, {2, 0}, {0, 2}})), 0);
    // One row more than there are dimensions: points are extended by a coordinate of 1, which lets
    // one product yield all three weights.
    EXPECT_EQ(matrix.rows(), 3u);

    // A sliver triangle: Qhull accepts it, its matrix does not invert.
    LinearInterpolator sliver = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0.5f, 0.0001f}}));
    // Base 1 times height 0.0001 gives a determinant of 0.0001. With no other simplex to use, the
    // switch fails, and the mode and the samples stay as they were.
    EXPECT_EQ(sliver.setMode(InterpolatorBase::kInterpolateMode), kDegenerateSimplex);
    EXPECT_EQ(sliver.mode(), InterpolatorBase::kEditMode);
    EXPECT_EQ(sliver.numPoints(), 3u);
    EXPECT_EQ(sliver.append(vecN({0, 1})), 0) << "still editable";
}

TEST(LinearInterpolator, SliversAmongOtherSimplicesArePassedOver)
{
    // The centre point just above the bottom edge makes a sliver with that edge; the
    // other simplices still interpolate, from every starting simplex, and a point in
    // the sliver lies within the tolerance of its neighbours.
    ZUtils::Vector<VecN<float>> samples = pointList({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.0001f}});
    LinearInterpolator interpolator = interpolatorOf(2, samples);
    ASSERT_EQ(interpolator.setMode(InterpolatorBase::kInterpolateMode), 0);

    // The fourth query lies in the sliver, whose upper edge is at y = 0.00005 for x = 0.25. In the
    // left neighbour it has weight 0.5 for sample 4 and 0.00001 - 0.00005 = -0.00004 for sample 3,
    // which is above the limit of -0.001.
    const float queries[][2] = {{0.5f, 0.5f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.25f, 0.00001f}, {0.5f, 0.99f}};
    for (const auto& query : queries) {
        // Five samples with four on the hull give at most four triangles, so the last start also
        // covers a hint past the end.
        for (unsigned int start = 0; start < 5; ++start) {
            SCOPED_TRACE(testing::Message() << query[0] << ", " << query[1] << " from " << start);
            Weights weights;
            unsigned int hint = start;
            ASSERT_EQ(interpolator.getValue(vecN({query[0], query[1]}), weights, hint), 0);
            float x = 0, y = 0, sum = 0;
            for (const auto& w : weights) {
                // The list used to build the interpolator has the same order, so the indexes in
                // the weights fit it.
                x += w.weight * samples[w.index][0];
                y += w.weight * samples[w.index][1];
                sum += w.weight;
            }
            EXPECT_NEAR(sum, 1.0f, 1e-4f);
            EXPECT_NEAR(x, query[0], 1e-4f);
            EXPECT_NEAR(y, query[1], 1e-4f);
        }
    }
    unsigned int hint = kNone;
    // At 0.01 below the edge the left neighbour gives sample 3 a weight of about -0.0101, beyond
    // the tolerance, so the point counts as outside.
    EXPECT_FALSE(interpolator.hasValidValue(vecN({0.5f, -0.01f}), hint));
}

TEST(LinearInterpolator, AdjacencyAcrossSharedFaces)
{
    // Two tetrahedra sharing the face {1, 2, 3}, listed in different corner orders.
    ZUtils::Vector<ZUtils::Vector<unsigned int>> simplices{{0, 1, 2, 3}, {3, 4, 1, 2}};
    ZUtils::Vector<ZUtils::Vector<unsigned int>> adjacency;
    ASSERT_EQ(LinearInterpolator::buildAdjacencyGraph(adjacency, simplices), 0);
    ASSERT_EQ(adjacency.count(), 2u);
    // Entry i is the neighbour across the face opposite corner i. Corner 0 of the first
    // tetrahedron faces {1, 2, 3}; in the second that face lies opposite vertex 4, which stands at
    // position 1.
    const unsigned int first[4] = {1, kNone, kNone, kNone};
    const unsigned int second[4] = {kNone, 0, kNone, kNone};
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(adjacency[0][i], first[i]);
        EXPECT_EQ(adjacency[1][i], second[i]);
    }
    EXPECT_TRUE(LinearInterpolator::isValid(simplices));
    // Simplices in one list must have the same number of corners; here they have 3 and 2.
    EXPECT_FALSE(LinearInterpolator::isValid({{0, 1, 2}, {0, 1}}));
}

TEST(LinearInterpolator, WalkWithoutDirectionEnds)
{
    // Two triangles whose first corners both face the shared edge: a NaN query picks
    // corner 0 at every step and would go back and forth between them.
    ZUtils::Vector<VecN<float>> points = pointList({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Written by hand because the test depends on this corner order: vertices 0 and 3 come first,
    // each opposite the edge {1, 2}.
    ZUtils::Vector<ZUtils::Vector<unsigned int>> simplices{{0, 1, 2}, {3, 1, 2}};
    ZUtils::Vector<ZUtils::Vector<unsigned int>> adjacency;
    ZUtils::Vector<MatrixMN<float>> matrices;
    ASSERT_EQ(LinearInterpolator::buildAdjacencyGraph(adjacency, simplices), 0);
    ASSERT_EQ(adjacency[0][0], 1u);
    ASSERT_EQ(adjacency[1][0], 0u);
    ASSERT_EQ(LinearInterpolator::calculateMatrices(matrices, simplices, points), 0);

    // The search takes the query extended by 1, as the matrices expect. A NaN coordinate makes all
    // the weights NaN, so no comparison can show progress and the walk needs another way to end.
    VecN<float> query = vecN({std::nanf(""), 0.5f, 1}), weights;
    unsigned int simplex = 0;
    EXPECT_EQ(LinearInterpolator::adjacentSearch(query, weights, simplex, matrices, adjacency), kOutsideSimplices);
    query = vecN({0.9f, 0.9f, 1});
    // Set again because the search writes to it. From triangle 0 the weights are (-0.8, 0.9, 0.9),
    // so the walk crosses the face opposite corner 0 into triangle 1, where they are (0.8, 0.1,
    // 0.1).
    simplex = 0;
    EXPECT_EQ(LinearInterpolator::adjacentSearch(query, weights, simplex, matrices, adjacency), 0);
    EXPECT_EQ(simplex, 1u);
}

TEST(LinearInterpolator, CopiesAreIndependent)
{
    LinearInterpolator original = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0, 1}}));
    ASSERT_EQ(original.setMode(InterpolatorBase::kInterpolateMode), 0);
    LinearInterpolator copy(original);
    // Clearing the original after the copy would show at once if the two shared samples or
    // simplices.
    ASSERT_EQ(original.setMode(InterpolatorBase::kEditMode), 0);
    ASSERT_EQ(original.empty(), 0);

    Weights weights;
    unsigned int hint = kNone;
    EXPECT_EQ(copy.mode(), InterpolatorBase::kInterpolateMode);
    EXPECT_EQ(copy.getValue(vecN({0.2f, 0.2f}), weights, hint), 0);
    EXPECT_EQ(copy.numPoints(), 3u);

    LinearInterpolator assigned;
    // The target was built without a dimension, so assignment has to bring over dimensions,
    // samples, mode and simplices together.
    assigned = copy;
    EXPECT_EQ(assigned.numDimensions(), 2u);
    EXPECT_TRUE(assigned.hasValidValue(vecN({0.2f, 0.2f}), hint));
}
