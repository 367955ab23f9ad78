// Where a scene node is: the translation of its world matrix attribute, or of the one
// its world-matrix input takes.
#pragma once

#include "zmath/Matrix.h"
#include "zscenehelp/WorldMatrix.h"

namespace HV {

// False when the node has no world matrix of its own and none comes to it on its
// world-matrix input: a star has none of its own and stands where its place puts it.
inline bool worldPosition(ZUtils::Unknown* node, ZMath::Vec3<float>& out)
{
    ZMath::Matrix4f world;
    if (!ZScene::worldMatrixOf(node, world) && !ZScene::inputWorldMatrixOf(node, world))
        return false;
    out = world.position();
    return true;
}

} // namespace HV
