/*
 * Checks the singular value decomposition of MatrixMN by its defining properties rather than
 * against fixed factors, since signs and order may differ between valid results. A shared helper
 * decomposes a copy, multiplies the factors back together and tests the columns for
 * orthonormality. The other tests cover the identity matrix and the limit on passes, whose
 * exhaustion is reported as kNoConvergence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "MathTestSupport.h"
#include "zmath/MatrixMN.h"

using namespace ZMath;
using ZMathTest::matrixMN;

namespace {

// Checks A = U diag(w) V^T, the orthonormal columns of U (where w is not 0) and of V,
// and the singular values against the expected ones (in any order).
void expectDecomposition(const MatrixMN<float>& a, std::vector<float> expected, float tolerance)
{
    // svd works in place and replaces its matrix with U, so the original stays in a for the
    // comparison below.
    MatrixMN<float> u = a, v;
    VecN<float> w;
    ASSERT_EQ(u.svd(v, w, 30), ZUtils::kSuccess);
    // There is one singular value per column, even for a wide matrix: 2 x 3 gives three values, at
    // least one of them 0.
    ASSERT_EQ(w.count(), a.columns());
    ASSERT_EQ(v.rows(), a.columns());
    ASSERT_EQ(v.columns(), a.columns());

    // Only this copy is sorted; w has to keep its order because w[i] belongs to column i of U and
    // of V.
    std::vector<float> values(w.begin(), w.end());
    for (float value : values)
        EXPECT_GE(value, 0.0f);
    std::sort(values.begin(), values.end());
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], tolerance) << "singular value " << i;

    MatrixMN<float> vt, product;
    vt.transpose(v);
    // Scaling row i of V^T by w[i] gives diag(w) V^T without building the diagonal matrix.
    product.scaleRows(w, vt);
    // The destination is also the right factor, so product() must not overwrite it before it has
    // been read.
    product.product(u, product);
    for (uint32_t r = 0; r < a.rows(); ++r)
        for (uint32_t c = 0; c < a.columns(); ++c)
            EXPECT_NEAR(product(r, c), a(r, c), tolerance) << "element " << r << ", " << c;

    for (uint32_t i = 0; i < a.columns(); ++i)
        for (uint32_t j = 0; j < a.columns(); ++j) {
            // These are the elements (i, j) of V^T V and U^T U, which should be the identity.
            float vv = 0.0f, uu = 0.0f;
            for (uint32_t k = 0; k < a.columns(); ++k)
                vv += v(k, i) * v(k, j);
            for (uint32_t k = 0; k < a.rows(); ++k)
                uu += u(k, i) * u(k, j);
            EXPECT_NEAR(vv, i == j ? 1.0f : 0.0f, tolerance) << "V columns " << i << ", " << j;
            // A column of U that belongs to a zero singular value is not determined by A, and a
            // wide matrix has too few rows for all its columns to be orthonormal.
            if (w[i] > tolerance && w[j] > tolerance) {
                EXPECT_NEAR(uu, i == j ? 1.0f : 0.0f, tolerance) << "U columns " << i << ", " << j;
            }
        }
}

} // namespace

TEST(Svd, KnownMatrices)
{
    struct Case {
        const char* name;
        MatrixMN<float> a;
        std::vector<float> singularValues;
    };
    // The values are the square roots of the eigenvalues of A^T A. For "square" that product is
    // {25, -15, -15, 25} with eigenvalues 40 and 10, giving 6.3245553 and 3.1622777. Signs vanish,
    // so the -2 of "diagonal" appears as 2.
    const Case cases[] = {
        {"identity", matrixMN(2, 2, {1, 0, 0, 1}), {1, 1}},
        {"diagonal", matrixMN(3, 3, {3, 0, 0, 0, -2, 0, 0, 0, 0.5f}), {3, 2, 0.5f}},
        {"zero row", matrixMN(2, 2, {1, 2, 0, 0}), {0, 2.2360680f}},
        {"square", matrixMN(2, 2, {4, 0, 3, -5}), {6.3245553f, 3.1622777f}},
        {"tall", matrixMN(3, 2, {1, 1, 1, -1, 0, 0}), {1.4142136f, 1.4142136f}},
        {"wide", matrixMN(2, 3, {3, 2, 2, 2, 3, -2}), {5, 3, 0}},
        {"rank one", matrixMN(3, 3, {1, 2, 3, 2, 4, 6, 3, 6, 9}), {14, 0, 0}},
        {"zero", matrixMN(2, 2, {0, 0, 0, 0}), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectDecomposition(c.a, c.singularValues, 3e-5f * 16);
    }
}

TEST(Svd, IdentityGivesAnOrthogonalV)
{
    MatrixMN<float> a = matrixMN(2, 2, {1, 0, 0, 1}), v;
    VecN<float> w;
    ASSERT_EQ(a.svd(v, w, 30), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(w[0], 1.0f);
    EXPECT_FLOAT_EQ(w[1], 1.0f);
    // An orthogonal matrix has determinant 1 or -1; the sign is left free because a reflection is
    // as valid as a rotation.
    EXPECT_NEAR(std::abs(v(0, 0) * v(1, 1) - v(0, 1) * v(1, 0)), 1.0f, 1e-6f);
}

TEST(Svd, PassLimitEndsTheDecomposition)
{
    MatrixMN<float> v;
    VecN<float> w;
    // A diagonal matrix converges in the splitting test of the first pass.
    MatrixMN<float> diagonal = matrixMN(2, 2, {2, 0, 0, 1});
    EXPECT_EQ(diagonal.svd(v, w, 2), ZUtils::kSuccess);
    // This one needs QR sweeps: a limit of 1 refuses the first pass.
    MatrixMN<float> a = matrixMN(2, 2, {4, 0, 3, -5});
    EXPECT_EQ(a.svd(v, w, 1), kNoConvergence);
    // The refused call may have changed a, so the second attempt starts from a fresh matrix.
    MatrixMN<float> b = matrixMN(2, 2, {4, 0, 3, -5});
    EXPECT_EQ(b.svd(v, w, 30), ZUtils::kSuccess);
}
