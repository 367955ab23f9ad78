// Where a scene node is: the translation of its world matrix attribute, or of the one
// its world-matrix input takes.
#pragma once

#include "zmath/Matrix.h"
#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace HV {

// False when the node has no world matrix of its own and none comes to it on its
// world-matrix input: a star has none of its own and stands where its place puts it.
inline bool worldPosition(ZUtils::Unknown* node, ZMath::Vec3<float>& out)
{
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ZUtils::Ptr<ZShell::Attribute> world;
    if (node && ZUtils::succeeded(attributes.query(node)) && attributes &&
        ZUtils::succeeded(attributes->getAttribute(ZScene::kAttrWorldMatrix, 0, world.put())) && world) {
        const ZMath::Matrix4f* matrix = world->getMatrix4f();
        if (!matrix)
            return false;
        out = matrix->position();
        return true;
    }
    ZUtils::Ptr<ZScene::Node> scene, source;
    uint32_t id = 0, slot = 0;
    if (!node || ZUtils::failed(scene.query(node)) || !scene ||
        ZUtils::failed(scene->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)) || !source ||
        source.get() == scene.get())
        return false;
    ZUtils::Ptr<ZShell::AttributeProvider> sourceAttributes;
    if (ZUtils::failed(sourceAttributes.query(source.get())) || !sourceAttributes ||
        ZUtils::failed(sourceAttributes->getAttribute(id, slot, world.put())) || !world)
        return false;
    const ZMath::Matrix4f* matrix = world->getMatrix4f();
    if (!matrix)
        return false;
    out = matrix->position();
    return true;
}

} // namespace HV
