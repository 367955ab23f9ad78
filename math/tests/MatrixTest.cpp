/*
 * Checks the 3x3 and 4x4 matrices: rotations, products, inverses, comparisons, box tests and
 * allocation. Vectors are rows multiplied from the left, so row 3 of a 4x4 matrix holds the
 * translation and a product applies its left operand first. Results that floats hold exactly are
 * compared with ==, others within a tolerance through expectMatrixNear. Many operations run again
 * with the destination as a source, which must give the same result as separate matrices.
 * RaisedCodes records the error codes that a singular inverse raises.
 */
#include "TestHelpers.h"

#include <string>
#include <vector>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zutils/Allocator.h"
#include "zutils/Result.h"

using namespace ZMath;
using namespace ZMathTest;

namespace {

Matrix4f rows(const Vec4f& r0, const Vec4f& r1, const Vec4f& r2, const Vec4f& r3)
{
    return Matrix4f(r0, r1, r2, r3);
}

// Compares row by row; the trace adds the row number to a failure message.
void expectMatrixNear(const Matrix4f& expected, const Matrix4f& actual, float tolerance)
{
    for (unsigned int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        expectNear(expected[r], actual[r], tolerance);
    }
}

// A rotation, scale and translation with an exactly known inverse product.
Matrix4f affineSample()
{
    Matrix4f m;
    m.setRotation(Vec3<float>(1, 2, 3), 0.7f);
    m.applyScale(Vec3<float>(2, 0.5f, 4));
    // Set last, so row 3 holds exactly (5, -6, 7) whatever the scaling does to the other rows.
    m.setPosition(Vec3<float>(5, -6, 7));
    return m;
}

// Counts raised codes that reach the listeners (suppressed ones do not).
struct RaisedCodes : ZUtils::ResultListener {
    // The object registers its own address, so the destructor must remove it; otherwise the next
    // raised code would call a listener that no longer exists.
    RaisedCodes() { ZUtils::addResultListener(this); }
    ~RaisedCodes() override { ZUtils::removeResultListener(this); }
    void resultRaised(ZUtils::Result code) override { codes.push_back(code); }
    std::vector<ZUtils::Result> codes;
};

} // namespace

TEST(Matrix, FrameFromDirectionAndUp)
{
    Matrix3f m3;
    // The rows of the frame are side, up and direction, so looking along +z with +y up gives the
    // identity.
    m3.setRotation(Vec3<float>(0, 0, 1), Vec3<float>(0, 1, 0));
    EXPECT_TRUE(m3 == Matrix3f::identity);

    // The nines show that the first three rows are overwritten, w included, while row 3 must
    // survive unchanged.
    Matrix4f m4 = rows(Vec4f(9), Vec4f(9), Vec4f(9), Vec4f(1, 2, 3, 4));
    m4.setRotation(Vec3<float>(0, 0, 1), Vec3<float>(0, 1, 0));
    // The 4x4 form normalises with the refined estimate: the identity to its precision.
    expectMatrixNear(rows(Vec4f(1, 0, 0, 0), Vec4f(0, 1, 0, 0), Vec4f(0, 0, 1, 0), Vec4f(1, 2, 3, 4)), m4, 1e-6f);
    EXPECT_TRUE(m4[3] == Vec4f(1, 2, 3, 4));

    // A direction along +x with an up vector that is not perpendicular to it.
    m3.setRotation(Vec3<float>(2, 0, 0), Vec3<float>(1, 1, 0));
    // The direction is normalised to (1, 0, 0), and up loses its part along it: (1, 1, 0) becomes
    // (0, 1, 0). The side is up x direction = (0, 0, -1).
    expectNear(Vec3<float>(0, 0, -1), m3.side(), 1e-6f);
    expectNear(Vec3<float>(0, 1, 0), m3.up(), 1e-6f);
    expectNear(Vec3<float>(1, 0, 0), m3.direction(), 1e-6f);
}

TEST(Matrix, AxisAngleRotation)
{
    Matrix3f m3;
    m3.setRotation(Vec3<float>(0, 0, 1), kPi / 2);
    // Row 0 is the image of the x axis, so a quarter turn about z makes it (0, 1, 0) and row 1
    // (-1, 0, 0). The cosine of a float kPi / 2 is not exactly 0, hence the tolerance.
    EXPECT_NEAR(1.0f, m3[0][1], 1e-7f);
    EXPECT_NEAR(-1.0f, m3[1][0], 1e-7f);
    EXPECT_NEAR(0.0f, m3[0][0], 1e-7f);

    // The 3x3 form uses the axis as given: (0,0,2) is not a rotation.
    Matrix3f scaled;
    scaled.setRotation(Vec3<float>(0, 0, 2), kPi / 2);
    EXPECT_NEAR(4.0f, scaled[2][2], 1e-6f); // c + z^2 t = 0 + 4 * 1

    // The 4x4 form normalises the axis first.
    Matrix4f a = Matrix4f::identity, b = Matrix4f::identity;
    a.setRotation(Vec3<float>(0, 0, 2), 0.3f);
    b.setRotation(Vec3<float>(0, 0, 1), 0.3f);
    // Both axes normalise to (0, 0, 1), so even the exact comparison holds.
    EXPECT_TRUE(a == b);

    // The same rotation as the quaternion (axis sin(a/2), cos(a/2)).
    Matrix4f q = Matrix4f::identity;
    q.setRotation(Quat4f(Vec3<float>(0, 0, 1), 0.3f));
    expectMatrixNear(b, q, 1e-6f);
}

TEST(Matrix, Matrix3fComparesByDifference)
{
    Matrix3f plus = Matrix3f::identity, minus = Matrix3f::identity;
    plus[0][1] = 0.0f;
    minus[0][1] = -0.0f;
    // The comparison looks at the difference, including its sign bit: -0 - (+0) is -0 and counts
    // as unequal, while +0 - (-0) is +0 and counts as equal. The order of the operands therefore
    // matters.
    EXPECT_EQ(0, minus == plus);
    EXPECT_EQ(1, plus == minus);
    Matrix3f infinite = Matrix3f::identity;
    infinite[2][2] = kInf;
    // Infinity minus infinity is NaN, so a matrix with an infinite element is not equal to itself.
    EXPECT_EQ(0, infinite == infinite);
    EXPECT_FALSE(infinite.isFinite());
}

TEST(Matrix, Matrix4fComparesAsFloats)
{
    Matrix4f plus = Matrix4f::identity, minus = Matrix4f::identity;
    minus[0][1] = -0.0f;
    // Unlike the 3x3 form, this follows float equality: -0 equals +0 in either order, and a NaN
    // element makes a matrix unequal to itself.
    EXPECT_EQ(1, minus == plus);
    EXPECT_EQ(0, minus != plus);
    Matrix4f nan = Matrix4f::identity;
    nan[3][3] = kNaN;
    EXPECT_EQ(0, nan == nan);
    EXPECT_EQ(1, nan != nan);
    EXPECT_FALSE(nan.isFinite());
}

TEST(Matrix, Matrix3fArithmetic)
{
    Matrix3f a(Vec3<float>(1, 2, 0), Vec3<float>(0, 1, 3), Vec3<float>(4, 0, 1));
    Matrix3f product;
    product.product(a, a);
    // Row 0 is 1 * (1, 2, 0) + 2 * (0, 1, 3) = (1, 4, 6). Small whole numbers keep the result
    // exact.
    EXPECT_TRUE(product == Matrix3f(Vec3<float>(1, 4, 6), Vec3<float>(12, 1, 6), Vec3<float>(8, 8, 1)));
    a *= a; // the destination may be a source
    EXPECT_TRUE(a == product);

    Matrix3f t;
    t.transpose(product);
    EXPECT_TRUE(t[0] == Vec3<float>(1, 12, 8));
    // In place, each pair of elements has to be swapped; writing one before reading the other
    // would lose a value.
    t.transpose(t);
    EXPECT_TRUE(t == product);

    Matrix3f sum;
    sum.add(product, Matrix3f::identity);
    sum.subtract(sum, Matrix3f::identity);
    EXPECT_TRUE(sum == product);
}

TEST(Matrix, Matrix3fInverse)
{
    Matrix3f m(Vec3<float>(2, 0, 0), Vec3<float>(0, 4, 0), Vec3<float>(1, 0, 0.5f));
    Matrix3f inverse;
    inverse.invert(m);
    // The elements are powers of two or zero, so the inverse is exact. Check of row 2: 1 * (0.5,
    // 0, 0) + 0.5 * (-1, 0, 2) = (0, 0, 1).
    EXPECT_TRUE(inverse == Matrix3f(Vec3<float>(0.5f, 0, 0), Vec3<float>(0, 0.25f, 0), Vec3<float>(-1, 0, 2)));

    // A singular matrix leaves the destination as it was.
    Matrix3f singular(Vec3<float>(1, 2, 3), Vec3<float>(2, 4, 6), Vec3<float>(0, 1, 1));
    // Row 1 of the singular matrix is twice row 0. The destination starts with known values, so
    // any write to it would show.
    Matrix3f kept = inverse;
    kept.invert(singular);
    EXPECT_TRUE(kept == inverse);

    inverse.invert(inverse); // in place (compared as floats: cofactors may give -0)
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m[r][c], inverse[r][c]);
    }
}

TEST(Matrix, ProductAppliesTheLeftOperandFirst)
{
    Matrix4f translate = Matrix4f::identity, scale = Matrix4f::identity;
    translate.setPosition(Vec3<float>(1, 2, 3));
    scale.applyScale(2.0f);
    Matrix4f m;
    m.product(translate, scale); // translate, then scale
    // (1, 1, 1) moves to (2, 3, 4) and doubles to (4, 6, 8). Scaling first would give (3, 4, 5).
    EXPECT_TRUE(Vec4f(1, 1, 1, 1) * m == Vec4f(4, 6, 8, 1));

    Matrix4f a = rows(Vec4f(1, 2, 0, 0), Vec4f(0, 1, 3, 0), Vec4f(4, 0, 1, 0), Vec4f(1, 1, 1, 1));
    Matrix4f expected = rows(Vec4f(1, 4, 6, 0), Vec4f(12, 1, 6, 0), Vec4f(8, 8, 1, 0), Vec4f(6, 4, 5, 1));
    Matrix4f squared = a;
    // The product must read what it needs from both operands before it overwrites them. The cases
    // below alias the left operand and the right one separately.
    squared.product(squared, squared); // this is both operands
    EXPECT_TRUE(squared == expected);
    Matrix4f left = a;
    left.product(left, a);
    EXPECT_TRUE(left == expected);
    Matrix4f right = a;
    right.product(a, right);
    EXPECT_TRUE(right == expected);
    a *= a;
    EXPECT_TRUE(a == expected);
}

TEST(Matrix, RowOperations)
{
    Matrix4f m = rows(Vec4f(1, 2, 3, 4), Vec4f(5, 6, 7, 8), Vec4f(9, 10, 11, 12), Vec4f(13, 14, 15, 16));
    Matrix4f t;
    t.transpose(m);
    EXPECT_TRUE(t[0] == Vec4f(1, 5, 9, 13));
    t.transpose(t);
    EXPECT_TRUE(t == m);

    // Sets the w column to (0, 0, 0, 1) and leaves the other elements alone.
    m.clearW();
    EXPECT_TRUE(m[0] == Vec4f(1, 2, 3, 0));
    EXPECT_TRUE(m[3] == Vec4f(13, 14, 15, 1));
    EXPECT_TRUE(m.position() == Vec3<float>(13, 14, 15));
    m.clearRotation();
    EXPECT_TRUE(m[1] == Vec4f(0, 1, 0, 0));
    EXPECT_TRUE(m[3] == Vec4f(13, 14, 15, 1));
    m.clearPosition();
    // The identity results from the three clears together: w column, upper 3x3 part and position.
    EXPECT_TRUE(m == Matrix4f::identity);

    m.applyScale(Vec3<float>(2, 3, 4));
    EXPECT_TRUE(m[2] == Vec4f(0, 0, 4, 0));
    // The position is copied with its fourth component, so m[3][3] becomes 5 and not 1.
    m.set(Quat4f::identity(), Vec4f(2, 3, 4, 0), Vec4f(7, 8, 9, 5));
    EXPECT_TRUE(m == rows(Vec4f(2, 0, 0, 0), Vec4f(0, 3, 0, 0), Vec4f(0, 0, 4, 0), Vec4f(7, 8, 9, 5)));
}

TEST(Matrix, InverseChoosesTheAffinePathOnlyForAnExactWColumn)
{
    Matrix4f m = affineSample();
    Matrix4f inverse, check;
    inverse.invert(m);
    check.product(m, inverse);
    expectMatrixNear(Matrix4f::identity, check, 1e-5f);

    // The affine inverse ignores the w column; with m[3][3] = 2 the general one is used.
    Matrix4f projective = Matrix4f::identity;
    projective[3][3] = 2.0f;
    // The w column is (0, 0, 0, 2), so the general inverse is needed and gives 1 / 2. The affine
    // form takes the column to be (0, 0, 0, 1) and writes 1 whatever it finds.
    inverse.invert(projective);
    EXPECT_EQ(0.5f, inverse[3][3]);
    inverse.invertAffine(projective);
    EXPECT_EQ(1.0f, inverse[3][3]);

    Matrix4f inPlace = m;
    inPlace.invert(inPlace);
    Matrix4f general;
    // The matrix is affine, so both paths apply to it and may differ only by rounding.
    general.invertGeneral(m);
    expectMatrixNear(general, inPlace, 1e-5f);
}

TEST(Matrix, GeneralInverseExchangesRows)
{
    // The first column is (0, 0, 5, 0): rows 0 and 2 are exchanged for the pivot.
    Matrix4f m = rows(Vec4f(0, 1, 0, 0), Vec4f(0, 0, 2, 0), Vec4f(5, 0, 0, 0), Vec4f(0, 0, 0, 1));
    Matrix4f inverse;
    inverse.invertGeneral(m);
    // The first three rows of m are e1, 2 * e2 and 5 * e0. Solving for e0, e1 and e2 gives row 2 /
    // 5, row 0 and row 1 / 2, which are the first three rows expected here.
    EXPECT_TRUE(inverse == rows(Vec4f(0, 0, 0.2f, 0), Vec4f(1, 0, 0, 0), Vec4f(0, 0.5f, 0, 0), Vec4f(0, 0, 0, 1)));
}

TEST(Matrix, SingularGeneralInverseRaisesAndKeepsTheDestination)
{
    struct Case {
        const char* name;
        Matrix4f m;
        // The message names the pivot at which elimination stopped. In the second case the first
        // two rows cancel to zero, and the two rows left for column 2 are (0, 0, 0, 0) and (0, 0,
        // 0, 1), so in[2][2] is 0.
        const char* message;
    } cases[] = {
        {"zero", rows(Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f)), "Can't invert matrix: in[0][0] == 0"},
        {"dependent rows", rows(Vec4f(1, 2, 3, 4), Vec4f(2, 4, 6, 8), Vec4f(0, 1, 0, 0), Vec4f(0, 0, 0, 1)),
         "Can't invert matrix: in[2][2] == 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so its list starts empty and the size check below counts the
        // codes of a single inverse.
        RaisedCodes raised;
        // Clears what earlier calls left, so the code read back below comes from this inverse.
        ZUtils::clearError();
        Matrix4f destination = affineSample();
        const Matrix4f before = destination;
        // Only one capture can be active at a time, so it is ended right after the call and before
        // the checks.
        testing::internal::CaptureStderr();
        destination.invertGeneral(c.m);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(destination == before);
        EXPECT_EQ(ZUtils::resultCode(0x80000003), ZUtils::lastError());
        ASSERT_EQ(1u, raised.codes.size());
        EXPECT_EQ(ZUtils::resultCode(0x80000003), raised.codes[0]);
        EXPECT_NE(std::string::npos, log.find(c.message)) << log;
        EXPECT_NE(std::string::npos, log.find("math")) << log;
    }
}

TEST(Matrix, SingularAffineInverseGivesNonFiniteElements)
{
    Matrix4f flat = Matrix4f::identity;
    flat[2] = Vec4f(0.0f);
    Matrix4f inverse;
    // The zero row makes the determinant 0. This path raises no code that the caller could test;
    // the failure shows as infinite or NaN elements in the result.
    inverse.invertAffine(flat);
    EXPECT_FALSE(inverse.isFinite());
}

TEST(Matrix, OrthonormalInverse)
{
    Matrix4f rigid = Matrix4f::identity;
    rigid.setRotation(Vec3<float>(0, 1, 0), kPi / 3);
    rigid.setPosition(Vec3<float>(1, 2, 3));
    Matrix4f inverse, check;
    // For perpendicular unit rows the inverse rotation is the transpose. A scale in the matrix
    // would break this, so the sample has just a rotation and a translation.
    inverse.invertOrthonormal(rigid);
    EXPECT_EQ(0.0f, inverse[0][3]);
    EXPECT_EQ(1.0f, inverse[3][3]);
    check.product(rigid, inverse);
    expectMatrixNear(Matrix4f::identity, check, 1e-6f);
    // The position row maps the translated origin back.
    expectNear(Vec4f(0, 0, 0, 1), Vec4f(1, 2, 3, 1) * inverse, 1e-6f);
}

TEST(Matrix, BoxTransform)
{
    // A quarter turn about z (x -> y, y -> -x) and a translation: exactly representable.
    Matrix4f m = rows(Vec4f(0, 1, 0, 0), Vec4f(-1, 0, 0, 0), Vec4f(0, 0, 1, 0), Vec4f(10, 20, 30, 1));
    Box3f box(0, 0, 0, 1, 2, 3);
    Box3f out;
    m.transform(box, out);
    // With row vectors x' = 10 - y, y' = 20 + x and z' = 30 + z, so y from 0 to 2 gives x' from 8
    // to 10. The turn exchanges the ends of that range, and the result must still have its minimum
    // first.
    EXPECT_TRUE(out == Box3f(8, 20, 30, 10, 21, 33));
    m.transform(box, box); // out may be in
    EXPECT_TRUE(box == out);
    EXPECT_TRUE(Box3f(0, 0, 0, 1, 2, 3).transform(m) == out);
}

TEST(Matrix, VisibilityOfBoxes)
{
    // The view bounds x and y after the division by w; depth is bounded by 0 and w. With the
    // identity w is 1, so a box is inside for x and y from -1 to 1 and z from 0 to 1, limits
    // included.
    const Box2f view(-1, -1, 1, 1);
    struct Case {
        const char* name;
        Box3f box;
        Visibility expected;
    } cases[] = {
        {"inside", Box3f(-0.5f, -0.5f, 0.2f, 0.5f, 0.5f, 0.8f), Inside},
        {"straddling the near plane", Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), Partial},
        {"behind the near plane", Box3f(-0.5f, -0.5f, -2.0f, 0.5f, 0.5f, -1.0f), Outside},
        {"beyond the far plane", Box3f(-0.5f, -0.5f, 1.5f, 0.5f, 0.5f, 2.0f), Outside},
        {"left of the view", Box3f(-3, -0.5f, 0.2f, -2, 0.5f, 0.8f), Outside},
        {"touching the right side from inside", Box3f(0, 0, 0.2f, 1, 0.5f, 0.8f), Inside},
        {"around the whole view", Box3f(-5, -5, -5, 5, 5, 5), Partial},
        {"in the corner outside two planes", Box3f(1.5f, 1.5f, 0.2f, 2, 2, 0.8f), Outside},
    };
    // A box is outside when all its corners lie beyond the same plane, and partial when some plane
    // separates its corners.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Matrix4f::identity.visible(c.box, view)) << c.name;

    // A projection: w = z, so x and y are divided by depth; the near plane is z = 0.
    Matrix4f perspective = rows(Vec4f(1, 0, 0, 0), Vec4f(0, 1, 0, 0), Vec4f(0, 0, 0.5f, 1), Vec4f(0, 0, 0, 0));
    // At depth 2 and 3, x = 1 becomes 0.5 and 0.33, inside the view. Depth is 0.5 * z / z = 0.5 at
    // both ends.
    EXPECT_EQ(Inside, perspective.visible(Box3f(-1, -1, 2, 1, 1, 3), view));
    // The corner at x = -3 and depth 2 lands at -1.5, outside, while the corners at x = 1 stay
    // inside.
    EXPECT_EQ(Partial, perspective.visible(Box3f(-3, -1, 2, 1, 1, 3), view));
    // Even the corner nearest the view, x = 4 at depth 3, lands at 1.33, so all of them lie beyond
    // the right side.
    EXPECT_EQ(Outside, perspective.visible(Box3f(4, -1, 2, 5, 1, 3), view));
}

TEST(Matrix, AllocatorPlacement)
{
    ZUtils::Allocator* allocator = ZUtils::CAllocator::theAllocator();
    Matrix4f* m = new (allocator) Matrix4f(Matrix4f::identity);
    ASSERT_NE(nullptr, m);
    // The block must start on a 16-byte boundary.
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(m) % 16);
    EXPECT_TRUE(*m == Matrix4f::identity);
    // Plain delete names no allocator, yet it must release a block obtained through the allocator
    // form of new. The same holds for the traced form below.
    delete m;

    Matrix4f* traced = new (allocator, "ZMath::Matrix4f", __FILE__, __LINE__) Matrix4f(Matrix4f::identity);
    ASSERT_NE(nullptr, traced);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(traced) % 16);
    delete traced;

    // A byte array has no alignment of its own beyond 1, so it is requested here. The matrix must
    // start exactly at the buffer, and it is not deleted because the buffer lives on the stack.
    alignas(16) unsigned char storage[sizeof(Matrix4f)];
    Matrix4f* placed = new (storage) Matrix4f(Matrix4f::identity);
    EXPECT_EQ(static_cast<void*>(storage), static_cast<void*>(placed));
}
