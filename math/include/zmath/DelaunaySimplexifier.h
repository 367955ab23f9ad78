// Delaunay simplexification of a set of N-dimensional points through Qhull.
//
//     ZUtils::Vector<ZUtils::Vector<unsigned int>> simplices;
//     if (ZMath::DelaunaySimplexifier::simplexify(simplices, points) == 0)
//         for (auto& simplex : simplices) ...   // corner indices into points
//
// Points that span fewer than N dimensions are reduced first: coordinates that are
// constant over all points, and coordinates that more points would be needed for,
// are dropped (the smallest extent first), and when Qhull reports the input singular
// one more coordinate is dropped and Qhull runs again. A full-dimensional input gives
// simplices of N + 1 corners; after d drops they have N - d + 1. When every
// coordinate is dropped the result is the single simplex [0].
//
// Each run of Qhull works on a state of its own (the reentrant Qhull library) and
// returns all of Qhull's memory before the call ends; Qhull's messages go to the
// standard error stream.
#pragma once

#include "zmath/Export.h"
#include "zmath/MathResults.h"
#include "zmath/VecN.h"
#include "zutils/Vector.h"

namespace ZMath {

class ZMATH_API DelaunaySimplexifier {
public:
    // The result of each Qhull exit code 0 to 5 (ok, input error, singular input,
    // precision error, memory error, internal error).
    static const ZUtils::Result qhullResults[6];

    // Replaces `simplices` by the Delaunay simplices of the points; 0 on success. On
    // kMixedDimensions (points of different counts, logged "FAILED") `simplices` is
    // untouched. Qhull's failures give qhullResults[exit code] (kQhullUnknownExit for
    // codes above 5), raised, with Qhull's own report on standard error.
    static ZUtils::Result simplexify(ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices,
                                     const ZUtils::Vector<VecN<float>>& points);

    DelaunaySimplexifier& operator=(const DelaunaySimplexifier&) { return *this; }

private:
    // 0 when every point has the count of the first (or there are none), else
    // kMixedDimensions.
    static ZUtils::Result validatePoints(const ZUtils::Vector<VecN<float>>& points);
    // The count of the first point; 0 when there are none.
    static unsigned int numDimensions(const ZUtils::Vector<VecN<float>>& points);
};

} // namespace ZMath
