/*
 * Minimises a function of n variables from its values alone, without derivatives, by moving a
 * simplex of n + 1 points downhill. minimize accepts or creates the points and evaluates them;
 * amoeba then replaces the worst point again and again through amotry, until the values lie close
 * together or the iterations run out. Three things must stay in step: the points, their values at
 * the same index, and the per-coordinate sums over all points. On success the best point stands at
 * index 1, not 0.
 */
#include "zmath/NelderMeadMinimizer.h"

#include "MathsLog.h"

namespace ZMath {

namespace {

constexpr unsigned int kSimplexIterations = 200;

float squaredDistance(const VecN<float>& a, const VecN<float>& b)
{
    VecN<float> difference;
    difference.subtract(a, b);
    return squaredLength<float>(difference);
}

} // namespace

// Compared with a squared distance, so two points count as coinciding when they are closer than
// 1e-4.
const float NelderMeadMinimizer::simplexThresh_ = 1e-8f;

ZUtils::Result NelderMeadMinimizer::minimize(MinFunctionHolder& holder, unsigned int n, float tolerance,
                                             ZUtils::Vector<VecN<float>>& simplex, VecN<float>& values,
                                             unsigned int& iterations, unsigned int& evaluations)
{
    if (n == 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, "A minimised function needs at least one variable",
                                  mathsCategory());
    if (simplex.count() != n + 1) {
        if (!simplex.sizeTo(n + 1))
            return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for the simplex", mathsCategory());
        holder.initSimplex(simplex);
    } else {
        // A simplex of the right size is reused as the starting shape, unless two neighbours in
        // the list nearly coincide. Points of unequal length are not measured here; the check
        // below turns them away.
        for (unsigned int i = 1; i <= n; ++i) {
            if (simplex[i].count() == simplex[i - 1].count() &&
                squaredDistance(simplex[i], simplex[i - 1]) < simplexThresh_) {
                holder.initSimplex(simplex);
                break;
            }
        }
    }
    for (const VecN<float>& point : simplex)
        if (point.count() != n)
            return ZUtils::raiseErrorf(ZUtils::kInvalidData, mathsCategory(),
                                       "A simplex point has %u coordinates instead of %u", point.count(), n);

    values.setCount(n + 1);
    for (unsigned int i = 0; i <= n; ++i)
        values[i] = holder.evaluate(simplex[i]);
    // amoeba adds to this count, so it has to be set before the call; iterations, by contrast, is
    // reset there.
    evaluations = n + 1;

    if (amoeba(simplex, values, n, tolerance, holder, iterations, evaluations))
        return ZUtils::kSuccess;
    return ZUtils::raiseErrorf(ZUtils::kFailure, mathsCategory(), "Nelder-Mead did not converge in %u iterations",
                               kSimplexIterations);
}

bool NelderMeadMinimizer::amoeba(ZUtils::Vector<VecN<float>>& simplex, VecN<float>& values, unsigned int n,
                                 float tolerance, MinFunctionHolder& holder, unsigned int& iterations,
                                 unsigned int& evaluations)
{
    VecN<float> sums;
    getPsum(simplex, sums, n);
    iterations = 0;
    do {
        // Rank the points: best (ilo), worst (ihi) and next worst (inhi).
        unsigned int ihi = 1, inhi = 0, ilo = 0;
        // Seeding with two different indices keeps ihi and inhi apart, and n >= 1 guarantees that
        // both exist. For the values 3, 1, 2 the seed is ihi = 0, inhi = 1, and the loop then
        // moves inhi to 2 and ilo to 1.
        if (values[0] > values[1]) {
            ihi = 0;
            inhi = 1;
        }
        for (unsigned int i = 0; i <= n; ++i) {
            if (values[ilo] >= values[i])
                ilo = i;
            if (values[i] > values[ihi]) {
                inhi = ihi;
                ihi = i;
            } else if (values[i] > values[inhi] && i != ihi) {
                inhi = i;
            }
        }

        // The spread of the function values decides, not the size of the simplex. The test is
        // strict, so a tolerance of 0 is never met.
        if (abs(values[ihi] - values[ilo]) < tolerance) {
            // The best point goes to index 1.
            _swap(values[1], values[ilo]);
            for (unsigned int j = 0; j < n; ++j)
                _swap(simplex[1][j], simplex[ilo][j]);
            return true;
        }

        // Counts the reflection and a second trial in advance; the last branch takes one back when
        // the reflection was enough.
        evaluations += 2;
        // Reflection of the worst point through the opposite face.
        float y = amotry(simplex, values, sums, n, holder, ihi, -1.0f);
        // A successful amotry has already moved the point at ihi, so the second trial starts from
        // the reflected place. In one dimension, with the face at 1 and the worst point at 3,
        // reflection gives -1 and the extension -3.
        if (y <= values[ilo]) {
            // Better than the best: try going further.
            amotry(simplex, values, sums, n, holder, ihi, 2.0f);
        } else if (y >= values[inhi]) {
            // Still the worst: contract towards the face.
            float worst = values[ihi];
            y = amotry(simplex, values, sums, n, holder, ihi, 0.5f);
            if (y >= worst) {
                // No improvement: shrink every point towards the best one.
                for (unsigned int i = 0; i <= n; ++i) {
                    if (i == ilo)
                        continue;
                    // sums serves as scratch space for the point being evaluated, which destroys
                    // the real sums; getPsum has to rebuild them before the next amotry.
                    for (unsigned int j = 0; j < n; ++j)
                        simplex[i][j] = sums[j] = 0.5f * (simplex[i][j] + simplex[ilo][j]);
                    values[i] = holder.evaluate(sums);
                }
                evaluations += n;
                getPsum(simplex, sums, n);
            }
        } else {
            evaluations -= 1;
        }
    } while (++iterations < kSimplexIterations);
    return false;
}

float NelderMeadMinimizer::amotry(ZUtils::Vector<VecN<float>>& simplex, VecN<float>& values, VecN<float>& sums,
                                  unsigned int n, MinFunctionHolder& holder, unsigned int worst, float factor)
{
    // With c the centroid of the other points, the trial is c + factor * (worst - c), rewritten in
    // terms of sums so that c need not be computed. For n = 2 and factor -1, f1 = 1 and f2 = 2,
    // giving sums - 2 * worst, which is the mirror image.
    float f1 = (1.0f - factor) / static_cast<float>(n);
    float f2 = f1 - factor;
    VecN<float> trial;
    trial.setCount(n);
    for (unsigned int j = 0; j < n; ++j)
        trial[j] = sums[j] * f1 - simplex[worst][j] * f2;
    float y = holder.evaluate(trial);
    if (y < values[worst]) {
        values[worst] = y;
        for (unsigned int j = 0; j < n; ++j) {
            // Must come before the point is overwritten, since the old coordinate is what leaves
            // the sum.
            sums[j] += trial[j] - simplex[worst][j];
            simplex[worst][j] = trial[j];
        }
    }
    return y;
}

void NelderMeadMinimizer::getPsum(const ZUtils::Vector<VecN<float>>& simplex, VecN<float>& sums, unsigned int n)
{
    sums.setCount(n);
    for (unsigned int j = 0; j < n; ++j) {
        float sum = 0.0f;
        for (unsigned int i = 0; i <= n; ++i)
            sum += simplex[i][j];
        sums[j] = sum;
    }
}

void NelderMeadMinimizer::_swap(float& a, float& b)
{
    float t = a;
    a = b;
    b = t;
}

} // namespace ZMath
