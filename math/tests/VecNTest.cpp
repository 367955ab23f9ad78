/*
 * Checks the variable-sized VecN, its views and the MatrixMN operations built on them. Many cases
 * use the same object as source and destination, because an implementation that writes too early
 * gives wrong numbers only there. Matrices are stored row by row, which lets the tests lay a
 * RefVecN over the whole block and compare it with a flat list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "MathTestSupport.h"
#include "zmath/MatrixMN.h"
#include "zmath/VecN.h"

using namespace ZMath;
using ZMathTest::matrixMN;
using ZMathTest::vecN;

namespace {

// Owning vectors, views and matrix rows all pass through here. A wrong count ends only this
// helper, before any element is read out of range.
void expectElements(const VecNBase<const float>& actual, std::initializer_list<float> expected)
{
    ASSERT_EQ(actual.count(), expected.size());
    // EXPECT_FLOAT_EQ evaluates its arguments once, so i advances by one per value and the message
    // needs i - 1.
    uint32_t i = 0;
    for (float value : expected)
        EXPECT_FLOAT_EQ(actual[i++], value) << "element " << i - 1;
}

} // namespace

TEST(VecN, ConstructionCopyAndViews)
{
    VecN<float> empty;
    EXPECT_EQ(empty.count(), 0u);
    EXPECT_EQ(empty.data(), nullptr);

    VecN<float> filled(3, 2.5f);
    expectElements(filled, {2.5f, 2.5f, 2.5f});

    VecN<float> copy(filled);
    copy[0] = 1.0f;
    EXPECT_FLOAT_EQ(filled[0], 2.5f) << "copies own their elements";

    // The end is exclusive: range(1, 3) covers elements 1 and 2, and writing range[0] changes
    // copy[1].
    RefVecN<float> range = copy.range(1, 3);
    range[0] = 7.0f;
    expectElements(copy, {1.0f, 7.0f, 2.5f});

    // A vector takes a view of its own storage of another length.
    copy = copy.range(1, 3);
    expectElements(copy, {7.0f, 2.5f});

    VecN<float> moved(std::move(copy));
    EXPECT_EQ(copy.count(), 0u);
    expectElements(moved, {7.0f, 2.5f});
}

TEST(VecN, ResizeInsertAndRemoveCoordinates)
{
    VecN<float> v = vecN({1, 2});
    // The fill value goes only to added elements; when shrinking, as below, it plays no part.
    v.resize(3, 7);
    expectElements(v, {1, 2, 7});
    v = vecN({1, 2});
    v.resize(1, 7);
    expectElements(v, {1});

    v = vecN({1, 2});
    v.insertCoordinate(0, 5);
    expectElements(v, {5, 1, 2});
    // An index equal to the count appends.
    v.insertCoordinate(3, 9);
    expectElements(v, {5, 1, 2, 9});
    v.removeCoordinate(1);
    expectElements(v, {5, 2, 9});
    v.removeCoordinate(2);
    expectElements(v, {5, 2});
}

TEST(VecN, ElementWiseArithmetic)
{
    // out starts empty, so each operation has to size its destination itself.
    VecN<float> a = vecN({1, 2, 3}), b = vecN({4, 5, 6}), out;
    expectElements(out.add(a, b), {5, 7, 9});
    expectElements(out.subtract(a, b), {-3, -3, -3});
    expectElements(out.multiply(a, b), {4, 10, 18});
    expectElements(out.scale(a, 2), {2, 4, 6});
    expectElements(out.negate(a), {-1, -2, -3});
    // a now holds the sum, and the next line relies on it: adding b times -1 brings back {1, 2,
    // 3}.
    expectElements(a.add(b), {5, 7, 9}); // in place
    expectElements(a.addScaled(b, -1), {1, 2, 3});
    // The scalar is divided by each element, not the reverse: 60 / 4 = 15, 60 / 5 = 12, 60 / 6 =
    // 10.
    expectElements(b.divideScalar(60), {15, 12, 10});

    VecN<float> zero(2, 0.0f);
    zero.negate();
    // The sign bit is read directly because -0 and +0 compare equal.
    EXPECT_TRUE(std::signbit(zero[0])) << "-0 - 0 is -0";

    EXPECT_FLOAT_EQ(dot<float>(vecN({1, 2, 3}), vecN({4, 5, 6})), 32.0f);
    EXPECT_FLOAT_EQ(squaredLength<float>(vecN({3, 4})), 25.0f);
    EXPECT_FLOAT_EQ(length<float>(vecN({3, 4})), 5.0f);
    EXPECT_FLOAT_EQ(squaredLength<float>(VecN<float>()), 0.0f);

    VecN<float> n = vecN({3, 4});
    expectElements(n.normalize(), {0.6f, 0.8f});
    VecN<float> z(3, 0.0f);
    // A zero vector stays zero instead of turning into NaN through 0 / 0.
    expectElements(z.normalize(), {0, 0, 0});
}

TEST(VecN, CompareAgainstAScalar)
{
    // The result is 1 when all elements are greater than the scalar, -1 when all are less, and 0
    // otherwise. A NaN is neither, and an empty vector gives 0.
    struct Case {
        std::initializer_list<float> values;
        int expected;
    };
    const Case cases[] = {
        {{0.2f, 0.3f, 0.5f}, 1},
        {{0.2f, -0.001f, 0.8f}, 0}, // equality is not "greater"
        {{-0.5f, -0.2f}, -1},
        {{-0.5f, 0.2f}, 0},
        {{0.5f, std::numeric_limits<float>::quiet_NaN()}, 0},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare<float>(vecN(c.values), -0.001f), c.expected);
}

TEST(MatrixMN, ResizeKeepsTheBlockOfTheSameSize)
{
    MatrixMN<float> m = matrixMN(2, 3, {1, 2, 3, 4, 5, 6});
    const float* block = m.data();
    // Both shapes hold six elements, so the block is kept and only the indexing changes: (2, 1) is
    // now element 2 * 2 + 1 = 5, the value 6.
    m.resize(3, 2);
    EXPECT_EQ(m.data(), block);
    EXPECT_EQ(m.rows(), 3u);
    EXPECT_EQ(m.columns(), 2u);
    EXPECT_FLOAT_EQ(m(2, 1), 6.0f);

    MatrixMN<float> moved(std::move(m));
    EXPECT_EQ(moved.data(), block);
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.rows(), 0u);
}

TEST(MatrixMN, ProductTransposeAndVectorProduct)
{
    MatrixMN<float> a = matrixMN(2, 3, {1, 2, 3, 4, 5, 6});
    MatrixMN<float> b = matrixMN(3, 2, {7, 8, 9, 10, 11, 12});
    MatrixMN<float> c;
    c.product(a, b);
    ASSERT_EQ(c.rows(), 2u);
    ASSERT_EQ(c.columns(), 2u);
    // The first element is 1 * 7 + 2 * 9 + 3 * 11 = 58.
    expectElements(RefVecN<float>(4, c.data()), {58, 64, 139, 154});

    a.product(a, b); // through a temporary
    expectElements(RefVecN<float>(4, a.data()), {58, 64, 139, 154});

    MatrixMN<float> t = matrixMN(2, 3, {1, 2, 3, 4, 5, 6});
    t.transpose();
    ASSERT_EQ(t.rows(), 3u);
    expectElements(RefVecN<float>(6, t.data()), {1, 4, 2, 5, 3, 6});

    VecN<float> v = vecN({1, 1, 1, 99}); // only the first `columns` elements are used
    VecN<float> out;
    matrixMN(2, 3, {1, 2, 3, 4, 5, 6}).multiply(v, out);
    expectElements(out, {6, 15});
    VecN<float> same = vecN({1, 0});
    // Input and output are one vector. Storing the first result, 0, before the second row is
    // computed would lose the 1 and give {0, 0}.
    matrixMN(2, 2, {0, 1, 1, 0}).multiply(same, same);
    expectElements(same, {0, 1});

    MatrixMN<float> scaled;
    // Row 0 is multiplied by 2 and row 1 by 10.
    scaled.scaleRows(vecN({2, 10}), matrixMN(2, 2, {1, 2, 3, 4}));
    expectElements(RefVecN<float>(4, scaled.data()), {2, 4, 30, 40});
    VecN<float> column;
    scaled.column(1, column);
    expectElements(column, {4, 40});
    expectElements(scaled.row(1), {30, 40});
}
