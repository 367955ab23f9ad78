// Cost of interpolation queries: a query that moved a little from the previous one,
// walking from the previous answer's simplex, against a query that starts cold at
// simplex 0; and the decomposition of a simplex-sized matrix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "zmath/LinearInterpolator.h"

using namespace ZMath;

namespace {

// A jittered 12 x 12 grid of samples in the unit square, ready for queries.
LinearInterpolator& samples()
{
    static LinearInterpolator interpolator = [] {
        LinearInterpolator result(2);
        std::mt19937 random(3);
        std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 12; ++column) {
                VecN<float> p(2, 0.0f);
                p[0] = column / 11.0f + (column % 11 ? jitter(random) : 0.0f);
                p[1] = row / 11.0f + (row % 11 ? jitter(random) : 0.0f);
                result.append(p);
            }
        if (ZUtils::failed(result.setMode(InterpolatorBase::kInterpolateMode)))
            abort();
        return result;
    }();
    return interpolator;
}

void queryAlongAPath(benchmark::State& state, bool keepHint)
{
    LinearInterpolator& interpolator = samples();
    ZUtils::Vector<InterpolatorBase::WeightedPoint> weights;
    VecN<float> query(2, 0.5f);
    unsigned int hint = LinearInterpolator::kNone;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.001f;
        query[0] = 0.5f + 0.45f * std::cos(t);
        query[1] = 0.5f + 0.45f * std::sin(t);
        if (!keepHint)
            hint = LinearInterpolator::kNone;
        benchmark::DoNotOptimize(interpolator.getValue(query, weights, hint));
    }
}

void BM_InterpolateWithHint(benchmark::State& state)
{
    queryAlongAPath(state, true);
}
BENCHMARK(BM_InterpolateWithHint);

void BM_InterpolateFromSimplexZero(benchmark::State& state)
{
    queryAlongAPath(state, false);
}
BENCHMARK(BM_InterpolateFromSimplexZero);

void BM_Svd4x4(benchmark::State& state)
{
    const float values[16] = {4, 1, 0, 1, 1, 3, 1, 1, 0, 1, 2, 1, 2, 0, 1, 1};
    MatrixMN<float> v;
    VecN<float> w;
    for (auto _ : state) {
        MatrixMN<float> a(4, 4);
        for (int i = 0; i < 16; ++i)
            a.data()[i] = values[i];
        benchmark::DoNotOptimize(a.svd(v, w, 30));
    }
}
BENCHMARK(BM_Svd4x4);

} // namespace
