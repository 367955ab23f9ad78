// A quasi-Newton minimiser (Broyden-Fletcher-Goldfarb-Shanno) with a backtracking
// line search, for functions of n float variables with a gradient.
//
//     ZMath::VecN<float> point(2, 0.0f);            // the start, then the minimiser
//     unsigned int iterations = 0, evaluations = 0;
//     float minimum;
//     ZMath::BFGSMinimizer::minimize(f, point, 2, 1e-5f, iterations, evaluations, minimum);
#pragma once

#include <stdint.h>

#include "zmath/Export.h"
#include "zmath/VecN.h"
#include "zutils/Result.h"

namespace ZMath {

class ZMATH_API BFGSMinimizer {
public:
    // The caller's function and its gradient.
    class ZMATH_API MinFunctionHolder {
    public:
        virtual ~MinFunctionHolder() = default;
        virtual float evaluate(const VecN<float>& point) = 0;
        // Fills the gradient (given n elements) at the point, whose function value is
        // `value`; adds any function evaluations of its own to `evaluations`.
        virtual void gradient(const VecN<float>& point, float value, VecN<float>& gradient,
                              unsigned int& evaluations) = 0;
    };

    // Minimises from `point` (n coordinates, n >= 1), which becomes the minimiser;
    // `minimum` gets the function value there. `iterations` is set, `evaluations`
    // counts up from the caller's value. Returns 0 when converged, kFailure (raised)
    // after 200 iterations, kInvalidData (raised) when point does not have n >= 1
    // coordinates.
    static ZUtils::Result minimize(MinFunctionHolder& holder, VecN<float>& point, unsigned int n, float tolerance,
                                   unsigned int& iterations, unsigned int& evaluations, float& minimum);

    BFGSMinimizer& operator=(const BFGSMinimizer&) { return *this; }

private:
    // Backtracking along `direction` (shortened to stepMax) from xold: true when a
    // point with sufficient decrease was found; x and value hold the last trial.
    static bool lnsrch(MinFunctionHolder& holder, unsigned int n, const VecN<float>& xold, float fold,
                       const VecN<float>& gradient, VecN<float>& direction, float tolerance, float stepMax,
                       VecN<float>& x, float& value, unsigned int& evaluations);
};

} // namespace ZMath
