// Reading scene nodes: a node's world matrix and position through its world-matrix
// attribute.
#pragma once

#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zutils/Unknown.h"

namespace HV {

// False when the node offers no world matrix.
bool worldMatrixOf(ZUtils::Unknown* node, ZMath::Matrix4f& out);
bool worldPositionOf(ZUtils::Unknown* node, ZMath::Vec3<float>& out);

} // namespace HV
