// Result codes of the mathematics library's numerics: the Delaunay simplexifier, the
// interpolators and the singular value decomposition.
#pragma once

#include "zutils/Result.h"

namespace ZMath {

// Simplexification (DelaunaySimplexifier).
inline constexpr ZUtils::Result kQhullUnknownExit = ZUtils::resultCode(0x80041301);
inline constexpr ZUtils::Result kQhullInputError = ZUtils::resultCode(0x80041302);
inline constexpr ZUtils::Result kQhullSingularInput = ZUtils::resultCode(0x80041303);
inline constexpr ZUtils::Result kQhullPrecisionError = ZUtils::resultCode(0x80041304);
inline constexpr ZUtils::Result kQhullMemoryError = ZUtils::resultCode(0x80041305);
inline constexpr ZUtils::Result kQhullInternalError = ZUtils::resultCode(0x80041306);
// The points do not all have the same number of coordinates.
inline constexpr ZUtils::Result kMixedDimensions = ZUtils::resultCode(0x80041308);
// The simplexifier's working memory could not be allocated.
inline constexpr ZUtils::Result kSimplexifierNoMemory = ZUtils::resultCode(0x80041309);

// Interpolation (InterpolatorBase, LinearInterpolator).
// The query point lies outside every simplex.
inline constexpr ZUtils::Result kOutsideSimplices = ZUtils::resultCode(0x8004130B);
// A point or query of another dimension than the interpolator's.
inline constexpr ZUtils::Result kWrongDimension = ZUtils::resultCode(0x8004130C);
// The operation needs the other mode: a point edit in interpolate mode, or a query
// in edit mode.
inline constexpr ZUtils::Result kWrongMode = ZUtils::resultCode(0x8004130D);
// A singular value decomposition did not converge within its pass limit.
inline constexpr ZUtils::Result kNoConvergence = ZUtils::resultCode(0x8004130E);
// A simplex is degenerate (a singular value below 0.001), or the simplices do not
// span the interpolator's dimension.
inline constexpr ZUtils::Result kDegenerateSimplex = ZUtils::resultCode(0x8004130F);

} // namespace ZMath
