// Reading scene nodes: a node's world matrix and position through its world-matrix
// attribute.
#pragma once

#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zscenehelp/WorldMatrix.h"
#include "zutils/Unknown.h"

namespace HV {

using ZScene::worldMatrixOf;
// False when the node offers no world matrix.
bool worldPositionOf(ZUtils::Unknown* node, ZMath::Vec3<float>& out);

} // namespace HV
