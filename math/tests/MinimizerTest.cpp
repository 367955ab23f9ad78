/*
 * Runs a simplex search and a gradient search on two functions of two variables whose minima are
 * known, and checks the result code, the point, the value and the counters. Both searches call
 * back into a holder that forwards to a plain function pointer and counts the calls, so the number
 * of evaluations a minimizer reports can be held against the number really made. The simplex tests
 * read point and value at index 1, where the best point must end up.
 */
#include <gtest/gtest.h>

#include "zmath/BFGSMinimizer.h"
#include "zmath/NelderMeadMinimizer.h"
#include "zmath/Scalar.h"
#include "zutils/Result.h"

using namespace ZMath;

namespace {

VecN<float> point2(float x, float y)
{
    VecN<float> p(2, 0.0f);
    p[0] = x;
    p[1] = y;
    return p;
}

// (x - 1)^2 + (y - 2)^2
float paraboloid(const VecN<float>& p)
{
    return (p[0] - 1) * (p[0] - 1) + (p[1] - 2) * (p[1] - 2);
}

// Rosenbrock's valley: minimum 0 at (1, 1).
float rosenbrock(const VecN<float>& p)
{
    // At (-1.2, 1), where both Rosenbrock tests begin, a = 2.2 and b = -0.44, so the value is 4.84
    // + 19.36 = 24.2.
    float a = 1 - p[0], b = p[1] - p[0] * p[0];
    return a * a + 100 * b * b;
}

class SimplexFunction : public NelderMeadMinimizer::MinFunctionHolder {
public:
    explicit SimplexFunction(float (*f)(const VecN<float>&)) : mF(f) {}

    // Assigns elements 0 to 2 without resizing, so the vector must already hold three entries. The
    // points are (-1.2, 1) and a step of 0.5 along each axis; they have two coordinates whatever
    // dimension was asked for.
    void initSimplex(ZUtils::Vector<VecN<float>>& simplex) override
    {
        ++initCalls;
        simplex[0] = point2(-1.2f, 1.0f);
        simplex[1] = point2(-0.7f, 1.0f);
        simplex[2] = point2(-1.2f, 1.5f);
    }
    float evaluate(const VecN<float>& p) override
    {
        ++calls;
        return mF(p);
    }

    // Tells whether a search kept the caller's simplex (0) or had it built here (1).
    unsigned int initCalls = 0;
    unsigned int calls = 0;

private:
    float (*mF)(const VecN<float>&);
};

class GradientFunction : public BFGSMinimizer::MinFunctionHolder {
public:
    explicit GradientFunction(float (*f)(const VecN<float>&)) : mF(f) {}

    float evaluate(const VecN<float>& p) override
    {
        ++calls;
        return mF(p);
    }
    // Analytic gradients of the two test functions.
    void gradient(const VecN<float>& p, float, VecN<float>& g, unsigned int&) override
    {
        // The function pointer selects the formula, and every function other than rosenbrock gets
        // the paraboloid's gradient, so a further test function needs its own branch. Neither
        // calls nor the counter argument changes here, which keeps the two counts comparable.
        if (mF == rosenbrock) {
            // At (-1.2, 1) the gradient is (-4.4 - 211.2, -88) = (-215.6, -88).
            g[0] = -2 * (1 - p[0]) - 400 * p[0] * (p[1] - p[0] * p[0]);
            g[1] = 200 * (p[1] - p[0] * p[0]);
        } else {
            g[0] = 2 * (p[0] - 1);
            g[1] = 2 * (p[1] - 2);
        }
    }

    unsigned int calls = 0;

private:
    float (*mF)(const VecN<float>&);
};

} // namespace

TEST(NelderMead, ConvergesWithTheBestPointAtIndexOne)
{
    SimplexFunction f(paraboloid);
    // The start values are 5, 4.25 and 3.25, so the best point begins at index 2 and has to be
    // moved to index 1.
    ZUtils::Vector<VecN<float>> simplex{point2(0, 0), point2(0.5f, 0), point2(0, 0.5f)};
    VecN<float> values;
    unsigned int iterations = 0, evaluations = 0;
    ASSERT_EQ(NelderMeadMinimizer::minimize(f, 2, 1e-7f, simplex, values, iterations, evaluations), 0);
    EXPECT_EQ(f.initCalls, 0u) << "the caller's simplex is used";
    EXPECT_NEAR(simplex[1][0], 1.0f, 1e-3f);
    EXPECT_NEAR(simplex[1][1], 2.0f, 1e-3f);
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_LE(values[1], values[i]);
    EXPECT_FLOAT_EQ(values[1], paraboloid(simplex[1]));
    EXPECT_EQ(evaluations, f.calls) << "n + 1, then every evaluation of the iterations";
    EXPECT_GT(iterations, 0u);
    EXPECT_LT(iterations, 200u);
}

TEST(NelderMead, SymmetricStartSimplexStopsAtOnce)
{
    // Three points at distance 1 around the minimum (1, 2) have equal values: the
    // spread is 0, so the start counts as converged (documented in the header).
    SimplexFunction f(paraboloid);
    // 0.8660254 is half the square root of 3: each lower point has squared distance 0.75 + 0.25 =
    // 1 from (1, 2).
    ZUtils::Vector<VecN<float>> simplex{point2(1, 3), point2(1 + 0.8660254f, 1.5f), point2(1 - 0.8660254f, 1.5f)};
    VecN<float> values;
    // Starts at 1 so that the expected 0 must have been written by the call.
    unsigned int iterations = 1, evaluations = 0;
    ASSERT_EQ(NelderMeadMinimizer::minimize(f, 2, 1e-4f, simplex, values, iterations, evaluations), 0);
    EXPECT_EQ(iterations, 0u);
    EXPECT_EQ(evaluations, 3u);
    EXPECT_NEAR(values[1], 1.0f, 1e-5f) << "a start point, not the minimum";
}

TEST(NelderMead, Rosenbrock)
{
    SimplexFunction f(rosenbrock);
    ZUtils::Vector<VecN<float>> simplex; // built by initSimplex
    VecN<float> values;
    unsigned int iterations = 0, evaluations = 0;
    ASSERT_EQ(NelderMeadMinimizer::minimize(f, 2, 1e-6f, simplex, values, iterations, evaluations), 0);
    EXPECT_EQ(f.initCalls, 1u);
    // Near the minimum the valley floor follows y = x * x, where an error in x appears doubled in
    // y; hence 0.01 for x and 0.02 for y.
    EXPECT_NEAR(simplex[1][0], 1.0f, 0.01f);
    EXPECT_NEAR(simplex[1][1], 1.0f, 0.02f);
    EXPECT_LT(values[1], 1e-3f);
    EXPECT_EQ(evaluations, f.calls);
}

TEST(NelderMead, RebuildsUnsuitableSimplices)
{
    struct Case {
        const char* name;
        ZUtils::Vector<VecN<float>> simplex;
    };
    // Two variables need exactly three points. In the first case the count is right, but one pair
    // lies only 0.00005 apart, which is enough for a rebuild.
    const Case cases[] = {
        {"too close", {point2(0, 0), point2(0.00005f, 0), point2(0, 1)}},
        {"too few points", {point2(0, 0), point2(1, 0)}},
        {"too many points", {point2(0, 0), point2(1, 0), point2(0, 1), point2(1, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimplexFunction f(paraboloid);
        // The search writes to its simplex and the cases are const, so each run works on a copy.
        ZUtils::Vector<VecN<float>> simplex = c.simplex;
        VecN<float> values;
        unsigned int iterations = 0, evaluations = 0;
        EXPECT_EQ(NelderMeadMinimizer::minimize(f, 2, 1e-6f, simplex, values, iterations, evaluations), 0);
        EXPECT_EQ(f.initCalls, 1u);
        EXPECT_EQ(simplex.count(), 3u);
    }
}

TEST(NelderMead, ZeroToleranceStopsAfter200Iterations)
{
    SimplexFunction f(paraboloid);
    ZUtils::Vector<VecN<float>> simplex{point2(0, 0), point2(0.5f, 0), point2(0, 0.5f)};
    VecN<float> values;
    unsigned int iterations = 0, evaluations = 0;
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    // A spread can't fall below 0, so only the iteration limit ends this search. The values and
    // counters are still filled in when it fails.
    EXPECT_EQ(NelderMeadMinimizer::minimize(f, 2, 0.0f, simplex, values, iterations, evaluations), ZUtils::kFailure);
    EXPECT_EQ(iterations, 200u);
    EXPECT_EQ(values.count(), 3u);
    EXPECT_EQ(evaluations, f.calls);
}

TEST(NelderMead, RefusesBadDimensions)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    SimplexFunction f(paraboloid);
    ZUtils::Vector<VecN<float>> simplex;
    VecN<float> values;
    unsigned int iterations = 0, evaluations = 0;
    EXPECT_EQ(NelderMeadMinimizer::minimize(f, 0, 1e-6f, simplex, values, iterations, evaluations),
              ZUtils::kInvalidData);
    // initSimplex fills points of 2 coordinates for a function of 3 variables.
    EXPECT_EQ(NelderMeadMinimizer::minimize(f, 3, 1e-6f, simplex, values, iterations, evaluations),
              ZUtils::kInvalidData);
}

TEST(NelderMead, SimplexThreshold)
{
    // Compares the bits, so even a difference in the last place of the float fails.
    EXPECT_EQ(floatBits(NelderMeadMinimizer::simplexThresh_), 0x322BCC77u);
}

TEST(BFGS, ConvexQuadratic)
{
    GradientFunction f(paraboloid);
    VecN<float> point = point2(-3, 5);
    unsigned int iterations = 0, evaluations = 0;
    // The paraboloid is never negative, so a result left at -1 can't pass the comparison below.
    float minimum = -1;
    ASSERT_EQ(BFGSMinimizer::minimize(f, point, 2, 1e-6f, iterations, evaluations, minimum), 0);
    EXPECT_NEAR(point[0], 1.0f, 1e-4f);
    EXPECT_NEAR(point[1], 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(minimum, paraboloid(point));
    // From (-3, 5) the gradient is (-8, 6), and the minimum lies at the offset (4, -3), straight
    // along the downhill direction. That is why so few iterations suffice.
    EXPECT_LE(iterations, 3u);
    EXPECT_EQ(evaluations, f.calls);
}

TEST(BFGS, Rosenbrock)
{
    GradientFunction f(rosenbrock);
    VecN<float> point = point2(-1.2f, 1.0f);
    unsigned int iterations = 0, evaluations = 0;
    float minimum = -1;
    ASSERT_EQ(BFGSMinimizer::minimize(f, point, 2, 1e-6f, iterations, evaluations, minimum), 0);
    EXPECT_NEAR(point[0], 1.0f, 1e-2f);
    EXPECT_NEAR(point[1], 1.0f, 2e-2f);
    EXPECT_LT(minimum, 1e-4f);
    EXPECT_EQ(evaluations, f.calls);
}

TEST(BFGS, ZeroGradientKeepsTheStartPoint)
{
    GradientFunction f(paraboloid);
    VecN<float> point = point2(1, 2);
    // Starts at 7 to show that the count is reset even when no step is taken. The single
    // evaluation is the one that gives the minimum at the start point.
    unsigned int iterations = 7, evaluations = 0;
    float minimum = -1;
    ASSERT_EQ(BFGSMinimizer::minimize(f, point, 2, 1e-6f, iterations, evaluations, minimum), 0);
    EXPECT_EQ(iterations, 0u);
    EXPECT_FLOAT_EQ(point[0], 1.0f);
    EXPECT_FLOAT_EQ(point[1], 2.0f);
    EXPECT_FLOAT_EQ(minimum, 0.0f);
    EXPECT_EQ(evaluations, 1u);
}
