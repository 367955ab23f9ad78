// The downhill simplex method of Nelder and Mead: unconstrained minimisation of a
// function of n float variables without a gradient.
//
//     struct Paraboloid : ZMath::NelderMeadMinimizer::MinFunctionHolder {
//         void initSimplex(ZUtils::Vector<ZMath::VecN<float>>& simplex) override { ... }
//         float evaluate(const ZMath::VecN<float>& p) override { return p[0] * p[0] + ...; }
//     };
//     ZUtils::Vector<ZMath::VecN<float>> simplex;   // empty: initSimplex fills it
//     ZMath::VecN<float> values;
//     unsigned int iterations, evaluations;
//     if (ZMath::NelderMeadMinimizer::minimize(f, 2, 1e-6f, simplex, values, iterations,
//                                             evaluations) == 0)
//         use(simplex[1]);                          // the best point is at index 1
#pragma once

#include <stdint.h>

#include "zmath/Export.h"
#include "zmath/VecN.h"
#include "zutils/Result.h"
#include "zutils/Vector.h"

namespace ZMath {

class ZMATH_API NelderMeadMinimizer {
public:
    // The caller's function.
    class ZMATH_API MinFunctionHolder {
    public:
        virtual ~MinFunctionHolder() = default;
        // Fills the n + 1 points of a simplex that already has n + 1 elements; each
        // point must get n coordinates.
        virtual void initSimplex(ZUtils::Vector<VecN<float>>& simplex) = 0;
        virtual float evaluate(const VecN<float>& point) = 0;
    };

    // The smallest squared distance between neighbouring points of a simplex supplied
    // by the caller (1e-8, bit pattern 0x322BCC77): a closer pair has the simplex
    // rebuilt by initSimplex.
    static const float simplexThresh_;

    // Minimises the function of n >= 1 variables until the spread of the values over
    // the simplex is below `tolerance` (absolute). A simplex without n + 1 points, or
    // with two neighbouring points too close, is rebuilt by initSimplex first.
    // Returns 0 when converged (the best point then at index 1 of the simplex),
    // kFailure (raised) after 200 iterations without convergence, with the last
    // simplex, values and counts in place; kInvalidData (raised) when n is 0 or a
    // point of the simplex does not have n coordinates.
    //
    // Convergence is judged on the values only: a start simplex whose values already
    // agree within `tolerance` ends the search at once (0 iterations) with success,
    // even far from the minimum. A simplex placed symmetrically around the minimum
    // does this (on (x - 1)^2 + (y - 2)^2 the points (1, 3), (1.87, 1.5) and
    // (0.13, 1.5) all have the value 1), so start from a simplex that is not
    // symmetric about where the minimum is expected.
    static ZUtils::Result minimize(MinFunctionHolder& holder, unsigned int n, float tolerance,
                                   ZUtils::Vector<VecN<float>>& simplex, VecN<float>& values, unsigned int& iterations,
                                   unsigned int& evaluations);

    NelderMeadMinimizer& operator=(const NelderMeadMinimizer&) { return *this; }

private:
    static bool amoeba(ZUtils::Vector<VecN<float>>& simplex, VecN<float>& values, unsigned int n, float tolerance,
                       MinFunctionHolder& holder, unsigned int& iterations, unsigned int& evaluations);
    static float amotry(ZUtils::Vector<VecN<float>>& simplex, VecN<float>& values, VecN<float>& sums, unsigned int n,
                        MinFunctionHolder& holder, unsigned int worst, float factor);
    static void getPsum(const ZUtils::Vector<VecN<float>>& simplex, VecN<float>& sums, unsigned int n);
    static void _swap(float& a, float& b);
};

} // namespace ZMath
