/*
 * Takes a node's world position from vector 3 of its world matrix; on failure `out` stays
 * unchanged.
 */
#include "SceneQueries.h"

#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace HV {

bool worldPositionOf(ZUtils::Unknown* node, ZMath::Vec3<float>& out)
{
    ZMath::Matrix4f matrix;
    if (!worldMatrixOf(node, matrix))
        return false;
    out = matrix[3].xyz();
    return true;
}

} // namespace HV
