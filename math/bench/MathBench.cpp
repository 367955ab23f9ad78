// Throughput of the hot value-type operations against plain scalar loops that do the
// same arithmetic, compiled with the same options (the "Reference" benchmarks).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "zbench/BenchmarkArguments.h"
#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"

using namespace ZMath;

namespace {

// Times matrix products, point and box transforms and quaternion interpolation in pairs: one
// benchmark calls the library, its partner spells out the arithmetic on bare float arrays. Both
// partners build their inputs from the same sample formula before the timed loop starts, so setup
// is not measured and the values match. A timed pass covers kCount elements and reports them as
// items, which makes the two rates of a pair directly comparable. A change to the inputs of one
// benchmark has to be made in its partner too.
constexpr size_t kCount = 1024;

// Indexed [row][column], with a point's translation in row 3, as the transform loops below read
// it.
struct PlainMatrix {
    float m[4][4];
};
struct PlainBox {
    float min[3], max[3];
};
// Four floats in x, y, z, w order; the point transform reference also uses it for its (x, y, z, 1)
// points.
struct PlainQuat {
    float q[4];
};

// Repeatable input without a random generator: k picks the component, i the element, and k must
// not be negative because it is cast to size_t.
float sample(size_t i, int k)
{
    // The remainder 0 to 16 maps to -1 to 1 in steps of 0.125, which float holds exactly. For i =
    // 3, k = 0: 21 % 17 = 4, giving -0.5. The values repeat every 17 elements.
    return static_cast<float>((i * 7 + static_cast<size_t>(k) * 13) % 17) * 0.125f - 1.0f;
}

Matrix4f sampleMatrix(size_t i)
{
    Matrix4f m;
    for (unsigned int r = 0; r < 4; ++r)
        m[r] = Vec4f(sample(i, r * 4), sample(i, r * 4 + 1), sample(i, r * 4 + 2), sample(i, r * 4 + 3));
    return m;
}

PlainMatrix plain(const Matrix4f& m)
{
    PlainMatrix p;
    for (unsigned int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            p.m[r][c] = m[r][c];
    return p;
}

Quat4f sampleQuat(size_t i)
{
    // The constant z of 1 keeps the vector part from being zero whatever the samples are.
    Quat4f q(Vec3<float>(sample(i, 1), sample(i, 2), 1.0f), sample(i, 3) * 3.0f);
    q *= 1.0f / std::sqrt(dot(q.vec(), q.vec()));
    return q;
}

void BM_MatrixProduct(benchmark::State& state)
{
    std::vector<Matrix4f> a(kCount), b(kCount), out(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        a[i] = sampleMatrix(i);
        b[i] = sampleMatrix(i + 5);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i)
            out[i].product(a[i], b[i]);
        // Exposes the output buffer, so that the ClobberMemory after it counts as reading the
        // results; without the two, the optimiser could drop the stores being timed.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Counts single products, not passes, so the reported rate is per matrix.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_MatrixProduct);

void BM_MatrixProductReference(benchmark::State& state)
{
    std::vector<PlainMatrix> a(kCount), b(kCount), out(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        a[i] = plain(sampleMatrix(i));
        b[i] = plain(sampleMatrix(i + 5));
    }
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i) {
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    // Element (r, c) is row r of a times column c of b, so a is the left factor,
                    // as in product(a, b).
                    out[i].m[r][c] = a[i].m[r][0] * b[i].m[0][c] + a[i].m[r][1] * b[i].m[1][c] +
                                     a[i].m[r][2] * b[i].m[2][c] + a[i].m[r][3] * b[i].m[3][c];
                }
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_MatrixProductReference);

void BM_PointTransform(benchmark::State& state)
{
    const Matrix4f m = sampleMatrix(3);
    std::vector<Vec4f> points(kCount), out(kCount);
    for (size_t i = 0; i < kCount; ++i)
        points[i] = Vec4f(sample(i, 0), sample(i, 1), sample(i, 2), 1.0f);
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i)
            out[i] = points[i] * m;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_PointTransform);

void BM_PointTransformReference(benchmark::State& state)
{
    const PlainMatrix m = plain(sampleMatrix(3));
    std::vector<PlainQuat> points(kCount), out(kCount);
    for (size_t i = 0; i < kCount; ++i)
        points[i] = PlainQuat{{sample(i, 0), sample(i, 1), sample(i, 2), 1.0f}};
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i) {
            // The point is a row vector multiplied from the left, so column c of the matrix yields
            // output component c and row 3 is weighted by w.
            const float* p = points[i].q;
            for (int c = 0; c < 4; ++c)
                out[i].q[c] = p[0] * m.m[0][c] + p[1] * m.m[1][c] + p[2] * m.m[2][c] + p[3] * m.m[3][c];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_PointTransformReference);

void BM_BoxTransform(benchmark::State& state)
{
    const Matrix4f m = sampleMatrix(3);
    std::vector<Box3f> boxes(kCount), out(kCount);
    for (size_t i = 0; i < kCount; ++i)
        boxes[i] =
            Box3f(sample(i, 0), sample(i, 1), sample(i, 2), sample(i, 0) + 1, sample(i, 1) + 2, sample(i, 2) + 3);
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i)
            m.transform(boxes[i], out[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_BoxTransform);

void BM_BoxTransformReference(benchmark::State& state)
{
    const PlainMatrix m = plain(sampleMatrix(3));
    std::vector<PlainBox> boxes(kCount), out(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        boxes[i] = PlainBox{{sample(i, 0), sample(i, 1), sample(i, 2)},
                            {sample(i, 0) + 1, sample(i, 1) + 2, sample(i, 2) + 3}};
    }
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i) {
            const PlainBox& b = boxes[i];
            PlainBox& o = out[i];
            for (int c = 0; c < 3; ++c) {
                // Starting from an inverted infinite range lets the first corner set both bounds
                // without a special case.
                o.min[c] = INFINITY;
                o.max[c] = -INFINITY;
            }
            // The bits of corner choose max over min for x (1), y (2) and z (4): corner 5 takes
            // max x, min y, max z.
            for (int corner = 0; corner < 8; ++corner) {
                float x = corner & 1 ? b.max[0] : b.min[0];
                float y = corner & 2 ? b.max[1] : b.min[1];
                float z = corner & 4 ? b.max[2] : b.min[2];
                for (int c = 0; c < 3; ++c) {
                    // Corners count as points with w = 1, so row 3 is added unscaled; column 3 of
                    // the matrix is not read and there is no division by w.
                    float v = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + m.m[3][c];
                    o.min[c] = v < o.min[c] ? v : o.min[c];
                    o.max[c] = v > o.max[c] ? v : o.max[c];
                }
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_BoxTransformReference);

void BM_Slerp(benchmark::State& state)
{
    std::vector<Quat4f> a(kCount), b(kCount), out(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        a[i] = sampleQuat(i);
        b[i] = sampleQuat(i + 3);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i)
            out[i] = sInterpolate(0.375f, a[i], b[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_Slerp);

// The same algorithm in plain scalar code, with the same double-precision sine and
// arc tangent rounded to float.
void BM_SlerpReference(benchmark::State& state)
{
    std::vector<PlainQuat> a(kCount), b(kCount), out(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        Quat4f qa = sampleQuat(i), qb = sampleQuat(i + 3);
        a[i] = PlainQuat{{qa.x, qa.y, qa.z, qa.w}};
        b[i] = PlainQuat{{qb.x, qb.y, qb.z, qb.w}};
    }
    const float t = 0.375f;
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i) {
            const float* qa = a[i].q;
            // A copy, because the sign flip below must not change b[i], which later passes read
            // again.
            float qb[4] = {b[i].q[0], b[i].q[1], b[i].q[2], b[i].q[3]};
            float c = qa[0] * qb[0] + qa[1] * qb[1] + qa[2] * qb[2] + qa[3] * qb[3];
            // A quaternion and its negative stand for the same rotation, so flipping one when the
            // dot product is negative takes the shorter arc and keeps theta within a quarter turn.
            if (c < 0) {
                for (float& v : qb)
                    v = -v;
                c = -c;
            }
            // Rounding can push c * c slightly above 1 for nearly equal inputs; fabs keeps the
            // square root from becoming NaN.
            float s = std::sqrt(std::fabs(1.0f - c * c));
            // Nearly parallel inputs would make 1 / s huge, so the first quaternion is taken as
            // the result.
            if (s < 0.001f) {
                out[i] = a[i];
                continue;
            }
            float theta = static_cast<float>(std::atan2(static_cast<double>(s), static_cast<double>(c)));
            float inverse = 1.0f / s;
            // The weights are sin(theta * t) / s for b and sin(theta * (1 - t)) / s for a, so t =
            // 0 would give a. With c = 0, theta is about 1.571 and t = 0.375 gives about 0.556 for
            // b and 0.831 for a.
            float fb = static_cast<float>(std::sin(static_cast<double>(theta * t))) * inverse;
            float fa = static_cast<float>(std::sin(static_cast<double>(theta * (1.0f - t)))) * inverse;
            for (int k = 0; k < 4; ++k)
                out[i].q[k] = qb[k] * fb + qa[k] * fa;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_SlerpReference);

} // namespace

int main(int argc, char** argv)
{
    // The BENCHMARK lines have registered their functions during static initialisation, before
    // main runs; the runner's result becomes the exit status.
    return ZBench::runBenchmarks(argc, argv);
}
