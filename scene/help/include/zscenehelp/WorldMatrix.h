// The matrix a node's attribute holds: its transform (ZScene::kAttrWorldMatrix, slot 0),
// any other, or the one its world-matrix input is bound to (where its parent puts it),
// for code that reads other nodes' placement.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace ZScene {

// False (out untouched) when the node has no such attribute or it holds no matrix.
inline bool matrixAttributeOf(ZUtils::Unknown* node, uint32_t id, uint32_t slot, ZMath::Matrix4f& out)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (!node || ZUtils::failed(provider.query(node)) ||
        ZUtils::failed(provider->getAttribute(id, slot, attribute.put())) || !attribute)
        return false;
    const ZMath::Matrix4f* matrix = attribute->getMatrix4f();
    if (!matrix)
        return false;
    out = *matrix;
    return true;
}

inline bool worldMatrixOf(ZUtils::Unknown* node, ZMath::Matrix4f& out)
{
    return matrixAttributeOf(node, ZScene::kAttrWorldMatrix, 0, out);
}

// False (out untouched) when the input is unbound or its source holds no matrix there.
inline bool inputWorldMatrixOf(ZUtils::Unknown* node, ZMath::Matrix4f& out)
{
    ZUtils::Ptr<ZScene::Node> scene, source;
    uint32_t id = 0, slot = 0;
    if (!node || ZUtils::failed(scene.query(node)) || !scene ||
        ZUtils::failed(scene->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)) || !source)
        return false;
    return matrixAttributeOf(source.get(), id, slot, out);
}

} // namespace ZScene
