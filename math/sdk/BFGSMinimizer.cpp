/*
 * Minimizes a function of n variables by a quasi-Newton method. minimize keeps an estimate of the
 * inverse Hessian, derives a direction from it and the gradient, and lets lnsrch choose how far to
 * go. Each round moves the point, tests the step and then the gradient for convergence, and
 * refines the estimate from both changes. Past the size check, point and minimum hold the last
 * point reached and its value, even when the iteration limit ends the run with an error.
 */
#include "zmath/BFGSMinimizer.h"

#include <cmath>

#include "MathsLog.h"
#include "zmath/MatrixMN.h"

namespace ZMath {

namespace {

constexpr unsigned int kMaxIterations = 200;
// Convergence on the gradient.
constexpr float kGradientTolerance = 1e-4f;
// Sufficient decrease of the line search.
constexpr float kDecrease = 1e-4f;
// Curvature updates with y.d below sqrt(kEpsilon * |y|^2 * |d|^2) are skipped.
constexpr float kEpsilon = 3e-8f;

// max_i |v_i| / max(|x_i|, 1)
float relativeSize(const VecN<float>& v, const VecN<float>& x)
{
    float largest = 0.0f;
    for (uint32_t i = 0; i < v.count(); ++i) {
        float size = std::fabs(v[i]) / std::fmax(std::fabs(x[i]), 1.0f);
        if (size > largest)
            largest = size;
    }
    return largest;
}

} // namespace

ZUtils::Result BFGSMinimizer::minimize(MinFunctionHolder& holder, VecN<float>& point, unsigned int n, float tolerance,
                                       unsigned int& iterations, unsigned int& evaluations, float& minimum)
{
    if (n == 0 || point.count() != n)
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, mathsCategory(),
                                   "The start point has %u coordinates for %u variables", point.count(), n);
    MatrixMN<float> inverseHessian;
    inverseHessian.setIdentity(n);
    // Adds to the caller's count, whereas iterations is restarted from zero.
    evaluations += 1;
    float value = holder.evaluate(point);
    VecN<float> gradient(n, 0.0f);
    holder.gradient(point, value, gradient, evaluations);

    VecN<float> direction;
    // With the identity as first estimate, the first direction is plain steepest descent.
    direction.negate(gradient);
    float stepMax = std::fmax(std::sqrt(dot<float>(point, point)), static_cast<float>(n));

    VecN<float> next, oldGradient, gradientChange, hessianTimesChange;
    iterations = 0;
    while (true) {
        lnsrch(holder, n, point, value, gradient, direction, tolerance, stepMax, next, minimum, evaluations);
        value = minimum;
        // From here direction is the step really taken, which lnsrch may have shortened; the step
        // test and the update below depend on that.
        direction.subtract(next, point);
        point = next;
        if (relativeSize(direction, point) < tolerance)
            return ZUtils::kSuccess;

        oldGradient = gradient;
        holder.gradient(point, value, gradient, evaluations);
        // Example: a component of 0.001 at coordinate 2 with a minimum of 50 gives 0.002 / 50 =
        // 0.00004, which is below the tolerance.
        float gradientTest = 0.0f;
        for (unsigned int i = 0; i < n; ++i) {
            float size = std::fabs(gradient[i]) * std::fmax(std::fabs(point[i]), 1.0f);
            if (size > gradientTest)
                gradientTest = size;
        }
        if (gradientTest / std::fmax(minimum, 1.0f) < kGradientTolerance)
            return ZUtils::kSuccess;

        // Update of the inverse Hessian from the step d and the gradient change y.
        gradientChange.subtract(gradient, oldGradient);
        inverseHessian.multiply(gradientChange, hessianTimesChange);
        float fac = dot<float>(gradientChange, direction);
        float fae = dot<float>(gradientChange, hessianTimesChange);
        float sumY = dot<float>(gradientChange, gradientChange);
        float sumD = dot<float>(direction, direction);
        // A clearly positive y.d keeps the estimate positive definite, so that the next direction
        // still points downhill; otherwise the previous estimate is reused.
        if (fac > std::sqrt(kEpsilon * sumY * sumD)) {
            float a = 1.0f / fac, b = 1.0f / fae;
            VecN<float> u;
            u.scale(direction, a).addScaled(hessianTimesChange, -b);
            // The matrix is symmetric, so the upper triangle is computed and mirrored.
            for (unsigned int i = 0; i < n; ++i)
                for (unsigned int j = i; j < n; ++j) {
                    inverseHessian(i, j) += a * direction[i] * direction[j] -
                                            b * hessianTimesChange[i] * hessianTimesChange[j] + fae * u[i] * u[j];
                    inverseHessian(j, i) = inverseHessian(i, j);
                }
        }
        inverseHessian.multiply(gradient, direction);
        direction.negate();

        if (++iterations >= kMaxIterations)
            return ZUtils::raiseErrorf(ZUtils::kFailure, mathsCategory(), "BFGS did not converge in %u iterations",
                                       kMaxIterations);
    }
}

bool BFGSMinimizer::lnsrch(MinFunctionHolder& holder, unsigned int /*n*/, const VecN<float>& xold, float fold,
                           const VecN<float>& gradient, VecN<float>& direction, float tolerance, float stepMax,
                           VecN<float>& x, float& value, unsigned int& evaluations)
{
    // Caps the step length at stepMax, changing the caller's direction in place.
    float length = std::sqrt(dot<float>(direction, direction));
    if (length > stepMax)
        direction.scale(stepMax).scale(1.0f / length);
    float slope = dot<float>(gradient, direction);
    // Without descent there is nothing to search. Returning the old point also keeps a zero
    // direction away from the division below.
    if (slope >= 0.0f) {
        value = fold;
        x = xold;
        return false;
    }
    // The lambda at which the relative step equals the tolerance: 0.001 with a relative size of 2
    // gives 0.0005.
    float lambdaMin = tolerance / relativeSize(direction, xold);
    float lambda = 1.0f, lambda2 = 0.0f, value2 = 0.0f;
    while (true) {
        x = xold;
        x.addScaled(direction, lambda);
        value = holder.evaluate(x);
        evaluations += 1;
        if (lambda < lambdaMin)
            return false;
        if (value <= fold + kDecrease * lambda * slope)
            return true;

        // Next step from a quadratic (first backtrack) or cubic model of the value.
        float step;
        // The exact comparison works because only the first trial uses 1. With fold 10, slope -4
        // and value 12, the step is 4 / (2 * 6) = 0.333.
        if (lambda == 1.0f) {
            step = -slope / (2.0f * (value - fold - slope));
        } else {
            // The cubic is fitted to the last two trials, a and b being its third and second order
            // coefficients.
            float r1 = value - fold - lambda * slope;
            float r2 = value2 - fold - lambda2 * slope;
            float a = (r1 / (lambda * lambda) - r2 / (lambda2 * lambda2)) / (lambda - lambda2);
            float b = (-lambda2 * r1 / (lambda * lambda) + lambda * r2 / (lambda2 * lambda2)) / (lambda - lambda2);
            if (a == 0.0f) {
                step = -slope / (2.0f * b);
            } else {
                // The two root formulas below are equivalent; choosing by the sign of b avoids
                // subtracting nearly equal numbers.
                float discriminant = b * b - 3.0f * a * slope;
                if (discriminant < 0.0f)
                    step = 0.5f * lambda;
                else if (b <= 0.0f)
                    step = (-b + std::sqrt(discriminant)) / (3.0f * a);
                else
                    step = -slope / (b + std::sqrt(discriminant));
            }
            if (step > 0.5f * lambda)
                step = 0.5f * lambda;
        }
        lambda2 = lambda;
        value2 = value;
        // Lambda shrinks to no less than a tenth per round, so a poor model cannot collapse the
        // step at once; fmax also drops a NaN step.
        lambda = std::fmax(step, 0.1f * lambda);
    }
}

} // namespace ZMath
