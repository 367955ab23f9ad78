// The world matrix that a node's transform attribute holds (ZScene::kAttrWorldMatrix,
// slot 0), for code that reads other nodes' placement.
#pragma once

#include "zmath/Matrix.h"
#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace ZScene {

// False (out untouched) when the node has no such attribute or it holds no matrix.
inline bool worldMatrixOf(ZUtils::Unknown* node, ZMath::Matrix4f& out)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (!node || ZUtils::failed(provider.query(node)) ||
        ZUtils::failed(provider->getAttribute(ZScene::kAttrWorldMatrix, 0, attribute.put())) || !attribute)
        return false;
    const ZMath::Matrix4f* matrix = attribute->getMatrix4f();
    if (!matrix)
        return false;
    out = *matrix;
    return true;
}

} // namespace ZScene
