// The container that holds a node: null for a node in none, and for an object that is
// no node.
//
//     ZUtils::Ptr<ZScene::Container> zone = ZScene::containerOf(camera.get());
#pragma once

#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZScene {

inline ZUtils::Ptr<Container> containerOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<Node> node;
    ZUtils::Ptr<Container> container;
    if (object && ZUtils::succeeded(node.query(object)) && ZUtils::failed(node->getContainer(container.put())))
        container.reset();
    return container;
}

} // namespace ZScene
