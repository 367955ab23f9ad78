#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "MathTestSupport.h"
#include "zmath/DelaunaySimplexifier.h"

using namespace ZMath;
using namespace ZMathTest;

namespace {

using Simplices = ZUtils::Vector<ZUtils::Vector<unsigned int>>;

// The simplices as sorted corner sets, in sorted order.
std::vector<std::vector<unsigned int>> cornerSets(const Simplices& simplices)
{
    std::vector<std::vector<unsigned int>> sets;
    for (const auto& simplex : simplices) {
        std::vector<unsigned int> corners(simplex.begin(), simplex.end());
        std::sort(corners.begin(), corners.end());
        sets.push_back(corners);
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

// The signed volume (times 6) of a tetrahedron.
double tetrahedronVolume(const VecN<float>& a, const VecN<float>& b, const VecN<float>& c, const VecN<float>& d)
{
    double u[3], v[3], w[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = b[k] - a[k];
        v[k] = c[k] - a[k];
        w[k] = d[k] - a[k];
    }
    return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) + u[2] * (v[0] * w[1] - v[1] * w[0]);
}

} // namespace

TEST(DelaunaySimplexifier, ReducesDegenerateInputs)
{
    struct Case {
        const char* name;
        ZUtils::Vector<VecN<float>> points;
        std::vector<std::vector<unsigned int>> expected;
    };
    const Case cases[] = {
        {"no points", {}, {}},
        {"one point", pointList({{3, 4}}), {{0}}},
        {"identical points", pointList({{3, 4}, {3, 4}, {3, 4}}), {{0}}},
        {"two points", pointList({{0, 0}, {1, 1}}), {{0, 1}}},
        {"triangle", pointList({{0, 0}, {1, 0}, {0, 1}}), {{0, 1, 2}}},
        {"collinear, varying first", pointList({{0, 5}, {1, 5}, {2, 5}}), {{0, 1}, {1, 2}}},
        {"collinear, constant first", pointList({{5, 0}, {5, 1}, {5, 2}}), {{0, 1}, {1, 2}}},
        {"diagonal line in 3D", pointList({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}), {{0, 1}, {1, 2}, {2, 3}}},
        {"plane in 3D", pointList({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {3, 3, 0}}), {{0, 1, 2}, {1, 2, 3}}},
        {"duplicate on a line", pointList({{0, 0}, {0, 0}, {1, 1}}), {{0, 2}}},
        {"duplicate in a triangle", pointList({{0, 0}, {0, 0}, {1, 0}, {0, 1}}), {{0, 2, 3}}},
    };
    LogRecorder log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simplices simplices{{99}};
        ASSERT_EQ(DelaunaySimplexifier::simplexify(simplices, c.points), 0);
        EXPECT_EQ(cornerSets(simplices), c.expected);
    }
    EXPECT_EQ(log.messages.size(), 0u) << "Qhull returns all its memory, and nothing fails";
}

TEST(DelaunaySimplexifier, SegmentsListTheLowerPointFirst)
{
    // 1D extrapolation relies on the corner order of the segments.
    ZUtils::Vector<VecN<float>> points = pointList({{3}, {1}, {0}, {7}});
    Simplices simplices;
    ASSERT_EQ(DelaunaySimplexifier::simplexify(simplices, points), 0);
    ASSERT_EQ(simplices.count(), 3u);
    for (const auto& segment : simplices) {
        ASSERT_EQ(segment.count(), 2u);
        EXPECT_LT(points[segment[0]][0], points[segment[1]][0]);
    }
}

TEST(DelaunaySimplexifier, FullDimensionalSimplicesTileTheHull)
{
    // The corners of the unit cube and its centre: tetrahedra of positive volume that
    // add up to the cube's.
    ZUtils::Vector<VecN<float>> points;
    for (int i = 0; i < 8; ++i)
        points.add(vecN({float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)}));
    points.add(vecN({0.5f, 0.5f, 0.5f}));
    Simplices simplices;
    ASSERT_EQ(DelaunaySimplexifier::simplexify(simplices, points), 0);
    ASSERT_FALSE(simplices.empty());
    double total = 0;
    for (const auto& s : simplices) {
        ASSERT_EQ(s.count(), 4u);
        std::set<unsigned int> distinct(s.begin(), s.end());
        EXPECT_EQ(distinct.size(), 4u);
        double volume = std::fabs(tetrahedronVolume(points[s[0]], points[s[1]], points[s[2]], points[s[3]])) / 6;
        EXPECT_GT(volume, 1e-6);
        total += volume;
    }
    EXPECT_NEAR(total, 1.0, 1e-9);
}

TEST(DelaunaySimplexifier, MixedDimensionsFailWithOneErrorLine)
{
    ZUtils::Vector<VecN<float>> points = pointList({{0, 0}, {1, 0, 0}, {0, 1}});
    Simplices simplices{{7, 8}};
    LogRecorder log;
    EXPECT_EQ(DelaunaySimplexifier::simplexify(simplices, points), kMixedDimensions);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].level, 1u);
    EXPECT_EQ(log.messages[0].text, "FAILED");
    ASSERT_EQ(simplices.count(), 1u) << "untouched";
    EXPECT_EQ(simplices[0][1], 8u);
}

TEST(DelaunaySimplexifier, QhullFailuresAreReportedAndReturnItsMemory)
{
    const float nan = std::nanf(""), infinity = INFINITY;
    const ZUtils::Vector<VecN<float>> inputs[] = {
        pointList({{0, 0}, {1, 0}, {0, 1}, {nan, nan}}),
        pointList({{0, 0}, {1, 0}, {0, 1}, {infinity, 0}}),
    };
    LogRecorder log;
    for (const auto& points : inputs) {
        Simplices simplices{{1, 2, 3}};
        ZUtils::Result result = DelaunaySimplexifier::simplexify(simplices, points);
        EXPECT_TRUE(ZUtils::failed(result));
        EXPECT_GE(static_cast<uint32_t>(result), 0x80041301u);
        EXPECT_LE(static_cast<uint32_t>(result), 0x80041306u);
        EXPECT_TRUE(simplices.empty());
    }
    EXPECT_EQ(log.count("Qhull failed with exit code"), 2u);
    EXPECT_EQ(log.count("Qhull left"), 0u);
}

TEST(DelaunaySimplexifier, ResultTable)
{
    const ZUtils::Result expected[6] = {0,
                                        ZUtils::resultCode(0x80041302),
                                        ZUtils::resultCode(0x80041303),
                                        ZUtils::resultCode(0x80041304),
                                        ZUtils::resultCode(0x80041305),
                                        ZUtils::resultCode(0x80041306)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(DelaunaySimplexifier::qhullResults[i], expected[i]);
}
