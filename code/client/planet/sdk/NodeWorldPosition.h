// Where a scene node is: the translation of its world matrix attribute.
#pragma once

#include "zmath/Matrix.h"
#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace HV {

// False when the node has no world matrix.
inline bool worldPosition(ZUtils::Unknown* node, ZMath::Vec3<float>& out)
{
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ZUtils::Ptr<ZShell::Attribute> world;
    if (!node || ZUtils::failed(attributes.query(node)) || !attributes ||
        ZUtils::failed(attributes->getAttribute(ZScene::kAttrWorldMatrix, 0, world.put())) || !world)
        return false;
    const ZMath::Matrix4f* matrix = world->getMatrix4f();
    if (!matrix)
        return false;
    out = matrix->position();
    return true;
}

} // namespace HV
