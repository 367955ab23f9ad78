// Dense matrices whose shape is known only at run time, with a singular value
// decomposition.
//
//     ZMath::MatrixMN<float> a(3, 2);             // uninitialised
//     a(0, 0) = 1.0f; ...
//     ZMath::MatrixMN<float> v;
//     ZMath::VecN<float> w;
//     if (ZUtils::succeeded(a.svd(v, w, 30)))     // a = U * diag(w) * V^T, U over a
//         ...
//
// Layout: rows (32-bit), columns (32-bit), then a pointer to rows x columns elements
// that the matrix owns, row-major (element (r, c) at index r * columns + c). An empty
// matrix is 0 x 0 with no storage. Storage comes from the process allocator.
#pragma once

#include <stdint.h>

#include <cmath>
#include <utility>

#include "zmath/MathResults.h"
#include "zmath/VecN.h"

namespace ZMath {

template <typename T>
class MatrixMN {
public:
    MatrixMN() = default;
    // A rows x columns matrix with uninitialised elements.
    MatrixMN(uint32_t rows, uint32_t columns) { resize(rows, columns); }
    MatrixMN(const MatrixMN& other) { *this = other; }
    MatrixMN(MatrixMN&& other) noexcept { take(other); }
    ~MatrixMN() { NumericStorage::release(mData); }

    MatrixMN& operator=(const MatrixMN& other)
    {
        if (this != &other) {
            resize(other.mRows, other.mColumns);
            for (uint32_t i = 0, n = elementCount(); i < n; ++i)
                mData[i] = other.mData[i];
        }
        return *this;
    }
    // Takes the other's storage and leaves it 0 x 0.
    MatrixMN& operator=(MatrixMN&& other) noexcept
    {
        if (this != &other) {
            NumericStorage::release(mData);
            take(other);
        }
        return *this;
    }

    uint32_t rows() const { return mRows; }
    uint32_t columns() const { return mColumns; }
    bool empty() const { return mData == nullptr; }
    T* data() { return mData; }
    const T* data() const { return mData; }
    // Unchecked: row below rows(), column below columns().
    T& operator()(uint32_t row, uint32_t column) { return mData[row * mColumns + column]; }
    const T& operator()(uint32_t row, uint32_t column) const { return mData[row * mColumns + column]; }
    // A row as a reference into the matrix.
    RefVecN<T> row(uint32_t row) { return RefVecN<T>(mColumns, mData + row * mColumns); }
    RefVecN<const T> row(uint32_t row) const { return RefVecN<const T>(mColumns, mData + row * mColumns); }
    // Copies a column into `out`.
    void column(uint32_t column, VecN<T>& out) const
    {
        out.setCount(mRows);
        for (uint32_t r = 0; r < mRows; ++r)
            out[r] = (*this)(r, column);
    }

    // Takes the new shape. The storage is kept when rows x columns equals the old
    // element count and storage exists; otherwise it is replaced by an uninitialised
    // block (the elements are then lost).
    void resize(uint32_t rows, uint32_t columns)
    {
        uint64_t count = static_cast<uint64_t>(rows) * columns;
        if (!(mData && count == elementCount())) {
            NumericStorage::release(mData);
            mData = NumericStorage::allocate<T>(count);
        }
        mRows = rows;
        mColumns = columns;
    }
    // Frees the storage: 0 x 0.
    void clear()
    {
        NumericStorage::release(mData);
        mData = nullptr;
        mRows = mColumns = 0;
    }
    void fill(T value)
    {
        for (uint32_t i = 0, n = elementCount(); i < n; ++i)
            mData[i] = value;
    }
    // The n x n identity.
    void setIdentity(uint32_t n)
    {
        resize(n, n);
        fill(T(0));
        for (uint32_t i = 0; i < n; ++i)
            (*this)(i, i) = T(1);
    }

    // this = a * b (a.rows x b.columns); a.columns must equal b.rows. Either operand
    // may be this.
    MatrixMN& product(const MatrixMN& a, const MatrixMN& b)
    {
        if (this == &a || this == &b) {
            MatrixMN result;
            result.product(a, b);
            return *this = std::move(result);
        }
        resize(a.mRows, b.mColumns);
        for (uint32_t r = 0; r < mRows; ++r)
            for (uint32_t c = 0; c < mColumns; ++c) {
                T sum = T(0);
                for (uint32_t k = 0; k < a.mColumns; ++k)
                    sum += a(r, k) * b(k, c);
                (*this)(r, c) = sum;
            }
        return *this;
    }

    // this = m^T; m may be this.
    MatrixMN& transpose(const MatrixMN& m)
    {
        if (this == &m) {
            MatrixMN result;
            result.transpose(m);
            return *this = std::move(result);
        }
        resize(m.mColumns, m.mRows);
        for (uint32_t r = 0; r < mRows; ++r)
            for (uint32_t c = 0; c < mColumns; ++c)
                (*this)(r, c) = m(c, r);
        return *this;
    }
    MatrixMN& transpose() { return transpose(*this); }

    // out[i] = sum over k < columns of this(i, k) * v[k]; out gets rows() elements.
    // v must have at least columns() elements; out may be v.
    void multiply(const VecNBase<const T>& v, VecN<T>& out) const
    {
        if (static_cast<const void*>(&out) == static_cast<const void*>(&v) || (out.data() && out.data() == v.data())) {
            VecN<T> result;
            multiply(v, result);
            out = std::move(result);
            return;
        }
        out.setCount(mRows);
        for (uint32_t r = 0; r < mRows; ++r) {
            T sum = T(0);
            for (uint32_t k = 0; k < mColumns; ++k)
                sum += (*this)(r, k) * v[k];
            out[r] = sum;
        }
    }

    // this = diag(d) * m: row i of m times d[i]. m may be this.
    MatrixMN& scaleRows(const VecNBase<const T>& d, const MatrixMN& m)
    {
        if (this != &m)
            *this = m;
        for (uint32_t r = 0; r < mRows; ++r)
            for (uint32_t c = 0; c < mColumns; ++c)
                (*this)(r, c) *= d[r];
        return *this;
    }

    // Singular value decomposition of this m x n matrix A = U * diag(w) * V^T: U
    // (m x n) is written over this, w gets the n singular values and v becomes the
    // n x n matrix whose column j is the right singular vector of w[j]. The values are
    // neither sorted nor reordered; they are not negative.
    //
    // Golub-Reinsch: Householder reduction to bidiagonal form, accumulation of the
    // transformations, then implicit-shift QR sweeps. Each singular value gets passes
    // counted from 1; reaching maxPasses at the start of a pass fails with
    // kNoConvergence (U, v and w then hold partial results).
    ZUtils::Result svd(MatrixMN& v, VecN<T>& w, uint32_t maxPasses);

private:
    uint32_t elementCount() const { return mRows * mColumns; }

    void take(MatrixMN& other)
    {
        mRows = other.mRows;
        mColumns = other.mColumns;
        mData = other.mData;
        other.mRows = other.mColumns = 0;
        other.mData = nullptr;
    }

    uint32_t mRows = 0;
    uint32_t mColumns = 0;
    T* mData = nullptr;
};

static_assert(sizeof(MatrixMN<float>) == 16, "rows, columns and a pointer");

namespace SvdDetail {

// sqrt(a^2 + b^2) without destructive overflow or underflow.
template <typename T>
T hypot(T a, T b)
{
    T absA = std::fabs(a), absB = std::fabs(b);
    if (absA > absB) {
        T ratio = absB / absA;
        return absA * std::sqrt(T(1) + ratio * ratio);
    }
    if (absB == T(0))
        return T(0);
    T ratio = absA / absB;
    return absB * std::sqrt(T(1) + ratio * ratio);
}

// |a| with the sign of b (+|a| when b >= 0).
template <typename T>
T withSign(T a, T b)
{
    return b >= T(0) ? std::fabs(a) : -std::fabs(a);
}

} // namespace SvdDetail

template <typename T>
ZUtils::Result MatrixMN<T>::svd(MatrixMN& v, VecN<T>& w, uint32_t maxPasses)
{
    using SvdDetail::hypot;
    using SvdDetail::withSign;
    MatrixMN& a = *this;
    const int m = static_cast<int>(mRows);
    const int n = static_cast<int>(mColumns);
    w.setCount(mColumns);
    v.resize(mColumns, mColumns);
    VecN<T> superdiagonal(mColumns, T(0));
    T* rv1 = superdiagonal.data();

    // Householder reduction to bidiagonal form.
    T g = T(0), scale = T(0), anorm = T(0);
    int l = 0;
    for (int i = 0; i < n; ++i) {
        l = i + 1;
        rv1[i] = scale * g;
        g = scale = T(0);
        T s = T(0);
        if (i < m) {
            for (int k = i; k < m; ++k)
                scale += std::fabs(a(k, i));
            if (scale != T(0)) {
                for (int k = i; k < m; ++k) {
                    a(k, i) /= scale;
                    s += a(k, i) * a(k, i);
                }
                T f = a(i, i);
                g = -withSign(std::sqrt(s), f);
                T h = f * g - s;
                a(i, i) = f - g;
                for (int j = l; j < n; ++j) {
                    T sum = T(0);
                    for (int k = i; k < m; ++k)
                        sum += a(k, i) * a(k, j);
                    T factor = sum / h;
                    for (int k = i; k < m; ++k)
                        a(k, j) += factor * a(k, i);
                }
                for (int k = i; k < m; ++k)
                    a(k, i) *= scale;
            }
        }
        w[i] = scale * g;
        g = s = scale = T(0);
        if (i < m && i != n - 1) {
            for (int k = l; k < n; ++k)
                scale += std::fabs(a(i, k));
            if (scale != T(0)) {
                for (int k = l; k < n; ++k) {
                    a(i, k) /= scale;
                    s += a(i, k) * a(i, k);
                }
                T f = a(i, l);
                g = -withSign(std::sqrt(s), f);
                T h = f * g - s;
                a(i, l) = f - g;
                for (int k = l; k < n; ++k)
                    rv1[k] = a(i, k) / h;
                for (int j = l; j < m; ++j) {
                    T sum = T(0);
                    for (int k = l; k < n; ++k)
                        sum += a(j, k) * a(i, k);
                    for (int k = l; k < n; ++k)
                        a(j, k) += sum * rv1[k];
                }
                for (int k = l; k < n; ++k)
                    a(i, k) *= scale;
            }
        }
        T norm = std::fabs(w[i]) + std::fabs(rv1[i]);
        if (norm > anorm)
            anorm = norm;
    }

    // Accumulation of the right-hand transformations into v.
    for (int i = n - 1; i >= 0; --i) {
        if (i < n - 1) {
            if (g != T(0)) {
                // Divided twice to avoid an underflow.
                for (int j = l; j < n; ++j)
                    v(j, i) = (a(i, j) / a(i, l)) / g;
                for (int j = l; j < n; ++j) {
                    T sum = T(0);
                    for (int k = l; k < n; ++k)
                        sum += a(i, k) * v(k, j);
                    for (int k = l; k < n; ++k)
                        v(k, j) += sum * v(k, i);
                }
            }
            for (int j = l; j < n; ++j)
                v(i, j) = v(j, i) = T(0);
        }
        v(i, i) = T(1);
        g = rv1[i];
        l = i;
    }

    // Accumulation of the left-hand transformations into U (over a).
    for (int i = (m < n ? m : n) - 1; i >= 0; --i) {
        l = i + 1;
        g = w[i];
        for (int j = l; j < n; ++j)
            a(i, j) = T(0);
        if (g != T(0)) {
            g = T(1) / g;
            for (int j = l; j < n; ++j) {
                T sum = T(0);
                for (int k = l; k < m; ++k)
                    sum += a(k, i) * a(k, j);
                T f = (sum / a(i, i)) * g;
                for (int k = i; k < m; ++k)
                    a(k, j) += f * a(k, i);
            }
            for (int j = i; j < m; ++j)
                a(j, i) *= g;
        } else {
            for (int j = i; j < m; ++j)
                a(j, i) = T(0);
        }
        a(i, i) += T(1);
    }

    // Diagonalisation of the bidiagonal form by implicit-shift QR sweeps.
    for (int k = n - 1; k >= 0; --k) {
        for (uint32_t pass = 1;; ++pass) {
            if (pass >= maxPasses)
                return kNoConvergence;
            // Splitting test: find the first negligible superdiagonal element at or
            // below k (rv1[0] is always 0), or a negligible diagonal element above it.
            bool cancel = true;
            int nm = 0;
            for (l = k; l >= 0; --l) {
                nm = l - 1;
                if (std::fabs(rv1[l]) + anorm == anorm) {
                    cancel = false;
                    break;
                }
                if (std::fabs(w[nm]) + anorm == anorm)
                    break;
            }
            if (cancel) {
                // Cancellation of rv1[l] when w[l - 1] is negligible.
                T c = T(0), s = T(1);
                for (int i = l; i <= k; ++i) {
                    T f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (std::fabs(f) + anorm == anorm)
                        break;
                    g = w[i];
                    T h = hypot(f, g);
                    w[i] = h;
                    h = T(1) / h;
                    c = g * h;
                    s = -f * h;
                    for (int j = 0; j < m; ++j) {
                        T y = a(j, nm), z = a(j, i);
                        a(j, nm) = y * c + z * s;
                        a(j, i) = z * c - y * s;
                    }
                }
            }
            T z = w[k];
            if (l == k) {
                // Converged: make the singular value non-negative.
                if (z < T(0)) {
                    w[k] = -z;
                    for (int j = 0; j < n; ++j)
                        v(j, k) = -v(j, k);
                }
                break;
            }
            // Shift from the bottom 2 x 2 minor.
            T x = w[l];
            nm = k - 1;
            T y = w[nm];
            g = rv1[nm];
            T h = rv1[k];
            T f = ((y - z) * (y + z) + (g - h) * (g + h)) / (T(2) * h * y);
            g = hypot(f, T(1));
            f = ((x - z) * (x + z) + h * ((y / (f + withSign(g, f))) - h)) / x;
            // Next QR transformation.
            T c = T(1), s = T(1);
            for (int j = l; j <= nm; ++j) {
                int i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = hypot(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                for (int jj = 0; jj < n; ++jj) {
                    T vx = v(jj, j), vz = v(jj, i);
                    v(jj, j) = vx * c + vz * s;
                    v(jj, i) = vz * c - vx * s;
                }
                z = hypot(f, h);
                w[j] = z;
                if (z != T(0)) {
                    z = T(1) / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                for (int jj = 0; jj < m; ++jj) {
                    T ay = a(jj, j), az = a(jj, i);
                    a(jj, j) = ay * c + az * s;
                    a(jj, i) = az * c - ay * s;
                }
            }
            rv1[l] = T(0);
            rv1[k] = f;
            w[k] = x;
        }
    }
    return ZUtils::kSuccess;
}

} // namespace ZMath
