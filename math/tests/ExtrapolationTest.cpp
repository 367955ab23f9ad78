#include <gtest/gtest.h>

#include <cmath>

#include "MathTestSupport.h"
#include "zmath/LinearInterpolator.h"

using namespace ZMath;
using namespace ZMathTest;

namespace {

using Points = ZUtils::Vector<ExtrapolatedPoint>;

LinearInterpolator interpolatorOf(unsigned int dimensions, const ZUtils::Vector<VecN<float>>& samples)
{
    LinearInterpolator interpolator(dimensions);
    for (const VecN<float>& sample : samples)
        EXPECT_EQ(interpolator.append(sample), 0);
    return interpolator;
}

// Every extrapolated point's weights are barycentric weights of its source: they
// sum to 1 and blend the samples into the source.
void expectWeightsDefineTheSource(const LinearInterpolator& interpolator, const Points& points)
{
    for (uint32_t i = 0; i < points.count(); ++i) {
        SCOPED_TRACE(i);
        const ExtrapolatedPoint& point = points[i];
        ASSERT_EQ(point.position.count(), interpolator.numDimensions());
        ASSERT_EQ(point.source.count(), interpolator.numDimensions());
        VecN<float> blended(interpolator.numDimensions(), 0.0f);
        float sum = 0;
        for (const auto& w : point.weights) {
            RefVecN<float const> sample;
            ASSERT_EQ(interpolator.get(sample, w.index), 0);
            blended.addScaled(sample, w.weight);
            sum += w.weight;
        }
        EXPECT_NEAR(sum, 1.0f, 2e-3f);
        for (uint32_t k = 0; k < blended.count(); ++k)
            EXPECT_NEAR(blended[k], point.source[k], 5e-3f);
    }
}

} // namespace

TEST(Extrapolation, UnitSquareCorners)
{
    LinearInterpolator interpolator = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    Points points;
    ASSERT_EQ(interpolator.extrapolate(1.0f, points), 0);
    EXPECT_EQ(interpolator.mode(), InterpolatorBase::kEditMode);
    ASSERT_EQ(points.count(), 4u);
    expectWeightsDefineTheSource(interpolator, points);

    // The ends of the diagonal move out along it; the other two corners have no
    // interior edge and stay where they are, with their own value.
    int moved = 0, kept = 0;
    for (const ExtrapolatedPoint& point : points) {
        float dx = point.position[0] - 0.5f, dy = point.position[1] - 0.5f;
        if (std::fabs(std::fabs(dx) - 0.5f) < 1e-5f) {
            ++kept;
            ASSERT_EQ(point.weights.count(), 1u);
            EXPECT_NEAR(point.weights[0].weight, 1.0f, 1e-5f);
        } else {
            ++moved;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 0.5f * std::sqrt(2.0f) + 1.0f, 1e-5f);
            EXPECT_NEAR(dx, dy, 1e-5f);
            EXPECT_NEAR(point.source[0], point.position[0], 1e-5f);
            EXPECT_NEAR(point.source[1], point.position[1], 1e-5f);
        }
    }
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(kept, 2);
}

TEST(Extrapolation, UnitSquareCornersAtAnyScaleAndPlace)
{
    // The square of the test above, scaled and moved: which hull points are flat
    // follows the shape, not the size of its edges or its distance from the origin.
    struct Case {
        float scale;
        float offset;
    };
    for (const Case& c : {Case{1e-4f, 0.0f}, Case{1e-2f, 0.0f}, Case{1e3f, 0.0f}, Case{1.0f, 1e3f}, Case{1e3f, 1e6f}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", offset " << c.offset);
        auto at = [&](float x, float y) { return vecN({c.offset + c.scale * x, c.offset + c.scale * y}); };
        ZUtils::Vector<VecN<float>> corners;
        for (VecN<float> corner : {at(0, 0), at(1, 0), at(0, 1), at(1, 1)})
            corners.add(corner);
        LinearInterpolator interpolator = interpolatorOf(2, corners);
        Points points;
        ASSERT_EQ(interpolator.extrapolate(c.scale, points), 0);
        ASSERT_EQ(points.count(), 4u);
        const float centre = c.offset + 0.5f * c.scale;
        const float tolerance = 1e-4f * c.scale + 1e-6f * c.offset;
        int moved = 0, kept = 0;
        for (const ExtrapolatedPoint& point : points) {
            float dx = point.position[0] - centre, dy = point.position[1] - centre;
            if (std::fabs(std::fabs(dx) - 0.5f * c.scale) < tolerance &&
                std::fabs(std::fabs(dy) - 0.5f * c.scale) < tolerance) {
                ++kept;
            } else {
                ++moved;
                EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), (0.5f * std::sqrt(2.0f) + 1.0f) * c.scale, tolerance);
                EXPECT_NEAR(std::fabs(dx), std::fabs(dy), tolerance) << "along the diagonal";
            }
        }
        EXPECT_EQ(moved, 2);
        EXPECT_EQ(kept, 2);
    }
}

TEST(Extrapolation, OneDimensionalEnds)
{
    LinearInterpolator interpolator = interpolatorOf(1, pointList({{0}, {1}, {3}}));
    Points points;
    ASSERT_EQ(interpolator.extrapolate(2.0f, points), 0);
    ASSERT_EQ(points.count(), 2u);
    struct Expected {
        float position;
        unsigned int indexes[2];
        float weights[2];
    };
    const Expected expected[2] = {{-2, {0, 1}, {3, -2}}, {5, {1, 2}, {-1, 2}}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(points[i].position[0], expected[i].position);
        ASSERT_EQ(points[i].weights.count(), 2u);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(points[i].weights[k].index, expected[i].indexes[k]);
            EXPECT_NEAR(points[i].weights[k].weight, expected[i].weights[k], 1e-4f);
        }
    }
}

TEST(Extrapolation, ExtendsLinearValuesUntilTheBoxIsCovered)
{
    // Square corners around a centre: each corner has one interior edge and moves out
    // along the diagonal; a linear function keeps its values there.
    ZUtils::Vector<VecN<float>> samples = pointList({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.5f}});
    auto linear = [](const VecNBase<const float>& p) { return 2 * p[0] + 3 * p[1] + 1; };
    LinearInterpolator interpolator = interpolatorOf(2, samples);
    VecN<float> lower = vecN({-0.5f, -0.5f}), upper = vecN({1.5f, 1.5f});

    Points points;
    EXPECT_FALSE(interpolator.extrapolatedEnough(lower, upper, points)) << "twice the samples' box";
    EXPECT_TRUE(interpolator.extrapolatedEnough(samples[3], samples[3], points)) << "a sample";

    float distance = 0.25f;
    int rounds = 0;
    while (!interpolator.extrapolatedEnough(lower, upper, points)) {
        ASSERT_LT(++rounds, 10);
        points.clear();
        ASSERT_EQ(interpolator.extrapolate(distance, points), 0);
        distance *= 2;
    }
    EXPECT_EQ(distance, 2.0f) << "corners 0.707 out cover a margin of 0.5";
    ASSERT_EQ(points.count(), 4u);
    expectWeightsDefineTheSource(interpolator, points);
    for (const ExtrapolatedPoint& point : points) {
        float value = 0;
        for (const auto& w : point.weights)
            value += w.weight * linear(samples[w.index]);
        EXPECT_NEAR(value, linear(point.position), 1e-3f);
    }
}

TEST(Extrapolation, RoundsGoOnWhenSliversAppearOnTheHull)
{
    // A 7 x 10 grid in the unit square, extended round by round from a distance of
    // the box size. Each round's new points lie close together and nearly in line;
    // the third round's simplexification holds slivers between them, which must not
    // stop the rounds before the region is covered.
    ZUtils::Vector<VecN<float>> grid;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 10; ++j)
            grid.add(vecN({i / 6.0f, j / 9.0f}));
    LinearInterpolator interpolator = interpolatorOf(2, grid);
    VecN<float> lower = vecN({-3, -3}), upper = vecN({4, 4});
    LogRecorder log;

    Points appended; // the new points are samples already
    float distance = 1.0f;
    int rounds = 0;
    while (!interpolator.extrapolatedEnough(lower, upper, appended)) {
        ASSERT_LT(++rounds, 6);
        SCOPED_TRACE(rounds);
        Points points;
        ASSERT_EQ(interpolator.extrapolate(distance, points), 0);
        ASSERT_FALSE(points.empty());
        expectWeightsDefineTheSource(interpolator, points);
        for (const ExtrapolatedPoint& point : points)
            ASSERT_EQ(interpolator.append(point.position), 0);
        distance *= 2;
    }
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(log.count("degenerate"), 0u) << "interior edges take a simplex that is not a sliver";
}

TEST(Extrapolation, FlatHullPointsFanOutOverTheirInteriorEdges)
{
    // Sample 1 lies in the middle of the bottom hull edge with interior edges to the
    // samples above it: one point per interior edge, all below the hull.
    LinearInterpolator interpolator =
        interpolatorOf(2, pointList({{0, 0}, {1, 0}, {2, 0}, {0.5f, 1}, {1.5f, 1}, {1, 2}}));
    Points points;
    ASSERT_EQ(interpolator.extrapolate(1.0f, points), 0);
    expectWeightsDefineTheSource(interpolator, points);
    int below = 0;
    for (const ExtrapolatedPoint& point : points) {
        EXPECT_TRUE(std::isfinite(point.position[0]) && std::isfinite(point.position[1]));
        below += point.position[1] < -0.1f ? 1 : 0;
    }
    EXPECT_GE(below, 2);
}

TEST(Extrapolation, ThreeDimensions)
{
    // A tetrahedron with a centre point: every corner moves out away from the centre.
    LinearInterpolator interpolator =
        interpolatorOf(3, pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.2f, 0.2f, 0.2f}}));
    Points points;
    ASSERT_EQ(interpolator.extrapolate(1.0f, points), 0);
    EXPECT_EQ(points.count(), 4u);
    expectWeightsDefineTheSource(interpolator, points);
    LinearInterpolator check(interpolator);
    ASSERT_EQ(check.setMode(InterpolatorBase::kInterpolateMode), 0);
    unsigned int hint = LinearInterpolator::kNone;
    for (const ExtrapolatedPoint& point : points)
        EXPECT_FALSE(check.hasValidValue(point.position, hint)) << "beyond the hull";
}

TEST(Extrapolation, AppendsToThePointsItIsGiven)
{
    LinearInterpolator interpolator = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    Points points;
    ASSERT_EQ(interpolator.extrapolate(1.0f, points), 0);
    uint32_t once = points.count();
    ASSERT_EQ(interpolator.extrapolate(1.0f, points), 0);
    EXPECT_EQ(points.count(), 2 * once);
    EXPECT_EQ(interpolator.numPoints(), 4u);
}

TEST(Extrapolation, SmallWeightsAreDropped)
{
    LinearInterpolator interpolator = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0, 1}}));
    ASSERT_EQ(interpolator.setMode(InterpolatorBase::kInterpolateMode), 0);
    ExtrapolatedPoint point;
    point.source = vecN({0.0009f, -0.0011f});
    ASSERT_EQ(interpolator.makeExtrapolatedPoint(point, 0), 0);
    ASSERT_EQ(point.weights.count(), 2u);
    for (const auto& w : point.weights) {
        RefVecN<float const> sample;
        interpolator.get(sample, w.index);
        if (sample[1] == 1.0f)
            EXPECT_NEAR(w.weight, -0.0011f, 1e-6f);
        else
            EXPECT_NEAR(w.weight, 1.0002f, 1e-5f);
    }
}

TEST(Extrapolation, RefusedWhenItCannotWork)
{
    ZUtils::ErrorSuppression quiet1(kWrongMode), quiet2(kDegenerateSimplex);
    Points points;
    LinearInterpolator interpolating = interpolatorOf(2, pointList({{0, 0}, {1, 0}, {0, 1}}));
    ASSERT_EQ(interpolating.setMode(InterpolatorBase::kInterpolateMode), 0);
    EXPECT_EQ(interpolating.extrapolate(1.0f, points), kWrongMode);
    EXPECT_EQ(interpolating.mode(), InterpolatorBase::kInterpolateMode);

    // Samples that do not span the space: segments in 2D, one value in 1D.
    LinearInterpolator line = interpolatorOf(2, pointList({{0, 5}, {1, 5}, {2, 5}}));
    EXPECT_EQ(line.extrapolate(1.0f, points), kDegenerateSimplex);
    EXPECT_EQ(line.mode(), InterpolatorBase::kEditMode);
    LinearInterpolator single = interpolatorOf(1, pointList({{4}, {4}}));
    EXPECT_EQ(single.extrapolate(1.0f, points), kDegenerateSimplex);
    EXPECT_TRUE(points.empty());

    EXPECT_FALSE(line.extrapolatedEnough(vecN({0}), vecN({1}), points)) << "corners of another dimension";
}
